#pragma once
#include <cstdint>

#include "engine/core/ColorRGBA8.h"
#include "model/pick/PickObject.h"
#include "model/support/SSubordinate.h"

class SNode;

// A straight member joining two distinct nodes. type 0..9 picks the tube or beam profile
// (TubeTypes.h). The tube links itself into both nodes' subordinate lists.
class STube : public SSubordinate, public PickObject {
public:
    STube(int32_t type, SNode* nodeA, SNode* nodeB, int32_t flags, float value, vx3d::ColorRGBA8 colour);

    SNode* getNodeA() const { return ends[0]; }
    SNode* getNodeB() const { return ends[1]; }
    // True when the tube joins a and b, in either order.
    bool joins(const SNode* a, const SNode* b) const;

    int getSubordinateKind() const override { return kTube; }
    void drawLines(LineSink& sink) const override;

    // One pick point per 0.1 m of length (at least one), at the middles of equal pieces.
    int getPickPointCount() const override;
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override { return kPickKindTube; }

    int32_t type = 0;
    float value = 0.0f;  // passed through from automatic-support data; 0 for editor tubes

private:
    // The two ends as the line preview and the picking see them; zeros once detached.
    void getEnds(vx3d::Vector3& a, vx3d::Vector3& b) const;
};
