/*
 * Keeps the links between a node and its attached pieces, and takes those pieces down with the
 * node.
 */
#include "model/support/SNode.h"

#include <algorithm>

#include "model/support/SSubordinate.h"

SNode::~SNode() {
    // Each subordinate deletes itself and takes itself out of this list, so work on a copy.
    const std::vector<SSubordinate*> attached = subordinates;
    // Each piece must be listed only once: the first detachNode call can delete it, and a repeated
    // entry in the copy would then dangle.
    for (SSubordinate* subordinate : attached) {
        subordinate->detachNode(this);
    }
}

vx3d::Vector3 SNode::getPosition(const STube*, bool* capEnd, bool* extendEnd, vx3d::Vector3* extension) const {
    if (capEnd != nullptr) {
        *capEnd = true;
    }
    if (extendEnd != nullptr) {
        *extendEnd = false;
    }
    if (extension != nullptr) {
        extension->set(0.0f, 0.0f, 0.0f);
    }
    return position;
}

void SNode::detach(const SSubordinate* subordinate) {
    const auto found = std::find(subordinates.begin(), subordinates.end(), subordinate);
    if (found != subordinates.end()) {
        subordinates.erase(found);
    }
}
