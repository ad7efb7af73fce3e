#pragma once
#include <cstdint>

#include "model/support/SNode.h"
#include "model/support/Support.h"

// A walkway panel over four corner nodes, in order.
class SCatwalk : public Support {
public:
    SCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags)
        : nodeA(nodeA), nodeB(nodeB), nodeC(nodeC), nodeD(nodeD) {
        this->flags = flags;
    }

    SNode* nodeA = nullptr;
    SNode* nodeB = nullptr;
    SNode* nodeC = nullptr;
    SNode* nodeD = nullptr;
};
