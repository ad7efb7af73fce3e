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

const SCon* freeNodeAt(const TrackDocument& document, int index) {
    return static_cast<const SCon*>(document.freeNodes.getChecked(index));
}

template <typename Visit>
void forEachRailNode(const TrackDocument& document, Visit&& visit) {
    for (int s = 0; s < document.getSegmentCount(); ++s) {
        const TrackSegment* segment = document.getSegment(s);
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

void renumberSupports(TrackDocument& document) {
    for (int i = 0; i < document.getFundamentCount(); ++i) {
        for (SNode* node : document.getFundament(i)->nodes) {
            node->nodeNumber = i;
        }
    }
    for (int j = 0; j < document.getFreeNodeCount(); ++j) {
        for (SNode* node : freeNodeAt(document, j)->nodes) {
            node->nodeNumber = j;
        }
    }
}

SupportNodeAddress getSupportAddress(const TrackDocument& document, const SNode* node) {
    if (node == nullptr) {
        return {};
    }
    if (node->nodeKind == 0 || node->nodeKind == 2) {
        const bool footer = node->nodeKind == 0;
        const SCon* connector = footer ? document.getFundamentChecked(node->nodeNumber)
                                       : freeNodeAt(document, node->nodeNumber);
        const int subIndex = indexInConnector(connector, node);
        if (subIndex < 0) {
            return {};  // stale number: the node is not where its number says
        }
        return {footer ? SupportNodeAddress::kFooter : SupportNodeAddress::kFreeNode, 0, node->nodeNumber, subIndex};
    }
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
        if (address.group != 0 || address.subIndex != 0) {
            return nullptr;
        }
        const SCon* connector = address.kind == SupportNodeAddress::kFooter
                                    ? document.getFundamentChecked(address.index)
                                    : freeNodeAt(document, address.index);
        return connector != nullptr ? connector->getNode(0) : nullptr;
    }
    case SupportNodeAddress::kRailConnector: {
        const TrackSegment* segment = document.getSegmentChecked(address.group);
        const RailSCon* connector = segment != nullptr ? segment->getRailConnector(address.index) : nullptr;
        return connector != nullptr ? connector->getNode(address.subIndex) : nullptr;
    }
    default:
        return nullptr;
    }
}

void SupportAddressMap::build(TrackDocument& document) {
    addresses.clear();
    renumberSupports(document);
    for (int i = 0; i < document.getFundamentCount(); ++i) {
        const auto& nodes = document.getFundament(i)->nodes;
        for (size_t k = 0; k < nodes.size(); ++k) {
            addresses.emplace(nodes[k], SupportNodeAddress{SupportNodeAddress::kFooter, 0, i, static_cast<int32_t>(k)});
        }
    }
    for (int j = 0; j < document.getFreeNodeCount(); ++j) {
        const auto& nodes = freeNodeAt(document, j)->nodes;
        for (size_t k = 0; k < nodes.size(); ++k) {
            addresses.emplace(nodes[k],
                              SupportNodeAddress{SupportNodeAddress::kFreeNode, 0, j, static_cast<int32_t>(k)});
        }
    }
    // emplace keeps the first entry, as the ring-order search finds the first match.
    forEachRailNode(document, [&](const SNode* node, const SupportNodeAddress& address) {
        addresses.emplace(node, address);
        return true;
    });
}

SupportNodeAddress SupportAddressMap::find(const SNode* node) const {
    const auto found = addresses.find(node);
    return found != addresses.end() ? found->second : SupportNodeAddress{};
}
