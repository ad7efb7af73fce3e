#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

// What a rider feels at the seat: gravity minus the seat's own acceleration, both in the
// seat's frame (x lateral, y vertical, z longitudinal; m/s^2; 0, -9.81665, 0 at rest). Frames
// are sampled only once more than 0.05 s of simulated time gathered, and the output is the
// average of the last four samples. After a reset the first sample is stored, the second
// primes the velocity, and the third gives the first output.
class SeatAccelerationFilter {
public:
    static constexpr double kSampleInterval = 0.05;  // seconds
    static constexpr int kHistory = 4;

    // The next update only stores its frame and zeroes its output.
    void reset() { resetPending = true; }
    // out keeps its value whenever no new sample is taken.
    void update(const vx3d::Matrix4& frame, float dt, vx3d::Vector3& out);

    bool isResetPending() const { return resetPending; }

private:
    vx3d::Matrix4 previousFrame;
    double previousVelocity[3] = {0.0, 0.0, 0.0};
    double accumulatedTime = 0.0;
    double historyY[kHistory] = {};
    double historyX[kHistory] = {};
    double historyZ[kHistory] = {};
    int historyIndex = 0;
    int sampleCount = 0;
    bool resetPending = true;
    bool primed = false;
};
