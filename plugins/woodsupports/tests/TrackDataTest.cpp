// Segment options, track samples and the points beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugins/woodsupports/SegmentFlags.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/TrackSampling.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

// Checks how a track loaded into the fake host becomes the data that generation works on: options
// per segment, samples along the track, and rail and outer points to either side. The fixture
// tests load a track, call prepare and read trackData(), so host flags and global settings must be
// in place before prepare runs. The plain tests call the width and side point functions directly
// with hand-worked numbers. Roll is in radians, and a positive roll raises the right side.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class TrackCollection : public PlugInTest {};

TEST_F(TrackCollection, SegmentOptionsComeFromTheIndividualBitsOrTheGlobalsAndDropForTunnelsAndStations) {
    straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
    PlugInSettings& globals = moduleState().settings;
    globals.leftHandrails = false;
    globals.rightWideSupports = false;
    // Segment 0 follows the globals; 1 has its own bits (left handrails, right wide supports,
    // collision off); 2 is a tunnel; 3 a station.
    host.segments[1].flags = (1u << kIndividualSettingsBit) | (1u << kLeftHandrailsBit) |
                             (1u << kRightWideSupportsBit) | (1u << kEnableSupportsBit);
    // This second track is never loaded; it only lends the flag word that marks its segment 2 as a
    // tunnel.
    const SyntheticTrack tunnel = withTunnel(40.0f, 10.0f, 4, 2, 1);
    host.segments[2].flags = tunnel.segments[2].flags;
    host.segments[3].sectionKind = VX_SECTION_STATION;
    prepare(0);
    const auto& options = trackData().segmentOptions;
    ASSERT_EQ(options.size(), 4u);

    EXPECT_FALSE(options[0].leftHandrails);
    EXPECT_TRUE(options[0].rightHandrails);
    // Only the two globals switched off above are missing here; the right handrails and collision
    // detection keep their defaults.
    EXPECT_FALSE(options[0].rightWideSupports);
    EXPECT_TRUE(options[0].collisionDetection);

    EXPECT_TRUE(options[1].leftHandrails);
    // The global right handrails are still on, so this shows that individual bits replace the
    // globals rather than add to them.
    EXPECT_FALSE(options[1].rightHandrails);
    EXPECT_FALSE(options[1].leftCatwalks);
    EXPECT_TRUE(options[1].rightWideSupports);
    EXPECT_TRUE(options[1].enableSupports);
    EXPECT_FALSE(options[1].collisionDetection);

    EXPECT_TRUE(options[2].inTunnel);
    EXPECT_FALSE(options[2].rightHandrails || options[2].leftCatwalks || options[2].rightCatwalks);
    EXPECT_TRUE(options[2].enableSupports);
    // The left side is asked because the right wide supports are already off globally and would
    // prove nothing about the tunnel.
    EXPECT_TRUE(options[2].leftWideSupports);

    EXPECT_EQ(options[3].sectionKind, VX_SECTION_STATION);
    EXPECT_FALSE(options[3].rightHandrails || options[3].leftCatwalks || options[3].rightCatwalks ||
                 options[3].leftWideSupports || options[3].enableSupports);
    // A station loses its supports but still counts as an obstacle for collision detection.
    EXPECT_TRUE(options[3].collisionDetection);
}

TEST_F(TrackCollection, SamplesLieHalfAMetreApartBelowTheSpline) {
    for (const int32_t quality : {0, 1}) {
        straight(10.0f, 10.0f).loadInto(host);
        prepare(quality);
        const auto& samples = trackData().trackSamples;
        // Ten metres at exactly 0.5 m would give about 20 intervals; 16 leaves room for the
        // overshoot of up to one step per interval.
        ASSERT_GE(samples.size(), 16u) << quality;
        // The sample step is a fraction of the segment, so on this 10 m segment it is multiplied
        // by 10 to give metres. A sample can lie up to one such step beyond the half metre.
        const float step = 10.0f * trackData().sampleStep;
        for (size_t i = 0; i < samples.size(); ++i) {
            // The samples lie 0.15 m below the spline, which runs at 10 m.
            EXPECT_NEAR(samples[i].position.y, 9.85f, 1e-5f);
            if (i > 0) {
                const float d = (samples[i].position - samples[i - 1].position).horizontalLength();
                EXPECT_GE(d, 0.5f - 1e-4f) << quality << " " << i;
                EXPECT_LE(d, 0.5f + step + 1e-4f) << quality << " " << i;
            }
        }
        EXPECT_EQ(samples.front().position.x, 0.0f);
        // An open track: the entry after the last segment names the last sample.
        EXPECT_EQ(trackData().firstSampleOfSegment.at(1), int32_t(samples.size()) - 1);
    }
}

TEST_F(TrackCollection, AVerticalClimbAddsNoSamples) {
    verticalClimb(10.0f).loadInto(host);
    prepare(0);
    for (const TrackSample& sample : trackData().trackSamples) {
        // Spacing is measured horizontally, so the climb, segment 1, never covers the half metre.
        // A sample at its foot is allowed, as it lies at 9.85 m.
        if (sample.index == 1) {
            EXPECT_LT(sample.position.y, 10.0f) << "a sample up the climb";
        }
    }
    // Each level part still has its samples.
    EXPECT_GE(trackData().sampleCount(), 16);
}

TEST_F(TrackCollection, ACircuitEndsWithACopyOfItsFirstSample) {
    circuit(20.0f, 10.0f, 8).loadInto(host);
    prepare(0);
    const auto& samples = trackData().trackSamples;
    ASSERT_GT(samples.size(), 200u);
    EXPECT_EQ(samples.back().position.x, samples.front().position.x);
    EXPECT_EQ(samples.back().position.z, samples.front().position.z);
    EXPECT_EQ(samples.back().leftOuter.x, samples.front().leftOuter.x);
    // The last sample heads for sample 1, as the first does.
    EXPECT_NEAR(samples.back().leftOuter.z, samples.front().leftOuter.z, 1e-5f);
}

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(TrackCollection, EverySyntheticTrackGivesFinitePointsEachListedOnceInTheGrid) {
    struct Case {
        const char* what;
        SyntheticTrack track;
    };
    const Case cases[] = {
        {"straight", straight(10.0f, 10.0f)},
        {"circuit", circuit(30.0f, 10.0f, 12)},
        {"banked helix", bankedHelix(15.0f, 8.0f, 2.0f, 55.0f * kDegree, 24)},
        {"figure eight", figureEight(40.0f, 12.0f, 16)},
        {"vertical climb", verticalClimb(10.0f)},
        {"station", withStation(40.0f, 5.0f, 4, 1, 2)},
        {"tunnel", withTunnel(40.0f, 5.0f, 4, 1, 2)},
    };
    for (const Case& c : cases) {
        for (const int32_t quality : {0, 1}) {
            c.track.loadInto(host);
            prepare(quality);
            const TrackData& data = trackData();
            ASSERT_GT(data.sampleCount(), 1) << c.what;
            // Counts how often the grid lists each sample; at() throws on an index outside the
            // samples instead of writing past the end.
            std::vector<int> listed(size_t(data.sampleCount()), 0);
            for (const int32_t index : data.grid.sampleIndices) {
                ++listed.at(size_t(index));
            }
            // A sample listed twice or not at all does not count as 1, so the total falls short of
            // the sample count in either case.
            EXPECT_EQ(std::count(listed.begin(), listed.end(), 1), data.sampleCount()) << c.what;
            for (const TrackSample& sample : data.trackSamples) {
                EXPECT_TRUE(finite(sample.position) && finite(sample.leftRail) && finite(sample.rightRail) &&
                            finite(sample.leftOuter) && finite(sample.rightOuter))
                    << c.what;
                // The cast turns a negative index into a huge number, so this one comparison
                // checks both ends of the range.
                EXPECT_LT(size_t(sample.index), data.segmentOptions.size()) << c.what;
            }
            EXPECT_EQ(data.vertexSamples.size(), c.track.vertices.size()) << c.what;
            EXPECT_EQ(data.leftSteep.size(), size_t(data.sampleCount())) << c.what;
        }
    }
    // The helix banks its right side up past 50 degrees all the way.
    bankedHelix(15.0f, 8.0f, 2.0f, 55.0f * kDegree, 24).loadInto(host);
    // The loop left the tunnel track in the host, so the helix has to be loaded and prepared again
    // before its marks are counted.
    prepare(0);
    EXPECT_EQ(std::count(trackData().rightSteep.begin(), trackData().rightSteep.end(), 1), trackData().sampleCount());
}

TEST(WidthIndex, TableAndWideningGiveTheOuterWidths) {
    struct Case {
        float raw;
        float width;
        bool steep;
    };
    // Indices past the table's ends are clamped: 45 gives the same 3.35 as 30. The steep mark
    // starts between 4 and 3. NAN takes the narrowest width without being steep, whereas -1e30
    // takes the same width and is steep.
    const Case cases[] = {
        {14, 1.5f, false}, {15, 1.45f, false}, {20, 2.0f, false}, {30, 3.35f, false}, {45, 3.35f, false},
        {4, 1.0f, false},  {3, 0.95f, true},   {-7, 0.8f, true},  {1e30f, 3.35f, false},
        {-1e30f, 0.8f, true}, {NAN, 0.8f, false}, {INFINITY, 3.35f, false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite answer, so the function must write the mark in both cases and
        // not merely set it when steep.
        bool steep = !c.steep;
        EXPECT_NEAR(widthOfIndex(sideWidthIndex(c.raw, &steep)), c.width, 1e-5f) << c.raw;
        EXPECT_EQ(steep, c.steep) << c.raw;
    }
}

TEST(WidthIndex, ABankOfMoreThanFiftyDegreesMarksTheRaisedSideSteep) {
    bool steep = false;
    sideWidthIndex(rawWidthIndex(50.1f * kDegree, Side::kRight), &steep);
    EXPECT_TRUE(steep);
    sideWidthIndex(rawWidthIndex(49.9f * kDegree, Side::kRight), &steep);
    EXPECT_FALSE(steep);
    sideWidthIndex(rawWidthIndex(-50.1f * kDegree, Side::kLeft), &steep);
    EXPECT_TRUE(steep);
    // The same roll that made the right side steep leaves the lowered left side unmarked.
    sideWidthIndex(rawWidthIndex(50.1f * kDegree, Side::kLeft), &steep);
    EXPECT_FALSE(steep);
}

TEST_F(TrackCollection, BankedSamplesMarkTheirRaisedSideSteep) {
    // A straight run along +x with a constant 55 degree roll, past the 50 degree limit, so the
    // first sample already shows the marks.
    curve([](float t) { return Vector3{40.0f * t, 10.0f, 0.0f}; }, 2, false, [](float) { return 55.0f * kDegree; })
        .loadInto(host);
    prepare(0);
    ASSERT_GT(trackData().sampleCount(), 0);
    EXPECT_EQ(trackData().rightSteep[0], 1);
    EXPECT_EQ(trackData().leftSteep[0], 0);
}

TEST(SidePoints, RollMovesTheRailsInwardAndTiltsThem) {
    const Vector3 centre{0.0f, 10.0f, 0.0f};
    const Vector3 ahead{1.0f, 10.0f, 0.0f}; // heading +x: left is -z
    TrackSample sample;
    sample.position = centre;
    sample.roll = 0.0f;
    const Vector3 left = outerPoint(sample, ahead, 1.5f, Side::kLeft);
    EXPECT_NEAR(left.x, 0.0f, 1e-5f);
    EXPECT_NEAR(left.z, -1.5f, 1e-5f);
    EXPECT_NEAR(left.y, 10.0f, 1e-5f);

    sample.roll = 0.3f;
    railPoints(sample, ahead, 0.8f);
    // The lowered rail moves 0.2 m inward and 0.3 m down, the raised one 0.075 m inward and 0.375
    // m up, so the two sides are not mirror images at one roll.
    EXPECT_NEAR(sample.leftRail.z, -0.6f, 1e-5f);
    EXPECT_NEAR(sample.leftRail.y, 9.7f, 1e-5f);
    EXPECT_NEAR(sample.rightRail.z, 0.725f, 1e-5f);
    EXPECT_NEAR(sample.rightRail.y, 10.375f, 1e-5f);

    sample.roll = -0.3f; // mirrored
    // Overwrites both rails of the same sample; with the sign of the roll changed, left and right
    // swap their offsets.
    railPoints(sample, ahead, 0.8f);
    EXPECT_NEAR(sample.leftRail.z, -0.725f, 1e-5f);
    EXPECT_NEAR(sample.leftRail.y, 10.375f, 1e-5f);
    EXPECT_NEAR(sample.rightRail.z, 0.6f, 1e-5f);
    EXPECT_NEAR(sample.rightRail.y, 9.7f, 1e-5f);

    // Heading +z: left is +x.
    sample.roll = 0.0f;
    const Vector3 turned = outerPoint(sample, Vector3{0.0f, 10.0f, 1.0f}, 1.5f, Side::kLeft);
    EXPECT_NEAR(turned.x, 1.5f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

TEST_F(TrackCollection, OuterPointsUseTheWidthTableAndTheStationWidth) {
    withStation(40.0f, 10.0f, 4, 2, 1).loadInto(host);
    prepare(0);
    for (const TrackSample& sample : trackData().trackSamples) {
        // The station covers segment 2 alone and widens its samples to 4 m; the level track
        // elsewhere gives 1.5 m.
        const float width = sample.index == 2 ? 4.0f : 1.5f;
        EXPECT_NEAR(sample.leftOuter.z, -width, 1e-4f) << sample.index;
        EXPECT_NEAR(sample.rightOuter.z, width, 1e-4f) << sample.index;
    }
    // One vertex sample per vertex, without the station width.
    const auto& vertices = trackData().vertexSamples;
    // Four segments of an open track have five vertices, 10 m apart.
    ASSERT_EQ(vertices.size(), 5u);
    for (size_t v = 0; v < vertices.size(); ++v) {
        EXPECT_NEAR(vertices[v].position.x, 10.0f * float(v), 1e-4f);
        EXPECT_NEAR(vertices[v].position.y, 9.85f, 1e-5f);
        // Holds for vertices 2 and 3 too, which bound the station segment.
        EXPECT_NEAR(vertices[v].leftOuter.z, -1.5f, 1e-4f) << v;
        EXPECT_NEAR(vertices[v].rightRail.z, 0.8f, 1e-4f) << v;
    }
}

} // namespace
} // namespace woodsupports::testing
