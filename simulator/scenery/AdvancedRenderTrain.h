#pragma once
#include <deque>
#include <vector>

#include "engine/math/Matrix4.h"
#include "simulator/geometry/WheelPart.h"

class RollThing;
class Train;
class VX3DMovingCameraNodeObject;
class VX3DMovingNodeObject;
class VX3DMovingObject;

// A newer-style train: progressive-mesh or moving-object instances of the style's car and
// bogie models, each tied to the simulated car or bogie it follows. The train animates its
// models' restraints (HARNESS nodes) and riders' heads (HEAD cameras) and turns their wheels;
// RenderNewTrainContainer drives it every frame.
class AdvancedRenderTrain {
public:
    struct Entry {
        VX3DMovingObject* instance = nullptr;  // counted
        RollThing* part = nullptr;             // the simulated car or bogie, not owned
        bool isCar = false;
        // The riders' heads, sorted by camera name (counted).
        std::vector<VX3DMovingCameraNodeObject*> heads;
        // The heads and the restraints: what the restraint time moves (counted).
        std::vector<VX3DMovingNodeObject*> animated;
    };

    explicit AdvancedRenderTrain(Train* train) : train(train) {}
    virtual ~AdvancedRenderTrain();
    AdvancedRenderTrain(const AdvancedRenderTrain&) = delete;
    AdvancedRenderTrain& operator=(const AdvancedRenderTrain&) = delete;

    // Appends the instance and takes a reference; isCar 1 for a car, 0 for a bogie. A car's
    // HEAD cameras become its seats; every model's HARNESS nodes follow the restraints and its
    // WHEEL nodes turn with the distance travelled. A null instance adds nothing.
    void addCar(VX3DMovingObject* instance, RollThing* part, int isCar);

    // The c-th entry that is a car (bogies never count), or null.
    const Entry* findCar(int c) const;
    int getSeatCount(int c) const;
    // The world frame of seat s of car c (x right, y up, -z forward) with the car's own rider
    // transform; the identity when there is no such seat.
    void getSeatMatrix(int c, int s, vx3d::Matrix4& out) const;

    // The restraint time of every animated node for the train's restraint state, then the
    // wheels turned by distance with the texture frame of the speed.
    void animate(float frameTime);

    Train* train;               // not owned
    int documentIndex = -1;     // the document's train this one draws
    int harnessHalfLength = 0;  // half the restraint animation, milliseconds
    // A deque: wheel parts hold references that a vector's moves would copy and never give back.
    std::deque<WheelPart> wheelParts;
    std::vector<Entry> entries;
};
