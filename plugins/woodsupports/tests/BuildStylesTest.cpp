// What the four build styles add outside the main posts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace woodsupports::testing {
namespace {

// Generates supports for a straight level track and reads back the footings, points and beams the
// fake host received, to check what each build style adds beside the main posts. The straight runs
// along x with its centre line at z = 0, so the sign of a z coordinate gives the side of the track
// and its size the distance from the middle. A test loads the track at a chosen height, generates
// with one style, then measures footing distances or picks beams by tube type and owner. The load
// has to come first, because generation reads whatever track the host holds.
class BuildStyles : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // The tests here look at the resulting structure and not at the list of host calls.
        host.recording = false;
    }
    // A straight along +x whose samples lie sampleHeight above flat ground.
    void loadStraightAt(float sampleHeight) { straight(30.0f, sampleHeight - kRailDrop, 0.0f, 2).loadInto(host); }
    // The distinct distances from the centre line of the footings on one side (z > 0 right).
    std::set<int> footingOffsets(bool right) const {
        std::set<int> offsets;
        for (const FakeHost::Node& node : host.nodes) {
            const float z = node.position[2];
            // A footing exactly on the centre line would count as left.
            if ((z > 0.0f) == right) {
                // Rounding to tenths of a metre lets footings of different bents fall together in
                // the set: 1.5 m becomes 15 whatever the float noise.
                offsets.insert(int(std::lround(std::fabs(z) * 10.0f)));
            }
        }
        return offsets;
    }
    Vector3 positionOf(int32_t kind, int32_t index) const { return linkEndPosition(host, kind, index); }
};

TEST_F(BuildStyles, SimpleIgnoresTheWideSupportsOptions) {
    loadStraightAt(20.0f);
    generate(kBuildPreviewFinal, kStyleSimple);
    const auto points = host.points;
    const auto beams = host.beams;
    // The first run used the settings as they stood; switching both sides off must leave the
    // second run's output identical.
    moduleState().settings.leftWideSupports = moduleState().settings.rightWideSupports = false;
    generate(kBuildPreviewFinal, kStyleSimple);
    EXPECT_EQ(host.points, points);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(host.beams.size(), beams.size());
    for (size_t i = 0; i < beams.size(); ++i) {
        EXPECT_EQ(std::memcmp(&host.beams[i], &beams[i], sizeof(FakeHost::Beam)), 0) << i;
    }
}

TEST_F(BuildStyles, SteepleStandsALegOnlyWhereItsFootReachesFourMetresOut) {
    struct Case {
        float outerHeight;
        bool leg;
    };
    // With 0.3 m per metre of height, 8.2 m puts the foot 2.46 + 1.5 = 3.96 m out and no leg
    // stands, while 8.4 m gives 4.02 m and one does.
    for (const Case c : {Case{8.2f, false}, Case{8.4f, true}, Case{20.0f, true}}) {
        loadStraightAt(c.outerHeight);
        generate(kBuildPreviewSimple, kStyleSteeple);
        EXPECT_EQ(structureFault(host), "") << c.outerHeight;
        for (const bool right : {true, false}) {
            const std::set<int> offsets = footingOffsets(right);
            // One distance is the main post's own; a leg adds a second.
            EXPECT_EQ(offsets.size(), c.leg ? 2u : 1u) << c.outerHeight;
            if (c.leg) {
                // The foot stands out 0.3 m per metre of height plus the unbanked width.
                EXPECT_EQ(*offsets.rbegin(), std::lround((c.outerHeight * kLegSlope + 1.5f) * 10.0f)) << c.outerHeight;
            }
        }
    }
}

TEST_F(BuildStyles, StepPostsPerSideFollowTheHeightAboveTheGround) {
    struct Case {
        int32_t style;
        float sampleHeight;
        size_t steps;
    };
    const Case cases[] = {
        {kStyleCathedral, 14.9f, 0}, {kStyleCathedral, 16.0f, 1}, {kStyleCathedral, 52.0f, 4},
        {kStyleChapel, 5.9f, 0},     {kStyleChapel, 7.0f, 1},     {kStyleChapel, 40.0f, 4},
    };
    for (const Case& c : cases) {
        loadStraightAt(c.sampleHeight);
        generate(kBuildPreviewSimple, c.style);
        EXPECT_EQ(structureFault(host), "") << c.style << " " << c.sampleHeight;
        for (const bool right : {true, false}) {
            // The main posts stand 1.5 m out, which is 15 in tenths; each step post adds its own
            // width to the set.
            std::set<int> expected = {15};
            for (size_t j = 0; j < c.steps; ++j) {
                expected.insert(int(kStepWidth[j] * 10.0f));
            }
            EXPECT_EQ(footingOffsets(right), expected) << c.style << " " << c.sampleHeight << " right " << right;
        }
    }
}

TEST_F(BuildStyles, ChapelSlopesFromTheMainPostsTopDownOverTheStepTops) {
    loadStraightAt(40.0f);
    generate(kBuildPreviewSimple, kStyleChapel);
    int slopes = 0;
    int fromMainPost = 0;
    for (const FakeHost::Beam& beam : host.beams) {
        // Tag 1 with the flag; the handrails that run on carry it too, as tube type 8.
        if (beam.owner != 5 || beam.tubeType != kPostType) {
            continue;
        }
        const Vector3 a = positionOf(beam.kind1, beam.index1);
        const Vector3 b = positionOf(beam.kind2, beam.index2);
        // A beam may be stored in either direction, so the end nearer the centre line is taken as
        // the inner one.
        const Vector3& inner = std::fabs(a.z) < std::fabs(b.z) ? a : b;
        const Vector3& outer = std::fabs(a.z) < std::fabs(b.z) ? b : a;
        EXPECT_GT(inner.y, outer.y);
        EXPECT_GT(a.z * b.z, 0.0f) << "a slope crosses the track";
        // Only the first slope of a chain starts at the main post, 1.5 m out, so this counts
        // chains.
        fromMainPost += std::fabs(std::fabs(inner.z) - 1.5f) < 1e-3f ? 1 : 0;
        ++slopes;
    }
    // Four per side and bent: main post to step 0, then step to step outwards.
    EXPECT_GT(slopes, 0);
    EXPECT_EQ(slopes, 4 * fromMainPost);
}

// Caps 10.65 m up share level 10 across the bent; Cathedral visits only every third level.
TEST_F(BuildStyles, CapEndsAtTenPointSixFiveGetACrossBeamExceptInCathedral) {
    loadStraightAt(10.85f);
    for (const int32_t style : {kStyleSimple, kStyleSteeple, kStyleCathedral, kStyleChapel}) {
        generate(kBuildPreviewSimple, style);
        int capBeams = 0;
        for (const FakeHost::Beam& beam : host.beams) {
            // Owner 4 is tag 0 with the flag set, and kind 2 means the second end is a point,
            // which leaves out beams that end on a footing.
            if (beam.tubeType != kBeamType || beam.owner != 4 || beam.kind2 != 2) {
                continue;
            }
            const Vector3 a = positionOf(beam.kind1, beam.index1);
            const Vector3 b = positionOf(beam.kind2, beam.index2);
            // Both ends must lie at cap height and on opposite sides, which makes the product of
            // their z values negative.
            capBeams += std::fabs(a.y - 10.65f) < 1e-4f && std::fabs(b.y - 10.65f) < 1e-4f && a.z * b.z < 0.0f ? 1 : 0;
        }
        if (style == kStyleCathedral) {
            EXPECT_EQ(capBeams, 0);
        } else {
            EXPECT_GT(capBeams, 3) << style;
        }
    }
}

} // namespace
} // namespace woodsupports::testing
