#pragma once
#include <cstdint>

// What the vertex panel shows of the one selected vertex (angles in radians, lengths in
// metres); 56 bytes in this order.
struct VertexPanelRecord {
    int32_t relativeRollAllowed;  // false for the track's first vertex
    int32_t relativeRoll;
    int32_t continuousRoll;
    int32_t lockHandles;
    float roll;
    float position[3];
    float controlPoint1[3];
    float controlPoint2[3];
};
static_assert(sizeof(VertexPanelRecord) == 56, "the panel's record keeps its layout");
