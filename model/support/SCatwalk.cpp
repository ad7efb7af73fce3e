/*
 * Forms a panel over four nodes, leaving attachment to the SSubordinate constructor, and offers
 * one point for picking it.
 */
#include "model/support/SCatwalk.h"

#include "model/support/SNode.h"

SCatwalk::SCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags)
    : SSubordinate({nodeA, nodeB, nodeC, nodeD}) {
    this->flags = flags;
}

vx3d::Vector3 SCatwalk::getPickPoint(int) const {
    double sum[3] = {0.0, 0.0, 0.0};
    for (const SNode* node : ends) {
        if (node != nullptr) {
            sum[0] += node->position.x;
            sum[1] += node->position.y;
            sum[2] += node->position.z;
        }
    }
    // Once detached, all ends are null and the result is the origin.
    return vx3d::Vector3(static_cast<float>(sum[0] * 0.25), static_cast<float>(sum[1] * 0.25),
                         static_cast<float>(sum[2] * 0.25));
}
