#pragma once
#include <gtest/gtest.h>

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
            vertex->setFirst(true);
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

// A closed, hilly, banked spline of n segments winding between two circles; every fourth
// vertex carries a relative roll, so the segments form runs of one to four.
inline void buildWinding(SplineFixture& spline, int n) {
    for (int i = 0; i < n; ++i) {
        const double angle = i * 6.283185307179586 / n;
        const double radius = i % 2 == 0 ? 100.0 : 112.0;
        const vx3d::Vector3 at(static_cast<float>(radius * std::cos(angle)), static_cast<float>(20.0 + 8.0 * std::sin(i * 0.9)),
                               static_cast<float>(radius * std::sin(angle)));
        const double rise = 0.2 * std::cos(i * 0.9);
        const double norm = std::sqrt(1.0 + rise * rise);
        const vx3d::Vector3 along(static_cast<float>(-std::sin(angle) / norm), static_cast<float>(rise / norm),
                                  static_cast<float>(std::cos(angle) / norm));
        BezrVertex* vertex = spline.addAlong(at, along, 4.0f, 0.6 * std::sin(i * 0.7));
        vertex->setRelativeRoll(i % 4 == 2);
        vertex->setContinuousRoll(i % 3 == 0);
    }
    spline.ring.insert(new BezrSegment, spline.ring.getCount());
    spline.ring.closeRing();
}

inline void expectSameNodes(const BezrSegment& a, const BezrSegment& b, int segment) {
    ASSERT_EQ(a.getNodeCount(), b.getNodeCount()) << segment;
    EXPECT_EQ(a.length, b.length) << segment;
    EXPECT_EQ(a.endRoll, b.endRoll) << segment;
    for (int i = 0; i < a.getNodeCount(); ++i) {
        const SplineNode& x = a.nodes[static_cast<size_t>(i)];
        const SplineNode& y = b.nodes[static_cast<size_t>(i)];
        ASSERT_EQ(x.yaw, y.yaw) << segment << " node " << i;
        ASSERT_EQ(x.pitch, y.pitch) << segment << " node " << i;
        ASSERT_EQ(x.slope, y.slope) << segment << " node " << i;
        ASSERT_EQ(x.distance, y.distance) << segment << " node " << i;
        for (int k = 0; k < 16; ++k) {
            ASSERT_EQ(x.frame[k], y.frame[k]) << segment << " node " << i << " element " << k;
        }
    }
}
