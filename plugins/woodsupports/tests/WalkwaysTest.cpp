// Handrails, catwalk planks and bent caps along small tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/Walkways.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

// Rolls are handed over in radians, so a case written as 6 degrees passes 6 * kDegree, about
// 0.1047.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

bool isHandrail(const SupportLink& link) {
    return link.tubeType == kHandrailType;
}
// A cap is recognised by its shape as well as its type: level to within 0.1 mm, unturned, and
// running from the left side (negative z) to the right. The kindB test stands before the reads of
// indexB, which is a place in the point list only when the link ends at a point. Tag 2 is the cap
// set at a vertex, as the cases on changing flags check.
bool isCap(const SupportLink& link) {
    return link.tubeType == kCapType && (link.tag == 6 || link.tag == 2) && link.kindB == kPointEnd &&
           std::fabs(supportOutput().points[size_t(link.indexA)].y - supportOutput().points[size_t(link.indexB)].y) <
               1e-4f &&
           link.angle == 0.0f && supportOutput().points[size_t(link.indexA)].z < 0.0f &&
           supportOutput().points[size_t(link.indexB)].z > 0.0f;
}
// Knee braces are the unflagged cap-type links that fall across the track.
bool isKneeBrace(const SupportLink& link) {
    // Tag 2 is shared with the caps at vertices, so the height difference between the ends tells
    // the two apart. The limits, 1e-4 for a cap and 1e-3 here, do not overlap, so no link counts
    // as both.
    const auto& p = supportOutput().points;
    return link.tubeType == kCapType && link.tag == 2 &&
           std::fabs(p[size_t(link.indexA)].y - p[size_t(link.indexB)].y) > 1e-3f;
}
// Handrail posts: member tag without flag, down from the rail.
bool isHandrailPost(const SupportLink& link) {
    return link.tubeType == kPostType && link.tag == 0;
}
int countLinks(const std::function<bool(const SupportLink&)>& is) {
    int count = 0;
    for (const SupportLink& link : supportOutput().links) {
        count += is(link) ? 1 : 0;
    }
    return count;
}
// The reference points into the shared output, so it must not be kept across another build. Like
// pointB, it takes the index as a place in the point list without looking at the link's kind.
const Vector3& pointA(const SupportLink& link) {
    return supportOutput().points[size_t(link.indexA)];
}
const Vector3& pointB(const SupportLink& link) {
    return supportOutput().points[size_t(link.indexB)];
}

// One row of the test table. The lambdas capture nothing: setUp gets the host as its argument, and
// check finds the results through supportOutput() and trackData().
struct WalkwayCase {
    const char* what;
    std::function<void(FakeHost&)> setUp;
    std::function<void()> check;
};

class Walkways : public PlugInTest {};

// Each row loads a track into the host, runs the walkway step and inspects the links, faces and
// cap indices it left. The tracks run along x with z across, right being positive, except for the
// closed circuit.
TEST_F(Walkways, SmallTracksGetTheirRailsPlanksAndCaps) {
    const WalkwayCase cases[] = {
        {"handrails stand 0.9 m above the outer point on level track",
         [](FakeHost& host) { straight(20.0f, 10.0f, 0.0f, 2).loadInto(host); },
         [] {
             // Without a minimum count the loop below would pass on an empty output. A failed
             // ASSERT leaves just this lambda, so the remaining rows still run.
             ASSERT_GT(countLinks(isHandrail), 4);
             for (const SupportLink& link : supportOutput().links) {
                 if (isHandrail(link)) {
                     for (const Vector3* end : {&pointA(link), &pointB(link)}) {
                         // The track lies at 10 m and its outer points at 9.85 m, which puts both
                         // ends of a rail link at 10.75 m. The absolute z covers the left rail at
                         // -1.5 and the right one at 1.5.
                         EXPECT_NEAR(end->y, 9.85f + 0.9f, 1e-4f);
                         EXPECT_NEAR(std::fabs(end->z), 1.5f, 1e-4f);
                     }
                 }
             }
         }},
        {"a side banked 55 degrees up is steep and has no planks; the other side has",
         [](FakeHost& host) {
             polyline({{0.0f, 10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}}, {55.0f * kDegree, 55.0f * kDegree}).loadInto(host);
         },
         [] {
             ASSERT_FALSE(supportOutput().faces.empty());
             for (const SupportFace& face : supportOutput().faces) {
                 for (const int32_t corner : face.corners) {
                     EXPECT_LT(supportOutput().points[size_t(corner)].z, 0.0f) << "a plank on the raised right side";
                 }
             }
         }},
        {"a bank of 6 degrees gets a knee brace under every cap",
         [](FakeHost& host) {
             polyline({{0.0f, 10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}}, {6.0f * kDegree, 6.0f * kDegree}).loadInto(host);
         },
         [] {
             EXPECT_GT(countLinks(isCap), 0);
             // Equal counts alone would also hold with no caps and no braces, which is why the
             // caps are checked to exist first.
             EXPECT_EQ(countLinks(isKneeBrace), countLinks(isCap));
             // Positive roll lowers the left side: the brace runs from under its rail over to
             // the raised right edge, 0.75 x roll below the cap.
             const float roll = 6.0f * kDegree;
             for (const SupportLink& link : supportOutput().links) {
                 if (isKneeBrace(link)) {
                     EXPECT_LT(pointA(link).z, 0.0f);
                     EXPECT_GT(pointB(link).z, 1.0f);
                     // With a roll of 0.1047 the raised edge is at 9.85 + 0.1309, and the brace
                     // ends 0.0785 lower, so the expected height is about 9.902 less kCapDrop.
                     EXPECT_NEAR(pointB(link).y, 9.85f + 1.25f * roll - kCapDrop - 0.75f * roll, 1e-4f);
                 }
             }
         }},
        {"a bank of 5 degrees gets none",
         [](FakeHost& host) {
             // The bank is kBankStep itself, not a value just below it, so this row pins the
             // boundary: a bank equal to the step gets no brace yet.
             polyline({{0.0f, 10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}}, {kBankStep, kBankStep}).loadInto(host);
         },
         [] {
             EXPECT_GT(countLinks(isCap), 0);
             EXPECT_EQ(countLinks(isKneeBrace), 0);
         }},
        {"a tunnel segment gets no rail, plank or cap",
         [](FakeHost& host) { withTunnel(30.0f, 10.0f, 3, 1, 1).loadInto(host); },
         [] {
             EXPECT_GT(countLinks(isCap), 2);
             for (const Vector3& point : supportOutput().points) {
                 // The tunnel is the middle one of three 10 m segments, x from 10 to 20. Half a
                 // metre is left out at either end because the neighbouring segments may still
                 // place points at the shared vertices.
                 EXPECT_FALSE(point.x > 10.5f && point.x < 19.5f) << point.x;
             }
         }},
        {"supports off: handrail posts reach down to the plank edge instead of caps",
         [](FakeHost& host) {
             SyntheticTrack track = straight(20.0f, 10.0f, 0.0f, 2);
             for (SegmentRecord& segment : track.segments) {
                 // The flags are replaced as a whole, and kEnableSupportsBit is the one left out
                 // on purpose. Rails and catwalks stay on, so posts are still needed to carry the
                 // rail.
                 segment.flags = individualFlags({kLeftHandrailsBit, kRightHandrailsBit, kLeftCatwalksBit,
                                                  kRightCatwalksBit, kCollisionDetectionBit});
             }
             track.loadInto(host);
         },
         [] {
             EXPECT_EQ(countLinks(isCap), 0);
             ASSERT_GT(countLinks(isHandrailPost), 4);
             for (const SupportLink& link : supportOutput().links) {
                 if (isHandrailPost(link)) {
                     // A post is linked from the rail downwards, so point A is the top at 10.75 m
                     // and point B the plank edge at 9.85 m.
                     EXPECT_NEAR(pointA(link).y, 9.85f + 0.9f, 1e-4f);
                     EXPECT_NEAR(pointB(link).y, 9.85f, 1e-4f);
                     EXPECT_NEAR(std::fabs(pointB(link).z), 1.5f, 1e-4f);
                 }
             }
             // A sample with a cap has an index above zero here, so zero and negative entries both
             // mean that no bent was built.
             for (const int32_t end : trackData().rightCapEnd) {
                 EXPECT_LE(end, 0);
             }
         }},
        {"handrails changing at a vertex put a cap there, where the old rail ends and the new one starts",
         [](FakeHost& host) {
             SyntheticTrack track = straight(30.0f, 10.0f, 0.0f, 3);
             // The middle segment, x from 10 to 20, loses its right handrail and keeps the left
             // one. The flags therefore differ at both inner vertices, which gives the two caps
             // expected below.
             track.segments[1].flags = individualFlags({kLeftHandrailsBit, kLeftCatwalksBit, kRightCatwalksBit,
                                                        kEnableSupportsBit, kCollisionDetectionBit});
             track.loadInto(host);
         },
         [] {
             int capsAtVertices = 0;
             for (const SupportLink& link : supportOutput().links) {
                 if (isCap(link) && link.tag == 2) {
                     EXPECT_TRUE(std::fabs(pointA(link).x - 10.0f) < 1e-4f || std::fabs(pointA(link).x - 20.0f) < 1e-4f)
                         << pointA(link).x;
                     ++capsAtVertices;
                 }
             }
             EXPECT_EQ(capsAtVertices, 2);
             bool oldRailEnds = false;
             bool newRailStarts = false;
             for (const SupportLink& link : supportOutput().links) {
                 // The left rail is skipped because it runs on through all three segments and
                 // would cross x = 15.
                 if (!isHandrail(link) || pointA(link).z < 0.0f) {
                     continue;
                 }
                 // A link may be stored in either direction along the track, so its ends are
                 // sorted by x before they are compared with the vertices.
                 const float from = std::min(pointA(link).x, pointB(link).x);
                 const float to = std::max(pointA(link).x, pointB(link).x);
                 EXPECT_FALSE(from < 15.0f && to > 15.0f) << "the right rail runs through the segment without it";
                 oldRailEnds = oldRailEnds || std::fabs(to - 10.0f) < 1e-4f;
                 newRailStarts = newRailStarts || std::fabs(from - 20.0f) < 1e-4f;
             }
             EXPECT_TRUE(oldRailEnds);
             EXPECT_TRUE(newRailStarts);
         }},
        {"only the support flags changing keeps the bents every 6 samples",
         [](FakeHost& host) {
             SyntheticTrack track = straight(30.0f, 10.0f, 0.0f, 3);
             // All four rail and catwalk bits stay set, so the vertices see a change in the
             // support bits alone and must not get a cap of their own.
             track.segments[1].flags =
                 individualFlags({kLeftHandrailsBit, kRightHandrailsBit, kLeftCatwalksBit, kRightCatwalksBit,
                                  kLeftWideSupportsBit, kRightWideSupportsBit, kCollisionDetectionBit});
             track.loadInto(host);
         },
         [] {
             const TrackData& data = trackData();
             int caps = 0;
             // The last sample is left out because it can carry a bent that does not fall on the
             // spacing, as the closed circuit below shows.
             for (int32_t i = 0; i + 1 < data.sampleCount(); ++i) {
                 if (data.rightCapEnd[size_t(i)] > 0) {
                     EXPECT_EQ(i % kBentSpacing, 0) << i;
                     ++caps;
                 }
             }
             EXPECT_GE(caps, 4);
             for (const SupportLink& link : supportOutput().links) {
                 EXPECT_FALSE(isCap(link) && link.tag == 2) << "a cap at a vertex";
             }
         }},
        {"a closed circuit builds a bent on its last sample and its rails reach the start",
         [](FakeHost& host) { circuit(20.0f, 10.0f, 8).loadInto(host); },
         [] {
             const TrackData& data = trackData();
             const int32_t last = data.sampleCount() - 1;
             EXPECT_GT(data.rightCapEnd[size_t(last)], 0);
             EXPECT_GT(data.leftCapEnd[size_t(last)], 0);
             // The rail's first and last points stand on the same spot, both linked.
             Vector3 start = data.trackSamples[0].rightOuter;
             start.y += kHandrailHeight;
             int atStart = 0;
             for (const SupportLink& link : supportOutput().links) {
                 if (isHandrail(link)) {
                     for (const Vector3* end : {&pointA(link), &pointB(link)}) {
                         // The expected total is 2: one end from the link that leaves the start
                         // and one from the link that arrives there. A rail that stopped short of
                         // the start would give 1.
                         atStart += (*end - start).length() < 1e-3f ? 1 : 0;
                     }
                 }
             }
             EXPECT_EQ(atStart, 2);
         }},
    };
    // The rows share one host and one plug-in output, so a row that expects no caps relies on this
    // pass having replaced the results of the row before. The order is fixed: the track must be in
    // the host before prepare() reads it, and buildWalkways() works on what prepare() left.
    for (const WalkwayCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(host);
        prepare(1);
        buildWalkways(testBuild());
        c.check();
    }
}

} // namespace
} // namespace woodsupports::testing
