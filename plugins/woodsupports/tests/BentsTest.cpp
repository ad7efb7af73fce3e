// The bents every 6 samples: posts, levels, beams and braces, and what every style shares.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/woodsupports/BuildStyles.h"
#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/Walkways.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace woodsupports::testing {
namespace {

constexpr int32_t kStyles[] = {kStyleSimple, kStyleSteeple, kStyleCathedral, kStyleChapel};

int countLinks(int32_t tubeType, int32_t tag) {
    int count = 0;
    for (const SupportLink& link : supportOutput().links) {
        count += link.tubeType == tubeType && link.tag == tag ? 1 : 0;
    }
    return count;
}

class Bents : public PlugInTest {
protected:
    void walkwaysOff() {
        PlugInSettings& settings = moduleState().settings;
        settings.leftHandrails = settings.rightHandrails = false;
        settings.leftCatwalks = settings.rightCatwalks = false;
    }
    // The bent a member belongs to: the bent sample at its first end's x (track along +x).
    int32_t bentOf(const SupportLink& link) const {
        const float x = supportOutput().points[size_t(link.indexA)].x;
        const TrackData& data = trackData();
        for (int32_t s = 0; s < data.sampleCount(); s += kBentSpacing) {
            if (std::fabs(data.trackSamples[size_t(s)].position.x - x) < 1e-3f) {
                return s / kBentSpacing;
            }
        }
        return -1;
    }
};

// A cap is 4 points and 3 links (the cap and two short handrail posts); a main post 10 m up
// has levels at 3, 6 and 9 m (3 points, a footing, 4 links); each bent's levels add 3 cross
// beams and 6 braces, and from the second bent on 6 beams along the track.
TEST_F(Bents, ALevelStraightBuildsTheGoldenCounts) {
    walkwaysOff();
    straight(40.0f, 10.0f, 0.0f, 2).loadInto(host);
    prepare(1);
    buildWalkways(testBuild());
    generateSimple(testBuild());
    const TrackData& data = trackData();
    const int32_t bents = (data.sampleCount() + kBentSpacing - 1) / kBentSpacing;
    const int caps = countLinks(kCapType, 6);
    ASSERT_GE(bents, 10);
    EXPECT_GE(caps, bents);
    EXPECT_LE(caps, bents + 1); // the last step of an open track may add one
    const SupportOutput& output = supportOutput();
    EXPECT_EQ(output.points.size(), size_t(4 * caps + 6 * bents));
    EXPECT_EQ(output.nodes.size(), size_t(2 * bents));
    // The first bent: 10 points, 2 footings, 20 links (its cap's 3 among them); 26 from then on.
    EXPECT_EQ(output.links.size(), size_t(3 * (caps - bents) + 20 * bents + 6 * (bents - 1)));
    EXPECT_EQ(countLinks(kBraceType, 6) + countLinks(kBraceType, 7), 6 * bents);

    // The first right post: its levels at 3, 6 and 9 m under the cap end.
    const Vector3 capEnd = output.points[size_t(data.rightCapEnd[0])];
    EXPECT_NEAR(capEnd.y, 9.65f, 1e-4f);
    int levels = 0;
    for (const Vector3& point : output.points) {
        if (point.x == capEnd.x && point.z == capEnd.z && point.y < 9.0f + 1e-4f) {
            EXPECT_EQ(std::fmod(point.y, 3.0f), 0.0f) << point.y;
            ++levels;
        }
    }
    EXPECT_EQ(levels, 3);
    for (const SupportLink& link : output.links) {
        if (link.tubeType == kBraceType) {
            EXPECT_EQ(link.tag, 6 + bentOf(link) % 2);
        }
    }
}

TEST_F(Bents, ABentWithSupportsOffBuildsNothingButTheBraceTagsStillAlternate) {
    SyntheticTrack track = straight(36.0f, 10.0f, 0.0f, 3);
    track.segments[1].flags =
        individualFlags({kLeftHandrailsBit, kRightHandrailsBit, kLeftCatwalksBit, kRightCatwalksBit,
                         kLeftWideSupportsBit, kRightWideSupportsBit, kCollisionDetectionBit});
    track.loadInto(host);
    prepare(1);
    buildWalkways(testBuild());
    generateSimple(testBuild());
    for (const SupportNode& node : supportOutput().nodes) {
        EXPECT_FALSE(node.position.x > 12.5f && node.position.x < 23.5f) << node.position.x;
    }
    int before = 0;
    int after = 0;
    for (const SupportLink& link : supportOutput().links) {
        if (link.tubeType != kBraceType) {
            continue;
        }
        const int32_t bent = bentOf(link);
        ASSERT_GE(bent, 0);
        EXPECT_EQ(link.tag, 6 + bent % 2) << "bent " << bent;
        const float x = supportOutput().points[size_t(link.indexA)].x;
        before += x < 12.0f ? 1 : 0;
        after += x > 24.0f ? 1 : 0;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}

// Beyond the level table no post can stand; the walkways are built all the same.
TEST_F(Bents, ATrack350MetresUpGetsItsWalkwaysButNoPosts) {
    straight(30.0f, 350.0f, 0.0f, 2).loadInto(host);
    host.recording = false;
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal}) {
        for (const int32_t style : kStyles) {
            generate(mode, style);
            EXPECT_EQ(structureFault(host), "") << mode << " " << style;
            // No main post or leg; the step posts of Cathedral and Chapel stand on their own.
            for (const FakeHost::Node& node : host.nodes) {
                EXPECT_GT(std::fabs(node.position[2]), 5.0f) << mode << " " << style;
            }
            if (style == kStyleSimple || style == kStyleSteeple) {
                EXPECT_TRUE(host.nodes.empty()) << mode << " " << style;
            }
            int caps = 0;
            int rails = 0;
            for (const FakeHost::Beam& beam : host.beams) {
                caps += beam.tubeType == kCapType && beam.owner == 6 ? 1 : 0;
                rails += beam.tubeType == kHandrailType ? 1 : 0;
            }
            EXPECT_GT(caps, 4) << mode << " " << style;
            EXPECT_GT(rails, 4) << mode << " " << style;
            EXPECT_FALSE(host.faces.empty()) << mode << " " << style;
        }
    }
}

TEST_F(Bents, ALevelStraightIsMirrorSymmetricAboutItsCentreLine) {
    straight(30.0f, 20.0f, 0.0f, 2).loadInto(host);
    host.recording = false;
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal}) {
        for (const int32_t style : kStyles) {
            generate(mode, style);
            std::vector<Vector3> positions;
            for (const auto& point : host.points) {
                positions.push_back({point[0], point[1], point[2]});
            }
            for (const FakeHost::Node& node : host.nodes) {
                positions.push_back({node.position[0], node.position[1], node.position[2]});
            }
            ASSERT_GT(positions.size(), 50u);
            for (const Vector3& p : positions) {
                bool mirrored = false;
                for (const Vector3& q : positions) {
                    mirrored = mirrored || (Vector3{q.x, q.y, -q.z} - p).length() < 1e-4f;
                }
                EXPECT_TRUE(mirrored) << mode << " " << style << ": " << p.x << " " << p.y << " " << p.z;
            }
        }
    }
}

} // namespace
} // namespace woodsupports::testing
