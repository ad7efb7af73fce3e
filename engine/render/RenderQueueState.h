#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/util/BitArray.h"

namespace vx3d::renderqueue {

// What the queue, the walks and the light registry share of the frame being drawn.
struct FrameState {
    // 0 normal; 1 and 2 draw plain positions (local lists, the editor's outlines): no
    // lights, no materials, and transparent items are dropped.
    int flushMode = 0;
    const cpplib::BitArray* objectMask = nullptr;  // the mask of the object being drawn
    const float* objectMatrix = nullptr;           // 16 floats, null in world space
    int32_t drawParameter = 0;
    Vector3 worldCamera;
    Vector3 objectCamera;  // the camera in the current object's space
    int32_t triangleCount = 0;
};

FrameState& frameState();

} // namespace vx3d::renderqueue
