// The track's clearance through the occupancy grid.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

class Collision : public PlugInTest {};

TEST_F(Collision, TheClearanceSurroundsALevelStraight) {
    struct Case {
        const char* what;
        Vector3 point;
        bool hits;
    };
    // A level straight 10 m up along +x from 0 to 20: samples at 9.85, outer points 1.5 aside.
    const float y = 9.85f;
    const Case cases[] = {
        {"3.4 above", {10.0f, y + 3.4f, 0.0f}, true},
        {"3.6 above", {10.0f, y + 3.6f, 0.0f}, false},
        {"0.4 below", {10.0f, y - 0.4f, 0.0f}, true},
        {"0.6 below", {10.0f, y - 0.6f, 0.0f}, false},
        {"1.4 aside left", {10.0f, y + 1.0f, -1.4f}, true},
        {"1.6 aside left", {10.0f, y + 1.0f, -1.6f}, false},
        {"1.4 aside right", {10.0f, y + 1.0f, 1.4f}, true},
        {"1.6 aside right", {10.0f, y + 1.0f, 1.6f}, false},
        {"behind the start", {-0.5f, y + 1.0f, 0.0f}, false},
        {"near a cell edge", {5.05f, y + 1.0f, 0.0f}, true},
    };
    straight(20.0f, 10.0f).loadInto(host);
    prepare(0);
    for (const Case& c : cases) {
        EXPECT_EQ(collidesWithTrack(c.point), c.hits) << c.what;
    }
    // Neither in simple quality nor with the segment's collision detection off.
    trackData().segmentCollisionDetection = false;
    EXPECT_FALSE(collidesWithTrack({10.0f, y + 1.0f, 0.0f}));
    prepare(1);
    EXPECT_FALSE(collidesWithTrack({10.0f, y + 1.0f, 0.0f}));
}

TEST_F(Collision, AStationKeepsSixMetresAboveTheTrack) {
    withStation(20.0f, 10.0f, 2, 1, 1).loadInto(host);
    prepare(0);
    EXPECT_TRUE(collidesWithTrack({15.0f, 9.85f + 5.9f, 0.0f}));
    EXPECT_FALSE(collidesWithTrack({15.0f, 9.85f + 6.1f, 0.0f}));
    EXPECT_TRUE(collidesWithTrack({15.0f, 9.85f + 1.0f, 3.9f})); // the station is 4 m wide a side
    EXPECT_FALSE(collidesWithTrack({5.0f, 9.85f + 5.9f, 0.0f}));
}

TEST_F(Collision, ACentreLinePointHitsForHeadingsInEveryQuadrant) {
    for (const float degrees : {30.0f, 120.0f, 210.0f, 300.0f, 45.0f, 135.0f, 225.0f, 315.0f}) {
        const float heading = degrees * std::numbers::pi_v<float> / 180.0f;
        straight(20.0f, 10.0f, heading).loadInto(host);
        prepare(0);
        const Vector3 middle{10.0f * std::cos(heading), 10.85f, 10.0f * std::sin(heading)};
        EXPECT_TRUE(collidesWithTrack(middle)) << degrees;
        EXPECT_FALSE(collidesWithTrack(middle + Vector3{0.0f, 4.0f, 0.0f})) << degrees;
    }
}

TEST_F(Collision, TheFigureEightsPassesLeaveAGapBetweenThemAtTheCrossing) {
    // The upper pass crosses the origin at 15 m, the lower at 9 m (samples 0.15 lower).
    figureEight(40.0f, 12.0f, 32).loadInto(host);
    prepare(0);
    struct Case {
        float y;
        bool hits;
    };
    const Case cases[] = {{8.95f, true}, {11.8f, true}, {12.9f, false}, {14.0f, false}, {14.8f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(collidesWithTrack({0.0f, c.y, 0.0f}), c.hits) << c.y;
    }
}

TEST(OccupancyCells, PositionsFarOutsideFallIntoTheBorderCells) {
    struct Case {
        float coordinate;
        int32_t cell;
    };
    const Case cases[] = {
        {-2000.0f, 0},   {2000.0f, 200},  {-500.0f, 0},  {-495.1f, 0}, {0.0f, 100},
        {504.9f, 200},   {1e30f, 200},    {-1e30f, 0},   {NAN, 0},     {INFINITY, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellIndex(c.coordinate, 201), c.cell) << c.coordinate;
    }
}

TEST_F(Collision, ATrackFarOutsideTheGridStillCollidesInItsBorderCell) {
    SyntheticTrack track = straight(20.0f, 10.0f);
    for (VertexRecord& vertex : track.vertices) {
        vertex.position[0] += 2000.0f;
        vertex.controlPoint1[0] += 2000.0f;
        vertex.controlPoint2[0] += 2000.0f;
    }
    track.loadInto(host);
    prepare(0);
    EXPECT_TRUE(collidesWithTrack({2010.0f, 10.85f, 0.0f}));
    EXPECT_FALSE(collidesWithTrack({2010.0f, 10.85f, 5.0f}));
}

} // namespace
} // namespace woodsupports::testing
