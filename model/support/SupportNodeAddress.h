#pragma once
#include <cstdint>

// How the track file and the plug-in interface refer to a support node.
struct SupportNodeAddress {
    enum Kind : int32_t { kNone = 0, kFooter = 1, kFreeNode = 2, kRailConnector = 3 };

    int32_t kind = kNone;
    int32_t group = 0;     // the segment index for a rail connector node, else 0
    int32_t index = 0;     // footer, free node, or rail connector within its segment
    int32_t subIndex = 0;  // the node within its connector; 0 for footers and free nodes

    bool operator==(const SupportNodeAddress&) const = default;
};
