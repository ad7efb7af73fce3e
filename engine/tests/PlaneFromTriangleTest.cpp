/*
 * Checks the plane built from three points, first for a proper triangle and then for points that
 * span no area. The normal follows the winding and the distance is minus the dot product of normal
 * and first point, so y = 2 gives -2 and a point at y = 3 lies 1 above.
 */
#include <gtest/gtest.h>

#include "engine/math/PlaneFromTriangle.h"

using vx3d::Plane;
using vx3d::Vector3;

TEST(PlaneFromTriangle, CounterClockwiseFacesUpWithOffset) {
    Plane plane;
    vx3d::planeFromTriangle({0, 2, 0}, {0, 2, 5}, {5, 2, 0}, plane);
    EXPECT_EQ(plane.normal, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(plane.distance, -2.0f);
    EXPECT_NEAR(plane.distanceTo({7, 3, -4}), 1.0, 1e-6);
}

// Without a usable normal the plane takes the fallback, (1, 0, 0) unless the caller passes one,
// and still goes through p0. In the "tiny" row the edges multiply to about 1e-40, below the
// smallest normal float.
TEST(PlaneFromTriangle, DegenerateTakesFallback) {
    struct DegenerateCase {
        const char* name;
        Vector3 p0, p1, p2;
    };
    const DegenerateCase cases[] = {
        {"one point", {3, 4, 5}, {3, 4, 5}, {3, 4, 5}},
        {"collinear", {3, 4, 5}, {4, 5, 6}, {5, 6, 7}},
        {"tiny", {3, 0, 0}, {3, 1e-20f, 0}, {3, 0, 1e-20f}},
    };
    for (const auto& c : cases) {
        Plane plane;
        vx3d::planeFromTriangle(c.p0, c.p1, c.p2, plane);
        EXPECT_EQ(plane.normal, Vector3(1, 0, 0)) << c.name;
        EXPECT_FLOAT_EQ(plane.distance, -c.p0.x) << c.name;

        vx3d::planeFromTriangleOr(c.p0, c.p1, c.p2, Vector3(0, 0, 1), plane);
        EXPECT_EQ(plane.normal, Vector3(0, 0, 1)) << c.name;
        EXPECT_FLOAT_EQ(plane.distance, -c.p0.z) << c.name;
    }
}
