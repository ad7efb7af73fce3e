/*
 * Checks the geometry helpers with small hand-made shapes, mostly in tables whose rows carry a
 * name or point for the failure message. The cases sit on and around the limits: a ray that just
 * touches, a quad bent a little or a lot, a segment without length.
 */
#include <gtest/gtest.h>

#include "engine/math/GeometricTests.h"

using vx3d::BoundingSphere;
using vx3d::Vector3;

TEST(SphereIntersectsRay, Cases) {
    struct RayCase {
        const char* name;
        Vector3 origin, direction;
        bool hit;
    };
    const BoundingSphere sphere({0, 0, 0}, 1);
    // Touching counts: a ray at distance 1 from the centre, exactly the radius, hits, and one at
    // 1.01 misses. The one pointing away fails because the sphere lies behind its origin, though
    // its line does cross it.
    const RayCase cases[] = {
        {"inside, any direction", {0.5f, 0, 0}, {1, 0, 0}, true},
        {"on the surface", {1, 0, 0}, {1, 0, 0}, true},
        {"outside towards the centre", {5, 0, 0}, {-1, 0, 0}, true},
        {"outside pointing away", {5, 0, 0}, {1, 0, 0}, false},
        {"grazing", {5, 1, 0}, {-1, 0, 0}, true},
        {"passing by", {5, 1.01f, 0}, {-1, 0, 0}, false},
        {"sideways", {5, 0, 0}, {0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::sphereIntersectsRay(sphere, c.origin, c.direction), c.hit) << c.name;
    }
}

TEST(QuadNormal, UnitNormalOrFallback) {
    Vector3 n;
    // A flat quad at y = 0 whose corners run so that the normal points to +y; its sides of 2 must
    // not show in the length.
    vx3d::quadNormal({0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}, n, {9, 9, 9});
    EXPECT_EQ(n, Vector3(0, 1, 0));
    // Four equal corners span no plane, so n receives the fallback exactly as given, not scaled to
    // unit length.
    vx3d::quadNormal({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, n, {9, 9, 9});
    EXPECT_EQ(n, Vector3(9, 9, 9));
}

TEST(SegmentsIntersect, FlatConvexQuadsOnly) {
    struct QuadCase {
        const char* name;
        Vector3 a, b, c, d;
        bool crossing;
    };
    // The segments are the diagonals a-c and b-d, which cross when the corners go round in order.
    // In the bow-tie they become the left and right sides and never meet. An offset of 0.05 in z
    // still passes as flat; the 30 degree fold, 0.5 in z, does not.
    const QuadCase cases[] = {
        {"unit square in order", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, true},
        {"bow-tie", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false},
        {"folded 30 degrees", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0.866f, 0.5f}, false},
        {"slightly bent", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.05f}, true},
        {"degenerate corner", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::segmentsIntersect(c.a, c.b, c.c, c.d), c.crossing) << c.name;
        EXPECT_EQ(vx3d::isFlatConvexQuad(c.a, c.b, c.c, c.d), c.crossing) << c.name;
    }
}

TEST(SquaredDistanceToSegment, ClampsTheParameter) {
    struct SegmentCase {
        Vector3 point, start, delta;
        double distanceSquared;
        float t;
    };
    // The parameter is the projection onto delta, held within 0..1. For (-1, 1, 0) it would be
    // -0.5, becomes 0, and the squared distance to the start is 1 + 1 = 2. For (4, 0, 0) it would
    // be 2, becomes 1, and the distance to the end is 2, squared 4.
    const SegmentCase cases[] = {
        {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1.0, 0.5f},
        {{-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 2.0, 0.0f},
        {{4, 0, 0}, {0, 0, 0}, {2, 0, 0}, 4.0, 1.0f},
        {{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 25.0, 0.0f},  // zero-length segment
    };
    for (const auto& c : cases) {
        // Starts outside 0..1, so a function that left it unset would be noticed.
        float t = -1;
        EXPECT_DOUBLE_EQ(vx3d::squaredDistanceToSegment(c.point, c.start, c.delta, t), c.distanceSquared)
            << c.point.x;
        EXPECT_EQ(t, c.t) << c.point.x;
    }
}
