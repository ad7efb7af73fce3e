#pragma once
#include <cmath>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/track/BezrSegment.h"
#include "model/track/BezrVertex.h"
#include "model/track/DoubleRingList.h"

// A spline built in a test: vertices appended to a ring with a segment between each pair.
// Owns its components.
class SplineFixture {
public:
    ~SplineFixture() { ring.clear(true); }

    // Appends a vertex with exactly these points (no handle constraint), joined to the last
    // one by segment when that is given, else by a new BezrSegment.
    BezrVertex* add(const vx3d::Vector3& controlPoint1, const vx3d::Vector3& position,
                    const vx3d::Vector3& controlPoint2, double roll = 0.0,
                    BezrSegment* segment = nullptr) {
        auto* vertex = new BezrVertex(controlPoint1.x, controlPoint1.y, controlPoint1.z, position.x,
                                      position.y, position.z, controlPoint2.x, controlPoint2.y,
                                      controlPoint2.z, roll);
        if (ring.getCount() > 0) {
            ring.insert(segment != nullptr ? segment : new BezrSegment, ring.getCount());
        } else {
            vertex->isFirst = true;
            delete segment;
        }
        ring.insert(vertex, ring.getCount());
        vertex->setPositionAndControlPoints(controlPoint1, position, controlPoint2);
        return vertex;
    }

    // A vertex whose handles lie along direction (unit length) at handle metres each side.
    BezrVertex* addAlong(const vx3d::Vector3& position, const vx3d::Vector3& direction,
                         float handle, double roll = 0.0, BezrSegment* segment = nullptr) {
        return add(offset(position, direction, -handle), position, offset(position, direction, handle),
                   roll, segment);
    }

    BezrVertex* vertex(int i) const { return static_cast<BezrVertex*>(ring.get(2 * i)); }
    BezrSegment* segment(int i) const { return static_cast<BezrSegment*>(ring.get(2 * i + 1)); }

    // Rolls of every segment blended as the track document does it, in ring order.
    void blendAllRolls() {
        const int segments = ring.getCount() / 2;
        for (int i = 0; i < segments; ++i) {
            const bool hasPrevious = i > 0;
            const bool hasNext = i + 1 < segments;
            const BezrSegment* before = hasPrevious ? segment(i - 1) : nullptr;
            const BezrSegment* after = hasNext ? segment(i + 1) : nullptr;
            segment(i)->blendRoll(hasPrevious, before ? before->length : 0.0,
                                  before ? before->endRoll : 0.0, hasNext,
                                  after ? after->length : 0.0, after ? after->endRoll : 0.0);
        }
    }

    static vx3d::Vector3 offset(const vx3d::Vector3& p, const vx3d::Vector3& d, float s) {
        return vx3d::Vector3(p.x + d.x * s, p.y + d.y * s, p.z + d.z * s);
    }

    DoubleRingList ring;
};

// The bank of a frame: the angle of its X axis above the horizontal, measured in its own
// roll plane.
inline double bankOf(const vx3d::Matrix4& frame) {
    return std::atan2(static_cast<double>(frame[1]), frame[5]);
}

inline double angleDistance(double a, double b) {
    return std::fabs(std::remainder(a - b, 6.283185307179586));
}
