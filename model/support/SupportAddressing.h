#pragma once
#include <unordered_map>

#include "model/support/SupportNodeAddress.h"

class SNode;
class TrackDocument;

// Numbering and addressing of the document's support nodes.

// Gives every footer node the index of its footer and every free node the index of its free
// node; rail connector nodes keep -1. Run before writing or addressing.
void renumberSupports(TrackDocument& document);

// The address of a node, from its kind and number (renumberSupports first); rail connector
// nodes are searched segment by segment in ring order. kind 0 when it is found nowhere.
SupportNodeAddress getSupportAddress(const TrackDocument& document, const SNode* node);

// The node an address names, or null for any address out of range.
SNode* findSupportByAddress(const TrackDocument& document, const SupportNodeAddress& address);

// Every addressable node of the document with its address, built in one pass so that
// writing n tubes costs n look-ups instead of n searches through the segments.
class SupportAddressMap {
public:
    SupportAddressMap() = default;
    explicit SupportAddressMap(TrackDocument& document) { build(document); }
    // Renumbers the document's supports and maps every addressable node anew.
    void build(TrackDocument& document);
    // kind 0 for a node that the document does not hold.
    SupportNodeAddress find(const SNode* node) const;

private:
    std::unordered_map<const SNode*, SupportNodeAddress> addresses;
};
