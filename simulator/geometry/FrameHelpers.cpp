#include "simulator/geometry/FrameHelpers.h"

#include <cmath>

#include "model/document/TrackDocument.h"

void computeStepCount(double a, double b, double nominalStep, int& count, double& step) {
    const double d = b - a;
    if (d == 0.0 || !std::isfinite(d)) {
        count = 0;
        step = 0.0;
        return;
    }
    // The quotient below divides by the step: a zero, negative or NaN step would give an
    // infinite or undefined count.
    if (!(nominalStep > 0.0) || !std::isfinite(nominalStep) || std::fabs(d) <= nominalStep) {
        count = 1;
        step = d;
        return;
    }
    // In double and capped, so the conversion to int never overflows.
    const double steps = std::trunc(std::fabs(d) / nominalStep);
    count = steps < 1.0 ? 1 : steps > kMaxStepCount ? kMaxStepCount : static_cast<int>(steps);
    step = d / count;
}

void hasSteepSpot(const TrackDocument& document, double a, double b, bool& steep) {
    steep = false;
    const double samples = std::trunc((b - a) * 10.0);
    // A NaN, reversed or huge range would give no usable or an overflowing count.
    const int n = !(samples > 1.0) ? 1 : samples > kMaxStepCount ? kMaxStepCount : static_cast<int>(samples);
    const double step = (b - a) / n;
    vx3d::Matrix4 frame;
    for (int i = 0; i <= n; ++i) {
        const double distance = i == n ? b : a + i * step;
        if (!document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr)) {
            return;
        }
        const vx3d::Vector3 forward = frame.transformVector(vx3d::Vector3(0.0f, 0.0f, -1.0f));
        if (std::sqrt(double(forward.x) * forward.x + double(forward.z) * forward.z) < 0.125) {
            steep = true;
            return;
        }
    }
}

void buildFrameFromDirection(vx3d::Matrix4& frame) {
    const vx3d::Vector3 forward = frame.transformVector(vx3d::Vector3(0.0f, 0.0f, -1.0f));
    const float x = frame[12];
    const float y = frame[13];
    const float z = frame[14];
    const double heading = std::atan2(-double(forward.x), -double(forward.z));
    const float c = static_cast<float>(std::cos(heading));
    const float s = static_cast<float>(std::sin(heading));
    for (float& element : frame.m) {
        element = 0.0f;
    }
    frame[0] = c;
    frame[10] = c;
    frame[2] = -s;
    frame[8] = s;
    frame[5] = 1.0f;
    frame[15] = 1.0f;
    frame.rotateX(static_cast<float>(std::atan(double(forward.y))));
    frame[12] = x;
    frame[13] = y;
    frame[14] = z;
}
