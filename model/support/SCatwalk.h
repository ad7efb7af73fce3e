#pragma once
#include <cstdint>

#include "model/pick/PickObject.h"
#include "model/support/SSubordinate.h"

class SNode;

// A walkway panel over four distinct corner nodes, in order. It links itself into all four
// nodes' subordinate lists.
class SCatwalk : public SSubordinate, public PickObject {
public:
    SCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags);

    SNode* getNode(int corner) const { return ends[static_cast<size_t>(corner)]; }

    int getSubordinateKind() const override { return kCatwalk; }
    void drawLines(LineSink&) const override {}  // a catwalk has no line preview

    int getPickPointCount() const override { return 1; }
    // The mean of the four corners.
    vx3d::Vector3 getPickPoint(int index) const override;
};
