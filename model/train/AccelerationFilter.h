#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

// Estimates the acceleration felt in a moving frame (gravity minus the frame's own
// acceleration, in the frame's axes, m/s^2) from its successive frames. It needs three frames
// before the first estimate: one for a position, two for a velocity, three for an acceleration.
class AccelerationFilter {
public:
    static constexpr int kHistoryLength = 8;

    AccelerationFilter();

    // Forget every frame seen.
    void reset();
    // dt in seconds; a dt not above 0 repeats the last output.
    void update(const vx3d::Matrix4& frame, float dt, vx3d::Vector3* out);

    double historyY[kHistoryLength] = {};
    double historyX[kHistoryLength] = {};
    double historyZ[kHistoryLength] = {};
    double previousVelocity[3] = {};
    vx3d::Vector3 lastOutput;
    vx3d::Matrix4 previousFrame;
    int32_t index = 0;  // the history slot to write
    int32_t count = 0;  // samples to average
    uint8_t state = 0;  // 0 empty, 1 one frame seen, 2 running
    // Output the mean of up to the last eight samples instead of the latest alone.
    bool smoothing = false;
};
