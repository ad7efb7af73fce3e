#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

// Records of the automatic support generator, filled by a plug-in through the editor's host
// and turned into supports there. The track document only stores and clears them.

// One future footer.
struct AutoSupportNode {
    vx3d::Vector3 position;
    float firstValue = 0.0f;
    float secondValue = 0.0f;
    int32_t type = 0;
    uint8_t firstValueApplies = 0;   // else the footer's default size stays
    uint8_t secondValueApplies = 0;  // else the default depth stays
};

// What a beam end's node kind names.
inline constexpr int32_t kAutoSupportNodeEnd = 1;   // an index into the node list
inline constexpr int32_t kAutoSupportPointEnd = 2;  // an index into the point list

// One future tube. A node kind 1 indexes the node list, 2 the point list.
struct AutoSupportBeam {
    int32_t tubeType = 0;
    int32_t nodeKind1 = 0;
    int32_t nodeIndex1 = 0;
    int32_t nodeKind2 = 0;
    int32_t nodeIndex2 = 0;
    int32_t ownerValue = 0;
    uint32_t tubeValue = 0;  // 32 bits handed to the tube unchanged
};

// One future catwalk over four indices into the point list.
struct AutoSupportFace {
    std::array<int32_t, 4> points{};
    int32_t ownerValue = 0;
};
