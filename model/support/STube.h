#pragma once
#include <cstdint>

#include "model/support/SNode.h"
#include "model/support/Support.h"

// A straight member joining two nodes. type 0..9 picks the tube or beam profile. The nodes
// belong to their connectors; the tube only refers to them.
class STube : public Support {
public:
    STube(int32_t type, SNode* nodeA, SNode* nodeB, int32_t flags, float value, vx3d::ColorRGBA8 colour);

    // True when the tube joins a and b, in either order.
    bool joins(const SNode* a, const SNode* b) const;

    int32_t type = 0;
    SNode* nodeA = nullptr;
    SNode* nodeB = nullptr;
    float value = 0.0f;  // passed through from automatic-support data; 0 for editor tubes
};
