#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/support/Support.h"

class SSubordinate;
class STube;

// A point of the support graph that tubes and catwalks attach to. Every node is a member of a
// connector. nodeKind: 0 the node of a footer, 1 a node of a rail connector, 2 a free node.
// Destroying a node deletes every subordinate attached to it, so no tube or catwalk ever
// keeps a dangling end.
class SNode : public Support {
public:
    explicit SNode(int32_t nodeKind) : nodeKind(nodeKind) {}
    ~SNode() override;

    // Where a tube end at this node lies, and how the tube renderer finishes that end: capEnd
    // asks for a joint, extendEnd with extension for the tube to run on along that direction.
    // forTube and every output may be null. A plain node answers its position with a joint.
    virtual vx3d::Vector3 getPosition(const STube* forTube, bool* capEnd, bool* extendEnd,
                                      vx3d::Vector3* extension) const;
    vx3d::Vector3 getPosition() const { return getPosition(nullptr, nullptr, nullptr, nullptr); }

    void attach(SSubordinate* subordinate) { subordinates.push_back(subordinate); }
    // Takes the subordinate out of the list (its first entry); nothing when it is not listed.
    void detach(const SSubordinate* subordinate);

    std::vector<SSubordinate*> subordinates;  // attached tubes and catwalks, not owned
    int32_t nodeKind = 0;
    int32_t nodeNumber = -1;  // the connector's index in its document list, set by the numbering
    vx3d::Vector3 position;   // world, metres
};
