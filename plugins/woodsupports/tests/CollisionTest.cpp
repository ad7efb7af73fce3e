// The track's clearance through the occupancy grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/TrackParameters.h"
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
        EXPECT_EQ(collidesWithTrack(trackData(), c.point), c.hits) << c.what;
    }
    // Neither in simple quality nor with the segment's collision detection off.
    trackData().segmentCollisionDetection = false;
    EXPECT_FALSE(collidesWithTrack(trackData(), {10.0f, y + 1.0f, 0.0f}));
    prepare(1);
    EXPECT_FALSE(collidesWithTrack(trackData(), {10.0f, y + 1.0f, 0.0f}));
}

TEST_F(Collision, AStationKeepsSixMetresAboveTheTrack) {
    withStation(20.0f, 10.0f, 2, 1, 1).loadInto(host);
    prepare(0);
    EXPECT_TRUE(collidesWithTrack(trackData(), {15.0f, 9.85f + 5.9f, 0.0f}));
    EXPECT_FALSE(collidesWithTrack(trackData(), {15.0f, 9.85f + 6.1f, 0.0f}));
    EXPECT_TRUE(collidesWithTrack(trackData(), {15.0f, 9.85f + 1.0f, 3.9f})); // the station is 4 m wide a side
    EXPECT_FALSE(collidesWithTrack(trackData(), {5.0f, 9.85f + 5.9f, 0.0f}));
}

TEST_F(Collision, ACentreLinePointHitsForHeadingsInEveryQuadrant) {
    for (const float degrees : {30.0f, 120.0f, 210.0f, 300.0f, 45.0f, 135.0f, 225.0f, 315.0f}) {
        const float heading = degrees * std::numbers::pi_v<float> / 180.0f;
        straight(20.0f, 10.0f, heading).loadInto(host);
        prepare(0);
        const Vector3 middle{10.0f * std::cos(heading), 10.85f, 10.0f * std::sin(heading)};
        EXPECT_TRUE(collidesWithTrack(trackData(), middle)) << degrees;
        EXPECT_FALSE(collidesWithTrack(trackData(), middle + Vector3{0.0f, 4.0f, 0.0f})) << degrees;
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
        EXPECT_EQ(collidesWithTrack(trackData(), {0.0f, c.y, 0.0f}), c.hits) << c.y;
    }
}

// The grid covers the samples wherever they lie, with 5 m cells up to about 5 km across and
// larger ones beyond, every sample listed once in the cell of its position and empty cells
// around them.
TEST_F(Collision, TheGridSpansTheTracksOwnExtent) {
    struct Case {
        const char* what;
        SyntheticTrack track;
        double cellSize;
    };
    const auto shifted = [](SyntheticTrack track, float dx, float dz) {
        for (VertexRecord& vertex : track.vertices) {
            for (float* words : {vertex.position, vertex.controlPoint1, vertex.controlPoint2}) {
                words[0] += dx;
                words[2] += dz;
            }
        }
        return track;
    };
    const Case cases[] = {
        {"a short straight", straight(20.0f, 10.0f), 5.0},
        {"a straight 3 km off", shifted(straight(20.0f, 10.0f), 3000.0f, -2500.0f), 5.0},
        {"a circuit 2 km across", circuit(1000.0f, 10.0f, 64), 5.0},
        {"a straight 20 km long", straight(20000.0f, 10.0f, 0.3f, 40), 20000.0 * std::cos(0.3) / 1019.0},
    };
    for (const Case& c : cases) {
        c.track.loadInto(host);
        prepare(0);
        const TrackData& data = trackData();
        const OccupancyGrid& grid = data.grid;
        EXPECT_NEAR(grid.cellSize, c.cellSize, 1e-3 * c.cellSize) << c.what;
        EXPECT_LE(grid.width, kMaxCellsPerSide) << c.what;
        EXPECT_LE(grid.height, kMaxCellsPerSide) << c.what;
        std::vector<int> listed(size_t(data.sampleCount()), 0);
        for (int32_t cz = 0; cz < grid.height; ++cz) {
            for (int32_t cx = 0; cx < grid.width; ++cx) {
                const bool margin = cx < kGridMargin || cz < kGridMargin || cx >= grid.width - kGridMargin ||
                                    cz >= grid.height - kGridMargin;
                for (const int32_t index : grid.samplesIn(cx, cz)) {
                    ++listed.at(size_t(index));
                    const Vector3& p = data.trackSamples[size_t(index)].position;
                    EXPECT_TRUE(grid.cellX(p.x) == cx && grid.cellZ(p.z) == cz) << c.what << " sample " << index;
                    EXPECT_FALSE(margin) << c.what << " sample " << index;
                }
            }
        }
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 1), data.sampleCount()) << c.what;
        // Between two samples in the middle the clearance answers 1 m up, and not 5 m up.
        const size_t half = size_t(data.sampleCount() / 2);
        const Vector3 middle = lerp(data.trackSamples[half].position, data.trackSamples[half + 1].position, 0.5f);
        EXPECT_TRUE(collidesWithTrack(trackData(), middle + Vector3{0.0f, 1.0f, 0.0f})) << c.what;
        EXPECT_FALSE(collidesWithTrack(trackData(), middle + Vector3{0.0f, 5.0f, 0.0f})) << c.what;
        // Far outside the grid nothing collides.
        EXPECT_FALSE(collidesWithTrack(trackData(), middle + Vector3{1e6f, 1.0f, 0.0f})) << c.what;
    }
}

// A park twice as large has twice the track, so its generation may examine twice the sample
// clearances, no more: a grid that ends at a fixed extent heaps the samples beyond it into
// its border cells, where every probe scans long lists.
TEST_F(Collision, ACircuitScaledToTwoKilometresExaminesAtMostTwiceTheClearances) {
    int64_t examined[2] = {};
    double samples[2] = {};
    double footings[2] = {};
    for (const int scale : {1, 2}) {
        parkCircuit(float(scale)).loadInto(host);
        host.recording = false;
        generate(kBuildPreviewFinal, kStyleSimple);
        examined[scale - 1] = trackData().clearancesExamined;
        samples[scale - 1] = double(trackData().sampleCount());
        footings[scale - 1] = double(host.nodes.size());
    }
    // The same structure, twice as long: a footing per post, two posts every 6 samples.
    EXPECT_NEAR(samples[1] / samples[0], 2.0, 0.1);
    EXPECT_NEAR(footings[1] / samples[1], footings[0] / samples[0], 0.01);
    EXPECT_NEAR(footings[0] / samples[0], 2.0 / 6.0, 0.02);
    EXPECT_LE(double(examined[1]), 2.0 * double(examined[0])) << examined[0] << " " << examined[1];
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
    EXPECT_TRUE(collidesWithTrack(trackData(), {2010.0f, 10.85f, 0.0f}));
    EXPECT_FALSE(collidesWithTrack(trackData(), {2010.0f, 10.85f, 5.0f}));
}

} // namespace
} // namespace woodsupports::testing
