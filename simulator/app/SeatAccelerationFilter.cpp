/*
 * Turns successive seat frames into the acceleration a rider feels, in the seat's own axes and
 * averaged over recent samples. Positions are differenced into velocities and those into
 * accelerations, so a reset needs two samples before real values appear.
 */
#include "simulator/app/SeatAccelerationFilter.h"

#include <algorithm>

#include "model/simulation/TrackSimulation.h"

void SeatAccelerationFilter::update(const vx3d::Matrix4& frame, float dt, vx3d::Vector3& out) {
    if (resetPending) {
        previousFrame = frame;
        std::fill(std::begin(previousVelocity), std::end(previousVelocity), 0.0);
        accumulatedTime = 0.0;
        std::fill(std::begin(historyX), std::end(historyX), 0.0);
        std::fill(std::begin(historyY), std::end(historyY), 0.0);
        std::fill(std::begin(historyZ), std::end(historyZ), 0.0);
        historyIndex = 0;
        sampleCount = 0;
        primed = false;
        out = vx3d::Vector3();
        resetPending = false;
        return;
    }
    // The negated test also rejects NaN. Here and while time is still gathering, out keeps its
    // earlier value.
    if (!(dt > 0.0f)) {
        return;
    }
    accumulatedTime += dt;
    if (!(accumulatedTime > kSampleInterval)) {
        return;
    }
    const double interval = static_cast<float>(accumulatedTime);
    accumulatedTime = 0.0;

    double deltaV[3];
    for (int i = 0; i < 3; ++i) {
        const double velocity = (static_cast<double>(frame.m[12 + i]) - previousFrame.m[12 + i]) / interval;
        deltaV[i] = velocity - previousVelocity[i];
        previousVelocity[i] = velocity;
    }
    previousFrame = frame;
    // After a reset the previous velocity is 0, so a seat already moving at 20 m/s would show a
    // false jump of 20. The first sample just stores its velocity.
    if (!primed) {
        primed = true;
        out = vx3d::Vector3();
        return;
    }

    // The transpose of the frame's rotation turns world vectors into the seat's axes: row r of
    // the transpose is column r of the frame (elements 4r .. 4r + 2).
    const double gravity[3] = {0.0, -static_cast<double>(TrackSimulation::kGravity), 0.0};
    double felt[3];
    for (int r = 0; r < 3; ++r) {
        const float* axis = &frame.m[r * 4];
        const double a = axis[0] * deltaV[0] + axis[1] * deltaV[1] + axis[2] * deltaV[2];
        const double g = axis[0] * gravity[0] + axis[1] * gravity[1] + axis[2] * gravity[2];
        // A level seat at rest feels (0, -kGravity, 0); in free fall both terms are equal and the
        // result is 0.
        felt[r] = g - a / interval;
    }
    historyY[historyIndex] = felt[1];
    historyX[historyIndex] = felt[0];
    historyZ[historyIndex] = felt[2];
    sampleCount = std::min(sampleCount + 1, kHistory);

    double sum[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < sampleCount; ++k) {
        // Adding kHistory keeps the index from going negative: from slot 0, one step back is
        // kHistory - 1.
        const int slot = (historyIndex - k + kHistory) % kHistory;
        sum[0] += historyX[slot];
        sum[1] += historyY[slot];
        sum[2] += historyZ[slot];
    }
    out.set(static_cast<float>(sum[0] / sampleCount), static_cast<float>(sum[1] / sampleCount),
            static_cast<float>(sum[2] / sampleCount));
    historyIndex = (historyIndex + 1) % kHistory;
}
