/*
 * Checks how findNearestPickPoint searches an object's pick points: it returns the smallest
 * distance to the probe and writes that point's index through the reference argument. A
 * PickProjector passed in decides how distance is measured; without one the results match the
 * straight-line distance. PointsObject feeds the search from a plain vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "model/pick/PickObject.h"

using vx3d::Vector3;

namespace {

class PointsObject : public PickObject {
public:
    explicit PointsObject(std::vector<Vector3> points) : points(std::move(points)) {}
    int getPickPointCount() const override { return static_cast<int>(points.size()); }
    // Access is unchecked, so i must lie in 0 .. getPickPointCount() - 1.
    Vector3 getPickPoint(int i) const override { return points[static_cast<size_t>(i)]; }
    std::vector<Vector3> points;
};

// Measures only along x, like a view that looks along the other axes.
class XProjector : public PickProjector {
public:
    float getDistance(const Vector3& a, const Vector3& b) const override { return std::fabs(a.x - b.x); }
};

struct NearestCase {
    const char* name;
    std::vector<Vector3> points;
    Vector3 probe;
    int index;
    float distance;
};

} // namespace

TEST(PickObject, NearestPickPointKeepsTheFirstOfEqualDistances) {
    // 8.660254 is the square root of 75, the length of (5, 5, 5). In the third case the distances
    // are 2, 1 and 1, so index 1 wins.
    const NearestCase cases[] = {
        {"one point", {Vector3(5, 5, 5)}, Vector3(0, 0, 0), 0, 8.660254f},
        {"tie goes to the first", {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 3, 0)}, Vector3(0, 0, 0), 0, 1.0f},
        {"strictly nearer later point wins", {Vector3(2, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}, Vector3(0, 0, 0), 1, 1.0f},
        {"exact hit", {Vector3(3, 4, 0), Vector3(1, 1, 1)}, Vector3(1, 1, 1), 1, 0.0f},
    };
    for (const auto& c : cases) {
        PointsObject object(c.points);
        int index = -1;
        EXPECT_FLOAT_EQ(object.findNearestPickPoint(c.probe, index), c.distance) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(PickObject, NearestPickPointUsesTheGivenProjector) {
    // Along x the points lie 2.5 and 0.5 from the probe, so index 1 wins. Measured in 3D the
    // second would be over 141 away and index 0 would win.
    PointsObject object({Vector3(0, 0, 0), Vector3(3, 100, 100)});
    XProjector projector;
    int index = -1;
    EXPECT_FLOAT_EQ(object.findNearestPickPoint(Vector3(2.5f, 0, 0), index, &projector), 0.5f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(getStdPickProjector().getDistance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
}

TEST(PickObject, DefaultsAndNames) {
    PointsObject unnamed({});
    EXPECT_EQ(unnamed.getName(), "dummy");
    EXPECT_FALSE(unnamed.selected);
    EXPECT_FALSE(unnamed.showBoundingBox);
    EXPECT_EQ(unnamed.getPickKind(), 0);
    EXPECT_STREQ(unnamed.getClassName(), "PickObject");
    EXPECT_EQ(unnamed.createMemento(), nullptr);
    // Even with no points the index is written, so 0 alone does not prove a hit.
    int index = -1;
    unnamed.findNearestPickPoint(Vector3(0, 0, 0), index);
    EXPECT_EQ(index, 0);
    unnamed.name = "";
    EXPECT_EQ(unnamed.getName(), "");
}
