#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/ModelObject.h"

// A car or bogie model of the older trains, sorted into parts by mesh name. A mesh belongs to
// the first part name that begins its name (CARA, CARB, CARC, SEATA ... RTWHEELC; A is the
// finest of three detail levels); lights mark harness pivots (HARNESS), wheel centres
// (MAINWHEEL, UPWHEEL, LEFTWHEEL, RIGHWHEEL) and the riders' heads (HEAD). The draw
// operations take a level 0 (A) to 2 (C) and fall back to the next finer level whose list is
// not empty; each calls its elements' lists, last element first.
class CarModelObject : public ModelObject {
public:
    // The parts, each a row of three levels.
    enum Part {
        kCar, kSeats, kHarness, kInside, kGear, kTexCar, kTexGear, kTexSeats, kTexHarness, kMainWheels,
        kUpstopWheels, kLeftWheels, kRightWheels, kPartCount
    };
    static constexpr int kLevelCount = 3;

    // The part and level a mesh name belongs to; false for a name of no part.
    static bool findPart(const std::string& meshName, int& part, int& level);

    void drawCar(int level) const { drawPlain(kCar, level); }
    void drawSeats(int level) const { drawPlain(kSeats, level); }
    void drawInside(int level) const { drawPlain(kInside, level); }
    void drawGear(int level) const { drawPlain(kGear, level); }
    void drawTexCar(int level) const { drawPlain(kTexCar, level); }
    void drawTexSeats(int level) const { drawPlain(kTexSeats, level); }
    void drawTexGear(int level) const { drawPlain(kTexGear, level); }
    // Once at every harness pivot, turned by angle degrees about x (skipped below 1e-6).
    void drawHarness(int level, float angle) const;
    // As drawHarness, always turned.
    void drawTexHarness(int level, float angle) const;
    // With turn, element i turns by angle degrees about the x axis (y for the side wheels)
    // through wheel centre i of its kind; an element without a centre is drawn unturned.
    void drawMainWheels(int level, bool turn, float angle) const;
    void drawUpstopWheels(int level, bool turn, float angle) const;
    void drawLeftWheels(int level, bool turn, float angle) const;
    void drawRightWheels(int level, bool turn, float angle) const;

    // The elements of a part at one level (no fallback), last drawn first.
    const std::vector<const ModelObjectElement*>& getPartList(int part, int level) const {
        return parts[static_cast<size_t>(part * kLevelCount + level)];
    }

    float mainRadius = 1.0f;
    float sideRadius = 1.0f;
    float upRadius = 1.0f;
    float harnessAngle = 0.0f;  // degrees, the HARNESS light's intensity
    std::vector<vx3d::Vector3> harnessPivots;
    std::vector<vx3d::Vector3> mainCentres, upCentres, leftCentres, rightCentres;
    std::vector<vx3d::Matrix4> heads;  // translations to the HEAD lights
    bool hasWheelMeshes = false;

protected:
    void onLight(const std::string& name, const vx3d::Vector3& position, float intensity) override;
    int onMesh(const std::string& name, ModelObjectElement* element, const vx3d::Vector3* box,
               const VX3DMesh& mesh) override;

private:
    // The list of the level or the next finer one that is not empty; null when all are.
    const std::vector<const ModelObjectElement*>* chooseList(int part, int level) const;
    void drawPlain(int part, int level) const;
    void drawAtPivots(int part, int level, float angle, bool alwaysTurn) const;
    void drawWheels(int part, int level, bool turn, float angle, const std::vector<vx3d::Vector3>& centres,
                    bool aboutY) const;

    std::array<std::vector<const ModelObjectElement*>, kPartCount * kLevelCount> parts;
};
