#include "model/document/TrackSpline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/MathHelpers.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// The rotated up (0, 1, 0) and forward (0, 0, -1) directions of the frame at distance.
void directionsAt(const TrackSpline& spline, double distance, int32_t& segmentHint, Vector3& up, Vector3& forward) {
    Matrix4 frame;
    float slope = 0.0f;
    float fraction = 0.0f;
    spline.getFrameNearSegment(static_cast<float>(distance), frame, slope, segmentHint, fraction);
    up = frame.transformVector(Vector3(0.0f, 1.0f, 0.0f));
    forward = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
}

} // namespace

TrackSpline::~TrackSpline() { ring.clear(true); }

BezrVertex* TrackSpline::getVertex(int index) const { return static_cast<BezrVertex*>(ring.get(2 * index)); }

TrackSegment* TrackSpline::getSegment(int index) const { return static_cast<TrackSegment*>(ring.get(2 * index + 1)); }

BezrVertex* TrackSpline::getVertexChecked(int index) const {
    return index >= 0 && index < getVertexCount() ? getVertex(index) : nullptr;
}

TrackSegment* TrackSpline::getSegmentChecked(int index) const {
    return index >= 0 && index < getSegmentCount() ? getSegment(index) : nullptr;
}

void TrackSpline::clear() {
    shuttleMode = 0;
    ring.clear(true);
}

void TrackSpline::swap(TrackSpline& other) {
    ring.swap(other.ring);
    std::swap(shuttleMode, other.shuttleMode);
}

float TrackSpline::getTrackLength() const {
    float total = 0.0f;
    for (int i = 0; i < getSegmentCount(); ++i) {
        total += getSegment(i)->length;
    }
    return total;
}

void TrackSpline::recomputeRoll() {
    const int count = getSegmentCount();
    // On a circuit the roll blends through vertex 0 as through any other vertex.
    const bool wraps = ring.isClosed() && count > 1;
    for (int i = 0; i < count; ++i) {
        const bool hasPrevious = i > 0 || wraps;
        const bool hasNext = i + 1 < count || wraps;
        const TrackSegment* before = hasPrevious ? getSegment((i + count - 1) % count) : nullptr;
        const TrackSegment* after = hasNext ? getSegment((i + 1) % count) : nullptr;
        getSegment(i)->blendRoll(hasPrevious, before ? before->length : 0.0, before ? before->endRoll : 0.0, hasNext,
                                 after ? after->length : 0.0, after ? after->endRoll : 0.0);
    }
}

void TrackSpline::recomputeSegmentDistances() {
    float sum = 0.0f;
    for (int i = 0; i < getSegmentCount(); ++i) {
        TrackSegment* segment = getSegment(i);
        segment->startDistance = sum;
        sum += segment->length;
        segment->endDistance = sum;
    }
}

bool TrackSpline::getFrameAtDistance(float distance, Matrix4* frame, Vector3* position) const {
    // The segment ends rise along the track: a bisection finds the same segment as a scan from
    // the first would, which matters to callers that sample a long track every few centimetres.
    const TrackSegment* segment = getSegmentAtDistance(distance);
    if (segment == nullptr) {
        return false;
    }
    const Matrix4 found = segment->getFrameAt(distance - segment->startDistance);
    if (frame != nullptr) {
        *frame = found;
    }
    if (position != nullptr) {
        position->set(found[12], found[13], found[14]);
    }
    return true;
}

TrackSegment* TrackSpline::getSegmentAtDistance(double distance) const {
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

void TrackSpline::getFrameNearSegment(float distance, Matrix4& frame, float& slope, int32_t& segmentIndex,
                                      float& fraction) const {
    const int count = getSegmentCount();
    if (count == 0) {
        return;
    }
    int index = std::clamp(static_cast<int>(segmentIndex), 0, count - 1);
    // Each gear asks every step, and nearly always finds its segment where it was: the
    // segment is looked up once then, not once per comparison.
    const TrackSegment* segment = getSegment(index);
    if (distance <= segment->endDistance) {
        while (index >= 1 && distance < segment->startDistance) {
            segment = getSegment(--index);
        }
    } else {
        while (index < count - 1 && distance > segment->endDistance) {
            segment = getSegment(++index);
        }
    }
    segmentIndex = index;
    segment->getFrameAtDistance(distance - segment->startDistance, frame, slope, fraction);
}

void TrackSpline::prefetchFrameNear(float distance, int32_t segmentIndex) const {
    const int count = getSegmentCount();
    if (count == 0) {
        return;
    }
    const TrackSegment* segment = getSegment(std::clamp(static_cast<int>(segmentIndex), 0, count - 1));
    segment->prefetchNodesAt(distance - segment->startDistance);
}

double TrackSpline::measureDeviation(double a, double b, double step) const {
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

double TrackSpline::findStepForDeviation(double a, double b, double minStep, double limit) const {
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
