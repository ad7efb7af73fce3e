/*
 * Turns support nodes into addresses and back. Footer and free nodes carry the index of their
 * group in nodeNumber, so their address comes from one look-up, while rail connector nodes have to
 * be searched for through the track segments. The numbers hold only until the lists change, so
 * renumbering comes before addressing; SupportAddressMap does both in one pass for callers with
 * many nodes to address. A failed look-up gives a default address (kind 0) or a null node.
 */
#include "model/support/SupportAddressing.h"

#include <cstddef>

#include "model/document/TrackDocument.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/track/TrackSegment.h"

namespace {

// The position of node in the connector's node list, or -1.
int indexInConnector(const SCon* connector, const SNode* node) {
    // The callers pass the result of a checked look-up straight in, so null here means the node's
    // number is past the end of the list.
    if (connector == nullptr) {
        return -1;
    }
    for (size_t k = 0; k < connector->nodes.size(); ++k) {
        if (connector->nodes[k] == node) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// An index out of range gives null, and the cast keeps it null. The cast is unchecked: it relies
// on the free node list holding nothing but SCon pieces.
const SCon* freeNodeAt(const TrackDocument& document, int index) {
    return static_cast<const SCon*>(document.supports().freeNodes().getChecked(index));
}

// Every node of every footer, then of every free node, with its address.
template <typename Visit>
void forEachGroupNode(const TrackDocument& document, Visit&& visit) {
    // All nodes of one group get the same index and differ only in subIndex, so the index alone is
    // enough as a nodeNumber. The group field stays 0 because it is used for segments only.
    const auto visitGroup = [&visit](const SCon* group, SupportNodeAddress::Kind kind, int index) {
        for (size_t k = 0; k < group->nodes.size(); ++k) {
            visit(group->nodes[k], SupportNodeAddress{kind, 0, index, static_cast<int32_t>(k)});
        }
    };
    for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
        visitGroup(document.supports().getFundament(i), SupportNodeAddress::kFooter, i);
    }
    for (int j = 0; j < document.supports().getFreeNodeCount(); ++j) {
        visitGroup(freeNodeAt(document, j), SupportNodeAddress::kFreeNode, j);
    }
}

// Visits the rail connector nodes by segment, then connector, then position. The visitor answers
// true to go on; false ends all three loops at once, which lets a search stop at its first match.
template <typename Visit>
void forEachRailNode(const TrackDocument& document, Visit&& visit) {
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        const TrackSegment* segment = document.spline().getSegment(s);
        for (int c = 0; c < segment->getRailConnectorCount(); ++c) {
            const RailSCon* connector = segment->getRailConnector(c);
            for (size_t k = 0; k < connector->nodes.size(); ++k) {
                if (!visit(connector->nodes[k], SupportNodeAddress{SupportNodeAddress::kRailConnector, s, c,
                                                                   static_cast<int32_t>(k)})) {
                    return;
                }
            }
        }
    }
}

} // namespace

// Writes nodeNumber in footer and free nodes only. Run it again after adding or deleting either
// kind: with free node 2 gone, the former number 3 sits at index 2 and its old number no longer
// finds it.
void renumberSupports(TrackDocument& document) {
    forEachGroupNode(document, [](SNode* node, const SupportNodeAddress& address) { node->nodeNumber = address.index; });
}

SupportNodeAddress getSupportAddress(const TrackDocument& document, const SNode* node) {
    if (node == nullptr) {
        return {};
    }
    // Kinds 0 and 2 are footer and free nodes, addressed through their number. A node numbered 4
    // that is first in free node 4 gives kind 2, group 0, index 4, subIndex 0.
    if (node->nodeKind == 0 || node->nodeKind == 2) {
        const bool footer = node->nodeKind == 0;
        const SCon* connector = footer ? document.supports().getFundamentChecked(node->nodeNumber)
                                       : freeNodeAt(document, node->nodeNumber);
        const int subIndex = indexInConnector(connector, node);
        if (subIndex < 0) {
            return {};  // stale number: the node is not where its number says
        }
        return {footer ? SupportNodeAddress::kFooter : SupportNodeAddress::kFreeNode, 0, node->nodeNumber, subIndex};
    }
    // Any other kind takes the slow way through the rail connectors. found keeps kind 0 when no
    // candidate is the node itself.
    SupportNodeAddress found;
    forEachRailNode(document, [&](const SNode* candidate, const SupportNodeAddress& address) {
        if (candidate != node) {
            return true;
        }
        found = address;
        return false;
    });
    return found;
}

SNode* findSupportByAddress(const TrackDocument& document, const SupportNodeAddress& address) {
    switch (address.kind) {
    case SupportNodeAddress::kFooter:
    case SupportNodeAddress::kFreeNode: {
        // These two kinds are addressed as single nodes, so any group or subIndex other than 0 is
        // refused and getNode(0) is the answer.
        if (address.group != 0 || address.subIndex != 0) {
            return nullptr;
        }
        const SCon* connector = address.kind == SupportNodeAddress::kFooter
                                    ? document.supports().getFundamentChecked(address.index)
                                    : freeNodeAt(document, address.index);
        return connector != nullptr ? connector->getNode(0) : nullptr;
    }
    case SupportNodeAddress::kRailConnector: {
        // Here group is the segment, index the connector within it and subIndex the node within
        // that; a null at one step ends the chain with null.
        const TrackSegment* segment = document.spline().getSegmentChecked(address.group);
        const RailSCon* connector = segment != nullptr ? segment->getRailConnector(address.index) : nullptr;
        return connector != nullptr ? connector->getNode(address.subIndex) : nullptr;
    }
    // kind is a plain integer, so kNone and numbers outside the enum both end here.
    default:
        return nullptr;
    }
}

// Starts from an empty map, so nodes deleted since the last build drop out. The keys are bare node
// pointers: build again after nodes are added, deleted or reordered, before the next find.
void SupportAddressMap::build(TrackDocument& document) {
    addresses.clear();
    // Numbers the footer and free nodes (as renumberSupports does) and maps them in one pass.
    forEachGroupNode(document, [&](SNode* node, const SupportNodeAddress& address) {
        node->nodeNumber = address.index;
        addresses.emplace(node, address);
    });
    // emplace keeps the first entry, as the ring-order search finds the first match.
    forEachRailNode(document, [&](const SNode* node, const SupportNodeAddress& address) {
        addresses.emplace(node, address);
        return true;
    });
}

// Only the pointer's value is compared; the node itself is not read, and null or an unmapped node
// gives kind 0.
SupportNodeAddress SupportAddressMap::find(const SNode* node) const {
    const auto found = addresses.find(node);
    return found != addresses.end() ? found->second : SupportNodeAddress{};
}
