// Track queries of the simulator: segment lookup by distance, the station its operator
// commands act on, and the sampling-step search of the segment renderers.
#include <algorithm>
#include <cmath>

#include "engine/math/MathHelpers.h"
#include "engine/math/Matrix4.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/track/TrackSegment.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// The rotated up (0, 1, 0) and forward (0, 0, -1) directions of the frame at distance.
void directionsAt(const TrackDocument& document, double distance, int32_t& segmentHint, Vector3& up,
                  Vector3& forward) {
    Matrix4 frame;
    float slope = 0.0f;
    float fraction = 0.0f;
    document.getFrameNearSegment(static_cast<float>(distance), frame, slope, segmentHint, fraction);
    up = frame.transformVector(Vector3(0.0f, 1.0f, 0.0f));
    forward = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
}

} // namespace

TrackSegment* TrackDocument::getSegmentAtDistance(double distance) const {
    const int count = getSegmentCount();
    if (count == 0) {
        return nullptr;
    }
    // End distances rise along the track, so the first end at or past the distance is found by
    // bisection; none (also for a NaN distance) leaves the last segment.
    const float d = static_cast<float>(distance);
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (getSegment(middle)->endDistance >= d) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return getSegment(low);
}

StationSection* TrackDocument::findStationSection() const {
    for (int i = simulation.getSectionCount() - 1; i >= 0; --i) {
        TrackSection* section = simulation.getSection(i);
        if (section != nullptr && section->getKind() == kSectionStation) {
            return dynamic_cast<StationSection*>(section);
        }
    }
    return nullptr;
}

double TrackDocument::measureDeviation(double a, double b, double step) const {
    if (getSegmentCount() == 0 || !std::isfinite(a) || !std::isfinite(b)) {
        return 0.0;
    }
    int32_t hint = 0;
    Vector3 previousUp;
    Vector3 previousForward;
    directionsAt(*this, a, hint, previousUp, previousForward);
    double largest = 0.0;
    double position = a;
    bool last = false;
    while (!last) {
        // A step that is not positive, not finite or too small to move the position would
        // never reach b: the sample goes straight to b instead.
        const double next = position + step;
        if (!(next > position) || next >= b) {
            position = b;
            last = true;
        } else {
            position = next;
        }
        Vector3 up;
        Vector3 forward;
        directionsAt(*this, position, hint, up, forward);
        largest = std::max({largest, vx3d::angleBetweenVectors(up, previousUp, true),
                            vx3d::angleBetweenVectors(forward, previousForward, true)});
        previousUp = up;
        previousForward = forward;
    }
    return largest;
}

double TrackDocument::findStepForDeviation(double a, double b, double minStep, double limit) const {
    const double range = b - a;
    if (!std::isfinite(range)) {
        return minStep;
    }
    constexpr double kShrink = 0.47999998927116394;  // 0.48 as a float
    double step = minStep;
    double best = minStep;
    double grow = range * 0.5;
    bool found = false;
    do {
        if (measureDeviation(a, b, step) < limit) {
            best = step;
            step = best + grow;
            found = true;
        } else {
            if (!found) {
                return best;
            }
            grow *= kShrink;
            step = best + grow;
        }
        if (step > range) {
            step = range;
            grow = range - best;
        }
    } while (grow > 0.1);
    return best;
}
