/*
 * Checks how computeTrackPieces turns a track into drawable pieces: where runs begin and end, how
 * many pieces a run gets, and which flags, colours and ring step a piece carries. The tests build
 * a small document from straight stretches or a circle, change its segments where a case needs it,
 * and only then compute the pieces, since these are read from the document as it stands at the
 * call. Segments that look alike merge into one run, the run is cut evenly, and the flag word of a
 * piece also describes what lies before and after it. Expected values are worked out by hand from
 * the lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/FakeTrackType.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/TrackPieces.h"

namespace {

using vx3d::Vector3;
namespace pf = piece_flags;

// One straight stretch of a test track: its length and the kind of its section.
struct Stretch {
    float length;
    // The case tables use 0 for plain track, 1 for a station, 2 for a lift, 3 for a transport and
    // 4 for a brake.
    int kind = 0;
    bool tunnel = false;
};

// Straight segments one after the other along -z; open unless closed is asked, in which case
// the track turns back on a wide loop (two extra plain segments) that joins the first vertex.
void buildStraights(TrackDocument& document, const std::vector<Stretch>& stretches) {
    std::vector<LayoutVertex> layout;
    float z = 0.0f;
    // Runs one past the last stretch, because n segments need n + 1 vertices. Stretches of 6 and
    // 12 m give vertices at z = 0, -6 and -18.
    for (size_t i = 0; i <= stretches.size(); ++i) {
        LayoutVertex v;
        v.position = Vector3(0.0f, 1.0f, z);
        v.direction = Vector3(0.0f, 0.0f, -1.0f);
        // The outer vertices have a stretch on one side only; the 1.0 stands in for the absent
        // one, so the index never leaves the vector.
        const float before = i > 0 ? stretches[i - 1].length : 1.0f;
        const float after = i < stretches.size() ? stretches[i].length : 1.0f;
        v.handleIn = before / 3.0f;
        v.handleOut = after / 3.0f;
        // A segment takes its kind and tunnel mark from the vertex it starts at, so the closing
        // vertex keeps its defaults. z moves on only after this vertex has taken its position.
        if (i < stretches.size()) {
            v.sectionKind = stretches[i].kind;
            v.tunnel = stretches[i].tunnel;
            z -= stretches[i].length;
        }
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

// Lengths are rounded to a thousandth so that they can be compared exactly with literals:
// 9.0000004 becomes 9.0, although the spline's distances carry float error.
std::vector<double> lengthsOf(const std::vector<TrackPiece>& pieces) {
    std::vector<double> lengths;
    for (const TrackPiece& piece : pieces) {
        lengths.push_back(std::round((piece.end - piece.start) * 1000.0) / 1000.0);
    }
    return lengths;
}

// A type that corrects every lift segment's variant to 2 (asked with the simulation's
// section, which all segments of a lift run share).
class LiftVariantType : public FakeTrackType {
public:
    // Segments of another kind keep their flags untouched, so a test can tell the corrected
    // variant from one set on the segment itself.
    uint32_t adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const override {
        return segment.getSectionKind() == kSectionLift ? withTrackVariant(flags, 2) : flags;
    }
};

TEST(TrackPieces, ClosedUniformCircuitIsOneRunWithItsOwnVariantOnBothSides) {
    TrackDocument document;
    buildTrackLayout(document, circleLayout(8, 20.0f, 2.0f), true);
    // A variant other than 0 is needed here: with 0, side bits that were never filled in would
    // look the same as correct ones.
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        document.spline().getSegment(i)->flags |= 0x4;  // variant 1 everywhere
    }
    FakeTrackType type;
    const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
    ASSERT_EQ(pieces.size(), 10u);  // 125.6 m / 12 = 10.46
    for (size_t i = 0; i < pieces.size(); ++i) {
        const uint32_t f = pieces[i].flags;
        SCOPED_TRACE(i);
        // A closed track has no outer ends, yet its single run still has a first and a last piece.
        // That run is its own neighbour on both sides, which is why the start and end variants
        // equal its own.
        EXPECT_EQ(f & (pf::kTrackStart | pf::kTrackEnd), 0u);
        EXPECT_EQ((f & pf::kRunFirst) != 0, i == 0);
        EXPECT_EQ((f & pf::kRunLast) != 0, i + 1 == pieces.size());
        EXPECT_EQ(pf::ownVariant(f), 1);
        EXPECT_EQ(pf::startVariant(f), 1);
        EXPECT_EQ(pf::endVariant(f), 1);
        // The run begins at segment 0, and its later pieces report that segment too, not the one
        // their own start falls in.
        EXPECT_EQ(pieces[i].firstSegment, 0);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(pieces[i].start, pieces[i - 1].end);
        }
    }
    EXPECT_DOUBLE_EQ(pieces.front().start, 0.0);
    EXPECT_DOUBLE_EQ(pieces.back().end, document.spline().getSegment(7)->endDistance);
}

TEST(TrackPieces, OpenTrackEndsAreMarkedOnTheOuterPiecesOnly) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        size_t pieces;
    };
    // The 5 m track gives a single piece that must carry both end marks. In the three-run case the
    // station's piece begins and ends a run but must carry neither.
    const Case cases[] = {
        {"one short segment", {{5.0f}}, 1},
        {"one long run", {{36.0f}}, 3},
        {"three runs", {{12.0f}, {12.0f, 1}, {12.0f}}, 3},
    };
    FakeTrackType type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackDocument document;
        buildStraights(document, c.stretches);
        const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
        ASSERT_EQ(pieces.size(), c.pieces);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ((pieces[i].flags & pf::kTrackStart) != 0, i == 0) << i;
            EXPECT_EQ((pieces[i].flags & pf::kTrackEnd) != 0, i + 1 == pieces.size()) << i;
        }
    }
}

TEST(TrackPieces, PieceCountsOfOddLengthsStayBetweenOneAndTheCap) {
    // The count is the length divided by 12, rounded, then held between 1 and 100000: 5.9 / 12 =
    // 0.49 rounds to 0 and is raised to 1, while 18 / 12 = 1.5 gives 2. Infinity gives 1 and not
    // the cap, so non-finite lengths are a case apart from merely huge ones.
    const struct {
        double length;
        int pieces;
    } cases[] = {
        {0.0, 1},      {5.9, 1},           {18.0, 2},         {-40.0, 1},       {125.6, 10},
        {NAN, 1},      {INFINITY, 1},      {-INFINITY, 1},    {1e300, 100000},
        // Rounds to 2^32 + 7, which an int cast would wrap to 7.
        {12.0 * (4294967296.0 + 7.0), 100000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countPieces(c.length), c.pieces) << c.length;
    }
}

TEST(TrackPieces, RunsAreCutIntoPiecesOfAboutTwelveMetres) {
    struct Case {
        float length;
        std::vector<double> lengths;
    };
    // Halves round up: 30 / 12 = 2.5 gives three pieces of 10 m, where rounding to even would give
    // two of 15 m. At 18 m the segments are 6 and 12 m long, so the cut at 9 m falls inside the
    // second one.
    const Case cases[] = {
        {6.0f, {6.0}}, {3.0f, {3.0}}, {18.0f, {9.0, 9.0}}, {30.0f, {10.0, 10.0, 10.0}}, {12.0f, {12.0}},
    };
    FakeTrackType type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TrackDocument document;
        // Two segments of one kind: the run spans both, so the cut does not follow segments.
        buildStraights(document, {{c.length / 3.0f}, {c.length * 2.0f / 3.0f}});
        const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
        EXPECT_EQ(lengthsOf(pieces), c.lengths);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ((pieces[i].flags & pf::kRunFirst) != 0, i == 0);
            EXPECT_EQ((pieces[i].flags & pf::kRunLast) != 0, i + 1 == pieces.size());
        }
        EXPECT_DOUBLE_EQ(pieces.back().end, document.spline().getSegment(1)->endDistance);
    }
}

TEST(TrackPieces, RunsFollowSectionKindsColoursAndFlagWords) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        int ownColourSegment;  // -1: none
        std::vector<int> runFirsts;
    };
    // Neighbouring stations, transports and brakes stay separate runs, while neighbouring lifts
    // join into one. In the tunnel case segments 1 and 2 share a run, hence 0, 1, 3; in the colour
    // case segments 2 and 3 join again once the document's colours return.
    const Case cases[] = {
        {"adjacent stations", {{6.0f, 1}, {6.0f, 1}}, -1, {0, 1}},
        {"adjacent transports", {{6.0f, 3}, {6.0f, 3}}, -1, {0, 1}},
        {"adjacent brakes", {{6.0f, 4}, {6.0f, 4}}, -1, {0, 1}},
        {"adjacent lifts", {{6.0f, 2}, {6.0f, 2}}, -1, {0}},
        {"track then lift", {{6.0f, 0}, {6.0f, 2}, {6.0f, 0}}, -1, {0, 1, 2}},
        {"tunnel starts a run", {{6.0f}, {6.0f, 0, true}, {6.0f, 0, true}, {6.0f}}, -1, {0, 1, 3}},
        {"own colours and back", {{6.0f}, {6.0f}, {6.0f}, {6.0f}}, 1, {0, 1, 2}},
    };
    FakeTrackType type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackDocument document;
        buildStraights(document, c.stretches);
        if (c.ownColourSegment >= 0) {
            TrackSegment* segment = document.spline().getSegment(c.ownColourSegment);
            segment->flags |= kSegmentIndividualColors;
            segment->mainRailColor = 0x112233;
            segment->runningRailColor = 0x445566;
            segment->crossTieColor = 0x778899;
        }
        // Only pieces that open a run are collected, so the list names the segment each run starts
        // at however many pieces the run is cut into.
        std::vector<int> firsts;
        for (const TrackPiece& piece : computeTrackPieces(document, type, false)) {
            if ((piece.flags & pf::kRunFirst) != 0) {
                firsts.push_back(piece.firstSegment);
            }
        }
        EXPECT_EQ(firsts, c.runFirsts);
    }
}

TEST(TrackPieces, PiecesCarryTheirRunsColours) {
    TrackDocument document;
    buildStraights(document, {{6.0f}, {6.0f}, {6.0f}});
    // The three colours differ from one another, so a mix-up between rails and ties would show.
    document.properties().setColor(kColorMainRail, 0xFF0000FF);
    document.properties().setColor(kColorRunningRails, 0xFF00FF00);
    document.properties().setColor(kColorCrossTies, 0xFFFF0000);
    TrackSegment* own = document.spline().getSegment(1);
    own->flags |= kSegmentIndividualColors;
    own->mainRailColor = 0x112233;
    own->runningRailColor = 0x445566;
    own->crossTieColor = 0x778899;
    FakeTrackType type;
    const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
    // Stops the test on a wrong count, before the indexing below could read past the end of the
    // vector.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].colours, (SegmentColours{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
    // Own colours arrive exactly as stored on the segment, with no top byte added, unlike the
    // document's colours, which were set with 0xFF there.
    EXPECT_EQ(pieces[1].colours, (SegmentColours{0x112233, 0x445566, 0x778899}));
    EXPECT_EQ(pieces[2].colours, pieces[0].colours);
}

TEST(TrackPieces, DeviceKindAndTunnelBitsOfTheRunAndItsNeighbours) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        int driveKind;  // of the transport sections; -1 leaves the default
        std::vector<uint32_t> expected;  // per run (one piece each), masked to the bits checked
    };
    // Covers bit 0 and bits 11 to 21. Run, track-end and variant bits are dropped, so the words
    // can be compared whole with the short lists below.
    const uint32_t mask = 0x3FF801u;  // tunnel, devices 11-19, station and transport
    // The piece before a device carries its "next" bit and the piece after it the "previous" bit.
    // Tunnel and transport bits stay on their own run: in the last case the piece before the
    // tunnel expects 0.
    const Case cases[] = {
        {"brake between track", {{6.0f}, {6.0f, 4}, {6.0f}}, -1, {pf::kNextBrake, pf::kBrake, pf::kPreviousBrake}},
        {"tyres between track",
         {{6.0f}, {6.0f, 3}, {6.0f}},
         0,
         {pf::kNextTyres, pf::kTyres | pf::kTransport, pf::kPreviousTyres}},
        {"linear motors in a tunnel",
         {{6.0f}, {6.0f, 3, true}, {6.0f}},
         1,
         {pf::kNextLinearMotors, pf::kLinearMotors | pf::kTransport | pf::kTunnel, pf::kPreviousLinearMotors}},
        {"plain track", {{6.0f}, {6.0f, 0, true}}, -1, {0u, pf::kTunnel}},
    };
    FakeTrackType type;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackDocument document;
        buildStraights(document, c.stretches);
        if (c.driveKind >= 0) {
            for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
                // The cast gives null for sections of other kinds, which are skipped. Drive kind 0
                // yields tyres and 1 linear motors, and it has to be set before the pieces are
                // computed.
                if (auto* transport = dynamic_cast<TransportSection*>(document.spline().getSegment(i)->getSection())) {
                    transport->setDriveParameters(3.0f, 1.0f, 1.0f, c.driveKind, false);
                }
            }
        }
        std::vector<uint32_t> words;
        for (const TrackPiece& piece : computeTrackPieces(document, type, false)) {
            words.push_back(piece.flags & mask);
        }
        EXPECT_EQ(words, c.expected);
    }
}

TEST(TrackPieces, StationRunIsMarkedAndBringsItsDevicesToTheNeighbours) {
    TrackDocument document;
    buildStraights(document, {{6.0f}, {6.0f, 1}, {6.0f}});
    FakeTrackType type;
    const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NE(pieces[1].flags & pf::kStation, 0u);
    EXPECT_EQ(pieces[0].flags & pf::kStation, 0u);
    // The station's own devices as its neighbours see them.
    EXPECT_EQ((pieces[1].flags & pf::kBrake) != 0, (pieces[0].flags & pf::kNextBrake) != 0);
    EXPECT_EQ((pieces[1].flags & pf::kBrake) != 0, (pieces[2].flags & pf::kPreviousBrake) != 0);
    EXPECT_EQ((pieces[1].flags & pf::kTyres) != 0, (pieces[2].flags & pf::kPreviousTyres) != 0);
}

TEST(TrackPieces, VariantBitsAreTheTypesCorrectionAndTheNeighboursSides) {
    TrackDocument document;
    // Track (variant 1), a lift run the type forces to variant 2, track (variant 0).
    buildStraights(document, {{12.0f}, {12.0f, 2}, {12.0f, 2}, {12.0f}});
    // 0x4 sets variant 1 on a word whose variant was 0.
    document.spline().getSegment(0)->flags |= 0x4;
    LiftVariantType type;
    const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
    ASSERT_EQ(pieces.size(), 4u);
    struct Expect {
        int start, own, end;
    };
    // The 24 m lift run is cut in two, and at that inner cut both sides show variant 2. An open
    // track end reads as 0 and not as the piece's own variant: the first piece has start 0
    // although its own is 1.
    const Expect expected[] = {{0, 1, 2}, {1, 2, 2}, {2, 2, 0}, {2, 0, 0}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pf::startVariant(pieces[i].flags), expected[i].start);
        EXPECT_EQ(pf::ownVariant(pieces[i].flags), expected[i].own);
        EXPECT_EQ(pf::endVariant(pieces[i].flags), expected[i].end);
    }
}

TEST(TrackPieces, RingStepSpansAStraightPieceAndShrinksOnATightCircle) {
    FakeTrackType type;
    TrackDocument straight;
    buildStraights(straight, {{10.0f}});
    // Leaves the last argument at its default, as this test reads ringStep; the tests above pass
    // false and do not look at it.
    const std::vector<TrackPiece> straightPieces = computeTrackPieces(straight, type);
    ASSERT_EQ(straightPieces.size(), 1u);
    // Nothing bends on a straight, so one step covers the whole 10 m piece.
    EXPECT_NEAR(straightPieces[0].ringStep, 10.0, 1e-3);

    TrackDocument circle;
    buildTrackLayout(circle, circleLayout(8, 5.0f, 2.0f), true);
    const std::vector<TrackPiece> circlePieces = computeTrackPieces(circle, type);
    // Without this check an empty result would skip the loop and pass.
    ASSERT_FALSE(circlePieces.empty());
    for (const TrackPiece& piece : circlePieces) {
        // 1.2 degrees of a 5 m circle is about 0.105 m: the search stays at its first step.
        EXPECT_GE(piece.ringStep, kMinRingStep);
        EXPECT_LT(piece.ringStep, 0.5);
        // The stored step must be exactly what the spline's search returns for the piece's own
        // range, which ties the pieces to the same minimum step and deviation limit.
        EXPECT_DOUBLE_EQ(piece.ringStep, circle.spline().findStepForDeviation(piece.start, piece.end, kMinRingStep,
                                                                              kRingDeviationLimit));
    }
}

TEST(TrackPieces, DegenerateDocumentsGiveNoOrEmptyPieces) {
    FakeTrackType type;
    TrackDocument empty;
    EXPECT_TRUE(computeTrackPieces(empty, type).empty());

    // A segment without a simulation section answers through its own section.
    TrackDocument document;
    buildStraights(document, {{6.0f}, {6.0f, 4}});
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        // Clearing this leaves only the segment's own section to ask. The brake must still be
        // found, both for its own piece and for the bit its neighbour takes from it.
        document.spline().getSegment(i)->effectiveSection = nullptr;
    }
    const std::vector<TrackPiece> pieces = computeTrackPieces(document, type, false);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NE(pieces[1].flags & pf::kBrake, 0u);
    EXPECT_NE(pieces[0].flags & pf::kNextBrake, 0u);
}

} // namespace
