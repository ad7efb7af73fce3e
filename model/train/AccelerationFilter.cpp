/*
 * Differences frame positions into velocities and velocities into an acceleration, turns that into
 * the frame's own axes and subtracts it from gravity. Each call builds on the frame and velocity
 * kept from the one before, so frames must arrive in time order.
 */
#include "model/train/AccelerationFilter.h"

namespace {

constexpr double kGravity = 9.81665;  // m/s^2, the simulation's gravity

// R^T v for the rotation block of a column-major matrix: component i is column i . v.
void transposeRotate(const vx3d::Matrix4& m, const double (&v)[3], double (&out)[3]) {
    for (int i = 0; i < 3; ++i) {
        out[i] = m[i * 4] * v[0] + m[i * 4 + 1] * v[1] + m[i * 4 + 2] * v[2];
    }
}

} // namespace

AccelerationFilter::AccelerationFilter() { reset(); }

void AccelerationFilter::reset() {
    // Clearing the state is enough, since the next update reinitialises the history and the
    // previous frame.
    state = 0;
    lastOutput.set(0.0f, 0.0f, 0.0f);
}

void AccelerationFilter::update(const vx3d::Matrix4& frame, float dt, vx3d::Vector3* out) {
    if (state == 0) {
        previousFrame = frame;
        for (double& v : previousVelocity) {
            v = 0.0;
        }
        count = 0;
        index = 0;
        for (int i = 0; i < kHistoryLength; ++i) {
            historyY[i] = 0.0;
            historyX[i] = 0.0;
            historyZ[i] = 0.0;
        }
        lastOutput.set(0.0f, 0.0f, 0.0f);
        out->set(0.0f, 0.0f, 0.0f);
        state = 1;
        return;
    }
    // The negation also catches NaN. previousFrame stays, so the next valid step measures from the
    // last accepted frame.
    if (!(dt > 0.0f)) {
        *out = lastOutput;
        return;
    }
    double acceleration[3];
    for (int i = 0; i < 3; ++i) {
        const double velocity = (static_cast<double>(frame[12 + i]) - previousFrame[12 + i]) / dt;
        // This is still a change of velocity; the division by dt follows when the sample is
        // stored.
        acceleration[i] = velocity - previousVelocity[i];
        previousVelocity[i] = velocity;
    }
    previousFrame = frame;
    if (state == 1) {
        state = 2;
        out->set(0.0f, 0.0f, 0.0f);  // one velocity is not yet an acceleration
    } else {
        double local[3];
        double gravity[3];
        transposeRotate(frame, acceleration, local);
        transposeRotate(frame, {0.0, -kGravity, 0.0}, gravity);
        // An upright frame at rest gives (0, -9.81665, 0), and one in free fall gives zero.
        historyX[index] = gravity[0] - local[0] / dt;
        historyY[index] = gravity[1] - local[1] / dt;
        historyZ[index] = gravity[2] - local[2] / dt;
        count = smoothing ? (count + 1 < kHistoryLength ? count + 1 : kHistoryLength) : 1;
        double sum[3] = {0.0, 0.0, 0.0};
        for (int k = 0; k < count; ++k) {
            // Adding the length keeps the slot from going negative: index 1 with k 3 gives 6.
            const int slot = (index - k + kHistoryLength) % kHistoryLength;
            sum[0] += historyX[slot];
            sum[1] += historyY[slot];
            sum[2] += historyZ[slot];
        }
        out->set(static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
                 static_cast<float>(sum[2] / count));
        if (smoothing) {
            index = (index + 1) % kHistoryLength;
        }
    }
    lastOutput = *out;
}
