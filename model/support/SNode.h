#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "model/support/Support.h"

// A point of the support graph that tubes and catwalks attach to. Every node belongs to a
// connector. nodeKind: 0 footer node, 1 a node of a rail connector, 2 a free node.
class SNode : public Support {
public:
    explicit SNode(int32_t nodeKind) : nodeKind(nodeKind) {}

    int32_t nodeKind = 0;
    int32_t nodeNumber = -1;  // the connector's index, written before addressing
    vx3d::Vector3 position;   // world, metres
};
