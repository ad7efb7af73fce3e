/*
 * Links a piece to its end nodes on construction and unlinks it on destruction. When a node dies
 * first, detachNode clears all links before the container deletes the piece.
 */
#include "model/support/SSubordinate.h"

#include <algorithm>

#include "model/support/SNode.h"
#include "model/support/SupportContainer.h"

SSubordinate::SSubordinate(std::vector<SNode*> nodes) : ends(std::move(nodes)) {
    for (SNode* node : ends) {
        if (node != nullptr) {
            node->attach(this);
        }
    }
}

SSubordinate::~SSubordinate() {
    for (SNode* node : ends) {
        if (node != nullptr) {
            node->detach(this);
        }
    }
}

void SSubordinate::detachNode(SNode* node) {
    if (node == nullptr || std::find(ends.begin(), ends.end(), node) == ends.end()) {
        return;
    }
    for (SNode*& end : ends) {
        if (end != nullptr && end != node) {
            end->detach(this);
        }
        // Clearing the ends first keeps the destructor, which runs inside remove, from unlinking a
        // second time.
        end = nullptr;
    }
    node->detach(this);
    // An unowned piece (not yet added) stays alive with no ends; its owner deletes it.
    if (container != nullptr) {
        // Nothing may touch this object after the call.
        container->remove(this);  // deletes this piece
    }
}

bool SSubordinate::hasRepeatedOrMissingNode(const std::vector<SNode*>& nodes) {
    // Compares each pair once, six for four nodes; an empty list passes as valid.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == nullptr) {
            return true;
        }
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            if (nodes[i] == nodes[j]) {
                return true;
            }
        }
    }
    return false;
}
