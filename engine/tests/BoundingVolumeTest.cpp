/*
 * Checks plane, sphere and box maths against small inputs whose answers can be worked out by hand.
 * The merge calls take the source first and grow the second argument in place; the compute calls
 * read points at a byte stride, optionally through a matrix, and write to output arguments. Tests
 * reuse those outputs from call to call, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/BoundingBox.h"
#include "engine/math/BoundingSphere.h"
#include "engine/math/Plane.h"

using vx3d::BoundingBox;
using vx3d::BoundingSphere;
using vx3d::Matrix4;
using vx3d::Vector3;

TEST(Plane, ThroughThreePointsFollowsTheCounterClockwiseRule) {
    vx3d::Plane p;
    // The cross product is (1, 0, 0) x (0, 0, 1) = (0, -1, 0). The distance is minus the normal's
    // dot product with a point of the plane, -(-2) = 2, so (5, 0, 5) lies at 0 + 2.
    p.setFromPoints(Vector3(0, 2, 0), Vector3(1, 2, 0), Vector3(0, 2, 1), false);
    EXPECT_EQ(p.normal, Vector3(0, -1, 0));  // (b - a) x (c - a), not normalised
    EXPECT_FLOAT_EQ(p.distance, 2.0f);
    EXPECT_DOUBLE_EQ(p.distanceTo(Vector3(5, 0, 5)), 2.0);

    p.setFromPoints(Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(0, 3, 0), true);
    EXPECT_EQ(p.normal, Vector3(0, 0, 1));
    // Collinear points give a zero cross product, which must end as an all-zero plane and not as a
    // division by a zero length.
    p.setFromPoints(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2), true);  // a line
    EXPECT_EQ(p.normal, Vector3(0, 0, 0));
    EXPECT_EQ(p.distance, 0.0f);
}

struct MergeCase {
    const char* name;
    BoundingSphere source, target, expected;
};

TEST(BoundingSphere, MergeGrowsTheTargetToTheSmallestSphereHoldingBoth) {
    const MergeCase cases[] = {
        {"source inside target", {{1, 0, 0}, 1}, {{0, 0, 0}, 5}, {{0, 0, 0}, 5}},
        {"target inside source", {{0, 0, 0}, 10}, {{1, 1, 0}, 2}, {{0, 0, 0}, 10}},
        {"concentric keeps the larger", {{2, 2, 2}, 3}, {{2, 2, 2}, 1}, {{2, 2, 2}, 3}},
        {"disjoint", {{-2, 0, 0}, 1}, {{2, 0, 0}, 1}, {{0, 0, 0}, 3}},
        {"overlapping unequal", {{0, 0, 0}, 1}, {{4, 0, 0}, 2}, {{2.5f, 0, 0}, 3.5f}},
    };
    for (const auto& c : cases) {
        // The merge overwrites its target, and the original is needed again below. In the last
        // case the spheres span x = -1 to 6, so the radius is 7 / 2 = 3.5 and the centre 2.5.
        BoundingSphere target = c.target;
        vx3d::mergeBoundingSphere(c.source, target);
        EXPECT_NEAR(target.centre.x, c.expected.centre.x, 1e-6f) << c.name;
        EXPECT_NEAR(target.centre.y, c.expected.centre.y, 1e-6f) << c.name;
        EXPECT_NEAR(target.radius, c.expected.radius, 1e-6f) << c.name;
        EXPECT_TRUE(vx3d::sphereContainsSphere(c.source, target)) << c.name;
        EXPECT_TRUE(vx3d::sphereContainsSphere(c.target, target)) << c.name;
    }
}

TEST(BoundingSphere, ContainmentCountsTouchingFromInside) {
    const BoundingSphere outer({0, 0, 0}, 5);
    // The inner sphere comes first: 3 + 2 = 5 just fits the outer radius, 3.1 + 2 does not.
    EXPECT_TRUE(vx3d::sphereContainsSphere({{3, 0, 0}, 2}, outer));
    EXPECT_FALSE(vx3d::sphereContainsSphere({{3.1f, 0, 0}, 2}, outer));
    EXPECT_FALSE(vx3d::sphereContainsSphere({{0, 0, 0}, 6}, outer));
}

TEST(BoundingSphere, TransformScalesTheRadiusByTheLongestAxis) {
    Matrix4 m = Matrix4::makeTranslation(1, 2, 3);
    m.m[5] = 3.0f;  // y stretched three times
    BoundingSphere out;
    BoundingSphere({1, 1, 1}, 2).transform(m, out);
    EXPECT_EQ(out.centre, Vector3(2, 5, 4));
    EXPECT_FLOAT_EQ(out.radius, 6.0f);
}

TEST(BoundingSphere, ComputedFromStridedPoints) {
    // Points interleaved with a fourth float that must be skipped.
    const float vertices[] = {0, 0, 0, 99, 2, 0, 0, 99, 1, 3, 0, 99};
    Vector3 centre;
    float radius = 0;
    // The stride is in bytes, so 16 steps over four floats. The centre is the mean of the points,
    // not the middle of their box, which would be (1, 1.5, 0).
    vx3d::computeBoundingSphere(nullptr, 3, vertices, 16, centre, radius);
    EXPECT_EQ(centre, Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(radius, 2.0f);  // (1, 3, 0) is the farthest from (1, 1, 0)

    vx3d::computeBoundingSphere(nullptr, 1, vertices + 4, 16, centre, radius);
    EXPECT_EQ(centre, Vector3(2, 0, 0));
    EXPECT_EQ(radius, 0.0f);

    // With no points both outputs are still written, the radius as a tiny value above zero.
    vx3d::computeBoundingSphere(nullptr, 0, vertices, 16, centre, radius);
    EXPECT_EQ(centre, Vector3(0, 0, 0));
    EXPECT_EQ(radius, 2.3841858e-7f);

    const Matrix4 shift = Matrix4::makeTranslation(10, 0, 0);
    vx3d::computeBoundingSphere(&shift, 1, vertices, 16, centre, radius);
    EXPECT_EQ(centre, Vector3(10, 0, 0));
}

TEST(BoundingBox, ComputedAndMerged) {
    const float points[] = {1, 5, -1, -2, 0, 3, 4, 1, 0};
    // The start values lie above every coordinate, so a high that took them into account would
    // stay at 7.
    Vector3 low(7, 7, 7), high(7, 7, 7);
    EXPECT_EQ(&vx3d::computeBoundingBox(nullptr, 3, points, 12, low, high), &high);
    EXPECT_EQ(low, Vector3(-2, 0, -1));
    EXPECT_EQ(high, Vector3(4, 5, 3));

    vx3d::computeBoundingBox(nullptr, 0, points, 12, low, high);  // nothing written
    EXPECT_EQ(low, Vector3(-2, 0, -1));

    BoundingBox target{{0, 0, 0}, {1, 1, 1}};
    vx3d::mergeBoundingBox(BoundingBox{{-1, 0.5f, 0}, {0.5f, 2, 1}}, target);
    EXPECT_EQ(target.minimum, Vector3(-1, 0, 0));
    EXPECT_EQ(target.maximum, Vector3(1, 2, 1));
}
