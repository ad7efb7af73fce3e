#pragma once
#include <cstdint>

#include "engine/platform/FrameClock.h"

namespace terraformer {

// The time between two drawn frames, which the camera moves by.
struct FrameTimer {
    static constexpr float kFallbackFrameTime = 0.016f;  // seconds, for a pause or a first frame

    vx3d::system::FrameClock clock;
    uint32_t lastMilliseconds = 0;
    float frameTime = kFallbackFrameTime;  // seconds
    float frameRate = 1.0f / kFallbackFrameTime;
};

// Called at the start of every drawing: the frame time is the time since the last call, taken
// as 0.016 s when it is above 0.1 s or exactly 0; the rate is its inverse.
void frameTimerElapsed(FrameTimer& timer);

} // namespace terraformer
