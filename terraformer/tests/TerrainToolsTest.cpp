/*
 * Checks the terrain tools on a new terrain: a brush writes markers, and the height tools then
 * change points according to them. A primary is the point the brush was set on and the one that
 * raising, flattening or a waterway moves; smoothing changes the area square around it, and the
 * ring outside stays put. Marking comes before the height tools, while the track tools place
 * markers themselves. Markers, heights and settings live in the fixture, so a test clears or
 * resets them between its cases, and switches autoSmooth off where smoothing would disturb a
 * height it compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/platform/Random.h"
#include "terraformer/terrain/TerrainTools.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

class TerrainToolsTest : public TerraformerFixture {
protected:
    TerrainToolsTest() { newTerrain(model); }

    int32_t marker(int column, int row) const { return model.markers[model.indexOf(column, row)]; }
    // Returns a reference, so tests both read and set heights through it.
    float& height(int column, int row) { return model.points[model.indexOf(column, row)].y; }
    size_t countMarkers(int32_t value) const { return size_t(std::count(model.markers.begin(), model.markers.end(), value)); }
    void setAllHeights(float value) {
        for (Vector3& point : model.points) {
            point.y = value;
        }
    }

    TerrainModel model;
    TerrainToolSettings settings;
};

// With the default marker size of 5 the brush covers 11 x 11 points, and 121 less the primary
// leaves 120 area points. The ring is the border of the 13 x 13 square: 169 - 121 = 48.
TEST_F(TerrainToolsTest, TheBrushMarksASquareAndARingAndOverlapsKeepTheStrongerMarker) {
    markCellBrush(model, settings, 60, 60);
    EXPECT_EQ(countMarkers(kMarkerPrimary), 1u);
    EXPECT_EQ(countMarkers(kMarkerArea), 120u);
    EXPECT_EQ(countMarkers(kMarkerRing), 48u);

    // Two squares six points apart: each primary lies on the other's ring, and the strips where
    // one square's area meets the other's ring are area points in either order.
    for (bool reversed : {false, true}) {
        clearAllMarkers(model);
        const int first = reversed ? 66 : 60;
        const int second = reversed ? 60 : 66;
        markCellBrush(model, settings, first, 60);
        markCellBrush(model, settings, second, 60);
        EXPECT_EQ(marker(60, 60), kMarkerPrimary) << reversed;
        EXPECT_EQ(marker(66, 60), kMarkerPrimary) << "a primary inside the other square stays";
        // Row 54 is 6 rows from row 60, which puts it on both rings. (66, 58) is 6 columns from
        // the primary at 60 but in the same column as the one at 66; (60, 62) is the other way
        // round.
        EXPECT_EQ(marker(61, 54), kMarkerRing) << "the ring row of both squares";
        EXPECT_EQ(marker(66, 58), kMarkerArea) << "area of the second, ring of the first";
        EXPECT_EQ(marker(60, 62), kMarkerArea) << "area of the first, ring of the second";
        EXPECT_EQ(marker(72, 60), kMarkerRing);
    }
}

TEST_F(TerrainToolsTest, AreaAndRingMarkersFollowThePrimariesAfterUnmarkOrResize) {
    markCellBrush(model, settings, 10, 10);
    markCellBrush(model, settings, 30, 10);
    // (28, 10) is 2 columns from the removed primary and 18 from the one that stays, outside its
    // ring, so it goes back to none.
    unmarkCell(model, settings, 30, 10);
    EXPECT_EQ(marker(30, 10), kMarkerNone);
    EXPECT_EQ(marker(28, 10), kMarkerNone) << "what only the removed point made is gone";
    EXPECT_EQ(countMarkers(kMarkerArea), 120u);
    // The refresh rebuilds area and ring around the remaining primary with the new size: 3 x 3 - 1
    // = 8 area points and 5 x 5 - 3 x 3 = 16 ring points.
    settings.markerSize = 1;
    refreshMarkerBrush(model, settings);
    EXPECT_EQ(countMarkers(kMarkerArea), 8u);
    EXPECT_EQ(countMarkers(kMarkerRing), 16u);
    // Near the edge the brush skips what lies outside.
    clearAllMarkers(model);
    // Of the 5 x 5 points around the corner, 3 x 3 lie on the grid: 1 primary, 3 area and 5 ring
    // points.
    markCellBrush(model, settings, 0, 0);
    EXPECT_EQ(countMarkers(kMarkerArea) + countMarkers(kMarkerRing) + countMarkers(kMarkerPrimary), 9u);
    convertPrimaryMarkers(model);
    EXPECT_EQ(marker(0, 0), kMarkerArea);
    // Mark Area fills the rectangle around the primaries.
    clearAllMarkers(model);
    markCellBrush(model, settings, 20, 30);
    markCellBrush(model, settings, 25, 33);
    // The rectangle covers columns 20 to 25 and rows 30 to 33, 6 x 4 = 24 points. Its corner (20,
    // 33) was not set by either brush stroke, so it turns primary here.
    markArea(model, settings);
    EXPECT_EQ(countMarkers(kMarkerPrimary), 6u * 4u);
    EXPECT_EQ(marker(20, 33), kMarkerPrimary);
}

TEST_F(TerrainToolsTest, SmoothingReadsNeighboursThroughTheGridAndChangesOnlyAreaPoints) {
    settings.autoSmooth = false;
    markCellBrush(model, settings, 0, 64);
    // On flat ground at 0 the outside's 0 makes no difference, so another height here would mean
    // that a neighbour was read from the wrong place.
    smoothArea(model);
    EXPECT_TRUE(std::all_of(model.points.begin(), model.points.end(), [](const Vector3& p) { return p.y == 0.0f; }));

    setAllHeights(10.0f);
    // The weights sum to 14, so equal neighbours inside the grid leave a height as it is. A pass
    // has to work from the heights before it: (0, 63) drops to about 7.14, and updated in place it
    // would pull down (1, 64), which comes later in row order.
    smoothArea(model);
    // (0, 64) is primary, (1, 64) is an area point with neighbours inside only: stays 10.
    EXPECT_FLOAT_EQ(height(1, 64), 10.0f);
    EXPECT_EQ(height(0, 64), 10.0f) << "primary";
    EXPECT_EQ(height(6, 64), 10.0f) << "ring";
    // (0, 63) is an area point on the grid's edge: the three outside neighbours (1 + 2 + 1) read 0.
    EXPECT_FLOAT_EQ(height(0, 63), 10.0f * 10.0f / 14.0f);
    // Erosion takes the edge point further down, from about 7.14 to under 5, and still leaves the
    // primary beside it alone.
    erodeArea(model, 20);
    EXPECT_LT(height(0, 63), 5.0f);
    EXPECT_EQ(height(0, 64), 10.0f);
}

TEST_F(TerrainToolsTest, HeightToolsWorkOnPrimaryPointsWithinTheirLimits) {
    struct Case {
        const char* name;
        float start;
        std::function<void(TerrainModel&, TerrainToolSettings&)> tool;
        float expected;
    };
    // Unlimited, the first two cases would give 149 + 5 = 154 and -8 - 5 = -13; the limits hold
    // them at 150 and -10.
    const Case cases[] = {
        {"raise to the cap", 149.0f, [](TerrainModel& m, TerrainToolSettings& s) { raiseMarkedPoints(m, s, 5.0f); }, 150.0f},
        {"lower to the floor", -8.0f, [](TerrainModel& m, TerrainToolSettings& s) { raiseMarkedPoints(m, s, -5.0f); }, -10.0f},
        {"walkway", 30.0f, [](TerrainModel& m, TerrainToolSettings& s) { makeWalkway(m, s); }, 0.0f},
    };
    // The neighbour (41, 40) is an area point, and smoothing would be free to change it. With it
    // off, the check shows that the tool itself moves the primary alone.
    settings.autoSmooth = false;
    for (const Case& c : cases) {
        clearAllMarkers(model);
        setAllHeights(c.start);
        markCellBrush(model, settings, 40, 40);
        c.tool(model, settings);
        EXPECT_EQ(height(40, 40), c.expected) << c.name;
        EXPECT_EQ(height(41, 40), c.start) << c.name;
    }
    // Flatten takes the lowest primary height.
    clearAllMarkers(model);
    setAllHeights(0.0f);
    markCellBrush(model, settings, 40, 40);
    markCellBrush(model, settings, 42, 40);
    // Both heights are set after marking, so flatten has to find the lowest, 5, at the time it
    // runs.
    height(40, 40) = 5.0f;
    height(42, 40) = 9.0f;
    flattenArea(model, settings);
    EXPECT_EQ(height(42, 40), 5.0f);
}

TEST_F(TerrainToolsTest, FlattenWithoutPrimariesDoesNothingNotEvenSmoothing) {
    setAllHeights(10.0f);
    // Once converted, the primary is an area point and flatten has no height to take. autoSmooth
    // keeps its default here, and (0, 63) is the point to watch: a smoothing pass would lower it
    // to about 7.14.
    markCellBrush(model, settings, 0, 64);
    convertPrimaryMarkers(model);
    flattenArea(model, settings);
    EXPECT_EQ(height(0, 63), 10.0f);
}

TEST_F(TerrainToolsTest, ASeededWaterwayLiesOneToNineBelowTheWaterLevel) {
    settings.autoSmooth = false;
    settings.markerSize = 1;
    // The brushes overlap, but a primary is not replaced by a neighbour's area marker, so the 90
    // points of the row stay primary.
    for (int column = 10; column < 100; ++column) {
        markCellBrush(model, settings, column, 50);
    }
    // The depths are drawn at random, so the generator is seeded before each run that is compared.
    // With the water level at -1, one to nine below it gives -2 to -10.
    vx3d::seedRandom(1234);
    makeWaterwayFromSource(model, settings);
    std::vector<float> first;
    for (int column = 10; column < 100; ++column) {
        ASSERT_GE(height(column, 50), -10.0f);
        ASSERT_LE(height(column, 50), -2.0f);
        first.push_back(height(column, 50));
    }
    // A set drops repeats, so its size counts the different depths and rules out a channel of even
    // depth.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 5u);
    vx3d::seedRandom(1234);
    makeWaterwayFromSource(model, settings);
    EXPECT_EQ(height(33, 50), first[33 - 10]) << "the same seed draws the same waterway";
    makeWaterway(model, settings);
    EXPECT_LE(height(33, 50), -2.0f);
}

// A straight track along x at the given height, sampled as the track reader samples it.
TrackImage straightTrack(int32_t styleId, float fromX, float toX, float y, float z) {
    TrackImage track;
    track.styleId = styleId;
    // The vertices stay unset because their number is what counts here: the tools do nothing with
    // fewer than two, and the path itself comes from the samples.
    track.vertices.resize(2);
    track.segmentCount = 1;
    std::vector<Vector3> samples;
    // Both ends are included, which makes 101 samples. Over 200 units they lie 2 apart, closer
    // than the 8 units between grid points, so the path has no gaps.
    for (int i = 0; i <= 100; ++i) {
        samples.emplace_back(fromX + (toX - fromX) * float(i) / 100.0f, y, z);
    }
    track.segmentSamples.push_back(samples);
    return track;
}

TEST_F(TerrainToolsTest, CutTrackPathLowersTheGroundUnderTheTrackOnly) {
    setAllHeights(20.0f);
    const std::vector<Vector3> before = model.points;
    // Style 2 keeps 4 units under the samples and style 1 keeps 1, so a track at 10 gives 6 here
    // and 9 further down. The one at -30 would give -31 but stops at -0.9.
    cutTrackPath(model, settings, straightTrack(2, -100.0f, 100.0f, 10.0f, 0.0f));
    EXPECT_EQ(settings.markerSize, 5) << "the marker size comes back";
    // Under the inverted style's track: 4 below the samples.
    int column = 0;
    int row = 0;
    // z = 0 lies halfway between rows 63 and 64, so the row is looked up and not written out.
    nearestGridPoint(model, 0.0f, 0.0f, column, row);
    EXPECT_EQ(height(column, row), 6.0f);
    EXPECT_EQ(marker(column, row), kMarkerPrimary);
    for (size_t i = 0; i < model.points.size(); ++i) {
        ASSERT_LE(model.points[i].y, before[i].y) << "nothing is raised";
    }
    // Never under water level + 0.1; a plain style keeps 1 unit.
    setAllHeights(20.0f);
    cutTrackPath(model, settings, straightTrack(1, -100.0f, 100.0f, -30.0f, 0.0f));
    EXPECT_FLOAT_EQ(height(column, row), -0.9f);
    setAllHeights(20.0f);
    cutTrackPath(model, settings, straightTrack(1, -100.0f, 100.0f, 10.0f, 0.0f));
    EXPECT_FLOAT_EQ(height(column, row), 9.0f);

    // At the edge only the points inside are cut: samples beyond the last column.
    setAllHeights(20.0f);
    // Smoothing could change column 126 as well, so it is off. Column 127 lies at x = 508 and
    // these samples are nearest to column 128 or beyond; a cut reaching one column to each side
    // takes in 127 but not 126.
    settings.autoSmooth = false;
    cutTrackPath(model, settings, straightTrack(1, 513.0f, 520.0f, 10.0f, 0.0f));
    EXPECT_EQ(height(127, row), 9.0f);
    EXPECT_EQ(height(126, row), 20.0f);
    // A track of fewer than two vertices does nothing.
    TrackImage single = straightTrack(1, -100.0f, 100.0f, 0.0f, 0.0f);
    // The samples stay in place, so it is the vertex count alone that stops the tools.
    single.vertices.resize(1);
    setAllHeights(20.0f);
    cutTrackPath(model, settings, single);
    markTrackPath(model, settings, single);
    EXPECT_EQ(height(column, row), 20.0f);
}

TEST_F(TerrainToolsTest, MarkTrackPathMarksPrimariesAlongTheSamples) {
    settings.markerSize = 1;
    markCellBrush(model, settings, 5, 5);
    // The primaries reach one row to each side of the samples. With a marker size of 1 the area
    // then lies 2 rows out and the ring 3, and the heights stay at 0.
    markTrackPath(model, settings, straightTrack(1, -100.0f, 100.0f, 10.0f, 0.0f));
    EXPECT_EQ(marker(5, 5), kMarkerNone) << "earlier markers are cleared";
    int column = 0;
    int row = 0;
    nearestGridPoint(model, -100.0f, 0.0f, column, row);
    EXPECT_EQ(marker(column, row - 1), kMarkerPrimary);
    EXPECT_EQ(marker(column, row + 1), kMarkerPrimary);
    EXPECT_EQ(marker(column, row + 2), kMarkerArea);
    EXPECT_EQ(marker(column, row + 3), kMarkerRing);
    EXPECT_EQ(height(column, row), 0.0f);
}

} // namespace
} // namespace terraformer
