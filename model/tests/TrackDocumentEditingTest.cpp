/*
 * Checks that editing a track document (splitting, adding and deleting vertices, changing
 * sections, merging, opening and closing a circuit, deleting a selection) leaves spline, segments,
 * connectors and supports consistent. The helpers build a small straight or circular layout, the
 * test applies an edit through the document, and results are read back from its spline and
 * supports. Edits mostly just collect change bits, so tests call update before they read lengths
 * or distances. Segment i runs from vertex i to vertex i + 1, and a closed track has one more
 * segment that leads back to vertex 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/document/TrackLayout.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/STube.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// A straight open track along -z at height 5: vertex i at z = -30 i, handles 10 m each way,
// so every segment is symmetric about its middle.
void buildStraight(TrackDocument& document, int vertices) {
    // With two vertices the control points lie at z 0, -10, -20 and -30. They are evenly spaced,
    // so the curve parameter is proportional to distance and split results can be worked out by
    // hand.
    std::vector<LayoutVertex> layout;
    for (int i = 0; i < vertices; ++i) {
        LayoutVertex v;
        v.position = Vector3(0.0f, 5.0f, -30.0f * static_cast<float>(i));
        v.direction = Vector3(0.0f, 0.0f, -1.0f);
        v.handleIn = 10.0f;
        v.handleOut = 10.0f;
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

void buildCircle(TrackDocument& document, int vertices, bool closed) {
    buildTrackLayout(document, circleLayout(vertices, 30.0f, 2.0f), closed);
}

// A failed ASSERT in a helper returns from the helper alone; the calling test is marked as failed
// but runs on.
void addConnectors(TrackSegment& segment, std::initializer_list<float> positions) {
    for (float t : positions) {
        ASSERT_GE(segment.addRailConnector(createRailSCon(0, t)), 0);
    }
}

// Positions come back in the segment's own connector order, so comparing the vectors checks the
// order as well as the values.
std::vector<float> connectorPositions(const TrackSegment& segment) {
    std::vector<float> positions;
    for (int i = 0; i < segment.getRailConnectorCount(); ++i) {
        positions.push_back(segment.getRailConnector(i)->relativePosition);
    }
    return positions;
}

// Tests expect 1 from this after an edit: two marks or none would leave the start of the track
// ambiguous.
int firstMarks(const TrackDocument& document) {
    int marks = 0;
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        marks += document.spline().getVertex(i)->isFirst() ? 1 : 0;
    }
    return marks;
}

float distance(const Vector3& a, const Vector3& b) { return Vector3::difference(a, b).length(); }

// Compares each axis by itself, so a failure names the axis that is off. A tolerance of 0 demands
// equal values.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace

TEST(TrackDocumentEditing, SplittingAStraightSegmentHalvesItAndItsConnectors) {
    TrackDocument document;
    buildStraight(document, 2);
    // The cut falls at 0.5, so 0.25 becomes 0.25 * 2 = 0.5 of the first half and 0.75 becomes
    // (0.75 - 0.5) * 2 = 0.5 of the second.
    addConnectors(*document.spline().getSegment(0), {0.25f, 0.75f});
    // Set before the split so that the check below can show it being cleared. The split shortens
    // this vertex's outgoing handle from 10 m to 5 m.
    document.spline().getVertex(0)->setLockHandles(true);
    document.spline().getSegment(0)->flags = 0x00170021;
    ASSERT_TRUE(document.splitSegment(0));
    document.update(0xFFFFFFFFu);

    ASSERT_EQ(document.spline().getVertexCount(), 3);
    const BezrVertex& middle = *document.spline().getVertex(1);
    expectNear(middle.getPosition(), Vector3(0.0f, 5.0f, -15.0f), 1e-4f, "middle");
    // The split point's handles have to stay on the old line, or the two halves would bulge away
    // from the straight track.
    for (const Vector3& handle : {middle.getControlPoint1(), middle.getControlPoint2()}) {
        EXPECT_NEAR(handle.x, 0.0f, 1e-5f);
        EXPECT_NEAR(handle.y, 5.0f, 1e-5f);
    }
    EXPECT_TRUE(middle.hasContinuousRoll());
    EXPECT_FALSE(document.spline().getVertex(0)->hasLockedHandles());
    // The outer handles shrink to the first de Casteljau points.
    expectNear(document.spline().getVertex(0)->getControlPoint2(), Vector3(0.0f, 5.0f, -5.0f), 1e-4f, "handle A");
    expectNear(document.spline().getVertex(2)->getControlPoint1(), Vector3(0.0f, 5.0f, -25.0f), 1e-4f, "handle B");
    for (int i = 0; i < 2; ++i) {
        const TrackSegment& half = *document.spline().getSegment(i);
        ASSERT_EQ(half.getRailConnectorCount(), 1) << i;
        EXPECT_NEAR(half.getRailConnector(0)->relativePosition, 0.5f, 1e-4f) << i;
        // Both halves inherit the whole flag word, so the second half must not fall back to a new
        // segment's defaults.
        EXPECT_EQ(half.flags, 0x00170021) << i;
        EXPECT_NEAR(half.length, 15.0f, 1e-2f) << i;
    }
}

// A ride over pieces that Split up cut must be the ride over the piece: the pieces follow the
// same curve, so their lengths add up to its length and the heights their slopes climb add up
// to its climb, for a piece that turns and climbs in an S, cut once to three times as the
// editor cuts (the first half, then the half after it, then the first again).
TEST(TrackDocumentEditing, ThePiecesOfASplitAddUpToTheWholePieceInLengthAndClimb) {
    // Sums over count pieces starting at first. The climb is the integral of slope over distance:
    // a slope of 0.5 held for 10 m adds 5 m. Sums are kept in double because thousands of small
    // terms are added.
    const auto lengthAndClimb = [](const TrackDocument& document, int first, int count, double& length,
                                   double& climb) {
        length = 0.0;
        climb = 0.0;
        for (int i = first; i < first + count; ++i) {
            const TrackSegment& piece = *document.spline().getSegment(i);
            length += piece.length;
            constexpr int kSamples = 4000;
            for (int k = 0; k < kSamples; ++k) {
                vx3d::Matrix4 frame;
                float slope = 0.0f;
                float fraction = 0.0f;
                // Samples sit in the middle of their step, at 0.5, 1.5 and so on, so none falls
                // exactly on a joint between two pieces.
                piece.getFrameAtDistance((float(k) + 0.5f) * piece.length / kSamples, frame, slope, fraction);
                climb += double(slope) * piece.length / kSamples;
            }
        }
    };
    for (int splits = 1; splits <= 3; ++splits) {
        // A new track for each round, so one, two and three cuts all start from the same uncut
        // piece.
        TrackDocument document;
        track_builder::buildTrack(document, std::vector<int>(6, kSectionTrack), 24.0f, true, 0,
                                  {1.0f, 7.0f, 19.0f, 12.0f, 4.0f, 2.0f});
        double wholeLength = 0.0;
        double wholeClimb = 0.0;
        // Measured before the first cut: segment 1 runs from the vertex at height 7 to the one at
        // height 19.
        lengthAndClimb(document, 1, 1, wholeLength, wholeClimb);
        // Offsets from segment 1. The cuts hit segment 1, then 2, then 1 again, and every cut
        // pushes the later pieces up by one index, so after n cuts the old piece covers segments 1
        // to n + 1.
        const int order[] = {0, 1, 0};
        for (int k = 0; k < splits; ++k) {
            ASSERT_TRUE(document.splitSegment(1 + order[k]));
            document.update(kChangeTrack);
        }
        double length = 0.0;
        double climb = 0.0;
        lengthAndClimb(document, 1, splits + 1, length, climb);
        EXPECT_NEAR(length, wholeLength, 1e-4) << splits << " splits";
        EXPECT_NEAR(climb, wholeClimb, 1e-3) << splits << " splits";
        // The absolute check, 19 - 7 = 12, catches an error that the whole piece and its parts
        // would share.
        EXPECT_NEAR(climb, 12.0, 2e-3) << splits << " splits";
    }
}

TEST(TrackDocumentEditing, SplittingCarriesRollByTheRelativeRollAtEitherEnd) {
    struct Case {
        bool relativeA, relativeB;
        double expectedRoll;
        bool expectedRelative;
    };
    // The ends roll by 0.2 and 0.4. With neither end relative the new vertex gets the mean, (0.2 +
    // 0.4) / 2 = 0.3. A relative roll at either end gives 0.2 instead, and only one at the far end
    // passes its flag on to the new vertex.
    const Case cases[] = {{false, false, 0.3, false}, {true, false, 0.2, false}, {false, true, 0.2, true}};
    for (const Case& c : cases) {
        TrackDocument document;
        buildStraight(document, 3);
        document.spline().getVertex(1)->setRoll(0.2);
        document.spline().getVertex(2)->setRoll(0.4);
        document.spline().getVertex(1)->setRelativeRoll(c.relativeA);
        document.spline().getVertex(2)->setRelativeRoll(c.relativeB);
        ASSERT_TRUE(document.splitSegment(1));
        // Index 2 is now the new vertex; the one that held this index before the split has moved
        // to 3.
        EXPECT_NEAR(document.spline().getVertex(2)->getRoll(), c.expectedRoll, 1e-6) << c.relativeA << c.relativeB;
        EXPECT_EQ(document.spline().getVertex(2)->getRelativeRollFlag(), c.expectedRelative)
            << c.relativeA << c.relativeB;
    }
}

TEST(TrackDocumentEditing, DeletingVertexZeroOfACircuitKeepsTheClosingSegment) {
    TrackDocument document;
    buildCircle(document, 6, true);
    // Pointers are kept so that the test can tell the surviving objects from equal copies once the
    // indices have shifted.
    TrackSegment* closing = document.spline().getSegment(5);
    BezrVertex* second = document.spline().getVertex(1);
    // Deleting vertex 0 joins the closing segment and segment 0 into one. Halfway along the first
    // becomes 0.5 / 2 = 0.25 of the joined segment, halfway along the second 0.5 + 0.5 / 2 = 0.75.
    addConnectors(*closing, {0.5f});
    addConnectors(*document.spline().getSegment(0), {0.5f});
    ASSERT_TRUE(document.deleteVertex(0));
    document.update(0xFFFFFFFFu);

    ASSERT_EQ(document.spline().getVertexCount(), 5);
    EXPECT_TRUE(document.spline().isClosed());
    EXPECT_EQ(document.spline().getVertex(0), second);
    EXPECT_TRUE(second->isFirst());
    EXPECT_EQ(firstMarks(document), 1);
    // With five vertices left the closing segment is number 4, and it must be the same object as
    // before.
    ASSERT_EQ(document.spline().getSegment(4), closing);
    // Its own connector first, squeezed into the first half; segment 0's behind it.
    const std::vector<float> positions = connectorPositions(*closing);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions[0], 0.25f, 1e-3f);
    EXPECT_NEAR(positions[1], 0.75f, 1e-3f);
}

TEST(TrackDocumentEditing, DeletingTheLastVertexOfAnOpenTrackTakesItsSegmentAlone) {
    TrackDocument document;
    buildCircle(document, 4, false);
    // Segment 2 ends at the vertex to be deleted and takes its connector with it. The connector on
    // segment 1 must neither move nor be rescaled.
    addConnectors(*document.spline().getSegment(2), {0.5f});
    addConnectors(*document.spline().getSegment(1), {0.3f});
    const Vector3 handle1 = document.spline().getVertex(2)->getControlPoint1();
    const Vector3 handle2 = document.spline().getVertex(2)->getControlPoint2();
    ASSERT_TRUE(document.deleteVertex(3));
    ASSERT_EQ(document.spline().getVertexCount(), 3);
    ASSERT_EQ(document.spline().getSegmentCount(), 2);
    EXPECT_EQ(connectorPositions(*document.spline().getSegment(1)), std::vector<float>{0.3f});
    // No segments are joined at the end of an open track, so the handles of the new last vertex
    // have to stay exactly as they were.
    expectNear(document.spline().getVertex(2)->getControlPoint1(), handle1, 0.0f, "handle 1");
    expectNear(document.spline().getVertex(2)->getControlPoint2(), handle2, 0.0f, "handle 2");
}

TEST(TrackDocumentEditing, DeletingVerticesStopsAtTwoOpenAndFiveClosed) {
    struct Case {
        int vertices;
        bool closed;
        int index;
        bool deleted;
    };
    // An open track may shrink to one vertex and a circuit to four. The last two rows give indices
    // just outside a five-vertex circuit, -1 and 5, which are refused although the count would
    // allow a deletion.
    const Case cases[] = {
        {1, false, 0, false}, {2, false, 0, true}, {2, false, 1, true}, {4, true, 1, false},
        {5, true, 4, true},   {5, true, -1, false}, {5, true, 5, false},
    };
    for (const Case& c : cases) {
        TrackDocument document;
        buildCircle(document, c.vertices, c.closed);
        EXPECT_EQ(document.deleteVertex(c.index), c.deleted) << c.vertices << " " << c.closed << " " << c.index;
        EXPECT_EQ(document.spline().getVertexCount(), c.vertices - (c.deleted ? 1 : 0));
        // Holds for refused deletions and also when vertex 0 itself goes, where the mark has to
        // pass to its successor.
        EXPECT_EQ(firstMarks(document), 1);
        // Has no expectation of its own, but it must also get through a track that has shrunk to
        // one vertex and no segments.
        document.update(0xFFFFFFFFu);
    }
}

TEST(TrackDocumentEditing, RemovingTheFirstVertexClearsARelativeRollOnlyWhereItIsInEffect) {
    for (bool relative : {false, true}) {
        TrackDocument document;
        buildCircle(document, 4, false);
        // Vertex 1 becomes the first vertex, which has no predecessor to be relative to, so its
        // flag must be off afterwards whichever way it started.
        document.spline().getVertex(1)->setRelativeRoll(relative);
        document.spline().getVertex(2)->setRelativeRoll(true);
        ASSERT_TRUE(document.removeEndVertex(true));
        EXPECT_EQ(document.spline().getVertexCount(), 3);
        EXPECT_FALSE(document.spline().getVertex(0)->getRelativeRollFlag()) << relative;
        EXPECT_TRUE(document.spline().getVertex(0)->isFirst());
        EXPECT_TRUE(document.spline().getVertex(1)->getRelativeRollFlag()) << "others keep theirs";
        EXPECT_EQ(firstMarks(document), 1);
    }
    // A circuit has no end to take a vertex from, and a newly constructed document refuses as
    // well.
    TrackDocument closed;
    buildCircle(closed, 5, true);
    EXPECT_FALSE(closed.removeEndVertex(false));
    TrackDocument single;
    EXPECT_FALSE(single.removeEndVertex(true));
}

TEST(TrackDocumentEditing, ChangingASectionKeepsConnectorsButNotColoursOrFlags) {
    TrackDocument document;
    buildCircle(document, 4, false);
    TrackSegment& old = *document.spline().getSegment(1);
    addConnectors(old, {0.2f, 0.7f});
    // These values differ from what a new lift segment is expected to have, so the checks below
    // can tell a reset from a carry-over.
    old.flags = 0x01FF0031;  // plug-in bits 16-24 included
    old.mainRailColor = 0x112233;
    old.crossTieColor = 0x445566;
    ASSERT_TRUE(document.setSegmentSection(1, kSectionLift));
    document.update(0xFFFFFFFFu);

    // Segment 1 is fetched anew and the earlier reference is not used again, because the section
    // change may put another object in its place.
    const TrackSegment& lift = *document.spline().getSegment(1);
    EXPECT_EQ(lift.getSection()->getKind(), kSectionLift);
    EXPECT_EQ(lift.getSection()->document, &document);
    // The expected flags come from a newly created lift segment, so this check follows the
    // defaults if they change.
    EXPECT_EQ(lift.flags, document.createSegmentForSection(kSectionLift)->flags);
    EXPECT_EQ(lift.mainRailColor, -1);
    EXPECT_EQ(lift.crossTieColor, -1);
    EXPECT_EQ(connectorPositions(lift), (std::vector<float>{0.2f, 0.7f}));
    // Four open vertices make segments 0 to 2, so 3 lies just past the end and -1 just before the
    // start.
    EXPECT_FALSE(document.setSegmentSection(3, kSectionLift));
    EXPECT_FALSE(document.splitSegment(-1));
}

TEST(TrackDocumentEditing, ANewVertexOnItsNeighboursHandleIsNudgedOffIt) {
    TrackDocument document;
    LayoutVertex start;
    start.position = Vector3(0.0f, 5.0f, 0.0f);
    start.direction = Vector3(0.0f, 0.0f, -1.0f);
    start.handleOut = 11.0f;
    buildTrackLayout(document, {start}, false);
    // K = 0.3 C + 0.56 N relative to P: with N = (0.3 / 0.44) C the handle lands on N.
    const Vector3 n(0.0f, 5.0f, -11.0f * 0.3f / 0.44f);
    ASSERT_TRUE(document.addVertex(n, kSectionTrack, false));
    const BezrVertex& added = *document.spline().getVertex(1);
    // The two handles are moved 0.2 m apart from the vertex in opposite x directions. A handle of
    // zero length would give the curve no direction there.
    EXPECT_NEAR(added.getControlPoint1().x, n.x - 0.2f, 1e-3f);
    EXPECT_NEAR(added.getControlPoint2().x, n.x + 0.2f, 1e-3f);
    EXPECT_GT(distance(added.getControlPoint1(), added.getPosition()), 0.1f);
}

TEST(TrackDocumentEditing, NeighbourHandleFactorsStayWithinATenth_AndTen) {
    struct Case {
        const char* name;
        Vector3 previousPosition, previousHandle, nextHandle, nextPosition;
        float previousLength, nextLength;
    };
    // The removed vertex: handles at z -9 and -11 around z -10.
    const Case cases[] = {
        // All on one line: no angle to weigh, both handles double.
        {"straight", {0, 5, 0}, {0, 5, -1}, {0, 5, -19}, {0, 5, -20}, 2.0f, 2.0f},
        // A tiny gap to the previous handle, a long one to the next: kp = 1 + 1 / u is clamped.
        {"previous clamped", {-0.01f, 5, -8}, {-0.01f, 5, -9}, {-10, 5, -11}, {-10, 5, -12}, 10.0f, 1.0316f},
        {"next clamped", {-10, 5, -8}, {-10, 5, -9}, {-0.01f, 5, -11}, {-0.01f, 5, -12}, 1.0316f, 10.0f},
    };
    for (const Case& c : cases) {
        const Vector3& pp = c.previousPosition;
        // The outer handle is the inner one mirrored through the vertex: position z 0 and handle z
        // -1 give z 1. It keeps the vertex smooth and is not checked.
        const Vector3 p1 = Vector3::sum(pp, Vector3::difference(pp, c.previousHandle));
        BezrVertex previous(p1.x, p1.y, p1.z, pp.x, pp.y, pp.z, c.previousHandle.x, c.previousHandle.y,
                            c.previousHandle.z, 0.0);
        const BezrVertex removed(0, 5, -9, 0, 5, -10, 0, 5, -11, 0.0);
        const Vector3& np = c.nextPosition;
        const Vector3 n2 = Vector3::sum(np, Vector3::difference(np, c.nextHandle));
        BezrVertex next(c.nextHandle.x, c.nextHandle.y, c.nextHandle.z, np.x, np.y, np.z, n2.x, n2.y, n2.z, 0.0);
        TrackDocument document;
        // Changes previous and next in place. The vertices stand alone, so the document needs no
        // track for this call.
        document.adjustNeighbourHandles(previous, removed, next);
        EXPECT_NEAR(distance(previous.getControlPoint2(), previous.getPosition()), c.previousLength, 2e-3f) << c.name;
        EXPECT_NEAR(distance(next.getControlPoint1(), next.getPosition()), c.nextLength, 2e-3f) << c.name;
    }
}

TEST(TrackDocumentEditing, MergingACircuitReplacesTheTrackAndCopiesGroundSupports) {
    TrackDocument other;
    std::vector<LayoutVertex> layout = circleLayout(5, 25.0f, 3.0f);
    const int kinds[] = {kSectionStation, kSectionTrack, kSectionLift, kSectionTrack, kSectionBrake};
    // Each vertex gets its own kind and a roll from 0 to 0.4, so a vertex or section copied to the
    // wrong index shows up below.
    for (int i = 0; i < 5; ++i) {
        layout[static_cast<size_t>(i)].sectionKind = kinds[i];
        layout[static_cast<size_t>(i)].roll = 0.1 * i;
    }
    buildTrackLayout(other, layout, true);
    other.spline().getVertex(2)->setRelativeRoll(true);
    other.spline().getVertex(3)->setContinuousRoll(true);
    // The returned indices are what the freeNode lambda below looks up again to get at the nodes
    // the tubes are attached to.
    const int a = other.supports().addFreeNode(Vector3(10.0f, 8.0f, 10.0f), 0);
    const int b = other.supports().addFreeNode(Vector3(20.0f, 8.0f, 10.0f), 0);
    other.supports().addFundament(new FundamentSCon(0, Vector3(20.0f, 0.0f, 20.0f), false, 0.0f, false, 0.0f, 7));
    auto freeNode = [&](int i) { return &static_cast<FreeSCon*>(other.supports().freeNodes().get(i))->node; };
    // The two tubes differ in colour and in their ends, so the test can tell which one landed at
    // which index after the merge.
    other.supports().addTube(2, freeNode(a), freeNode(b), false, 0, 0.0f, {1, 2, 3, 255});
    other.supports().addTube(1, freeNode(b), &other.supports().getFundament(0)->node, false, 0, 0.0f, {4, 5, 6, 255});
    addConnectors(*other.spline().getSegment(0), {0.5f});
    // This tube ends on a rail connector, which belongs to the track and not to the ground
    // supports, so the merge is expected to leave it out.
    other.supports().addTube(0, freeNode(a), &other.spline().getSegment(0)->getRailConnector(0)->railNode, false, 0,
                             0.0f, {});
    other.update(0xFFFFFFFFu);

    TrackDocument document;
    buildCircle(document, 3, false);
    int notified = 0;
    // Counts the notifications that carry all change bits. The comparison yields 0 or 1, so a
    // partial change adds nothing.
    struct Counter : Observer {
        int& count;
        explicit Counter(int& count) : count(count) {}
        void onObservedChanged(ObservedObject&, uint32_t changes) override { count += changes == 0xFFFFFFFFu; }
    } counter(notified);
    document.addObserver(&counter);
    // The document starts as an open track of three vertices, so the closed circuit of five found
    // below shows that the old track was replaced and not extended.
    document.mergeTrack(false, false, other);
    // The counter is declared after the document and so destroyed before it; taking it off here
    // keeps the document from holding a pointer to a dead observer.
    document.removeObserver(&counter);

    EXPECT_EQ(notified, 1);
    // The merge issues its own update: one full notification has gone out and no bits are left for
    // the caller.
    EXPECT_EQ(document.getPendingChanges(), 0u);
    ASSERT_TRUE(document.spline().isClosed());
    ASSERT_EQ(document.spline().getVertexCount(), 5);
    ASSERT_EQ(document.spline().getSegmentCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(document.spline().getSegment(i)->getSection()->getKind(), kinds[i]) << i;
        expectNear(document.spline().getVertex(i)->getPosition(), other.spline().getVertex(i)->getPosition(), 1e-5f,
                   "position");
        expectNear(document.spline().getVertex(i)->getControlPoint2(), other.spline().getVertex(i)->getControlPoint2(),
                   1e-5f, "handle");
        EXPECT_NEAR(document.spline().getVertex(i)->getRoll(), other.spline().getVertex(i)->getRoll(), 1e-9) << i;
        EXPECT_EQ(document.spline().getVertex(i)->getRelativeRollFlag(), i == 2) << i;
        EXPECT_EQ(document.spline().getVertex(i)->hasContinuousRoll(), other.spline().getVertex(i)->hasContinuousRoll())
            << i;
    }
    EXPECT_EQ(firstMarks(document), 1);
    EXPECT_NEAR(document.spline().getTrackLength(), other.spline().getTrackLength(), 1e-2f);
    EXPECT_EQ(document.supports().getFreeNodeCount(), 2);
    ASSERT_EQ(document.supports().getFundamentCount(), 1);
    EXPECT_EQ(document.supports().getFundament(0)->flags, 7);
    // The tube to the rail connector stays behind, as do the connectors themselves.
    ASSERT_EQ(document.supports().getTubeCount(), 2);
    // The copied tube must end on this document's own fundament. A pointer into the other document
    // would dangle once that one is gone.
    EXPECT_EQ(document.supports().getTube(1)->getNodeB(), &document.supports().getFundament(0)->node);
    EXPECT_EQ(document.supports().getTube(0)->colour.r, 1);
    EXPECT_EQ(document.spline().getSegment(0)->getRailConnectorCount(), 0);
}

TEST(TrackDocumentEditing, ATerrainOnlyUpdateLeavesRollAndDistancesAlone) {
    TrackDocument document;
    buildCircle(document, 5, true);
    const float endBefore = document.spline().getSegment(1)->endDistance;
    document.spline().getVertex(2)->setRoll(1.0);  // re-samples, leaving the blended roll to the update
    // Vertex 2 ends segment 1, so moving it changes that segment's length and thereby the end
    // distance it should get at the next track update.
    document.spline().getVertex(2)->setPosition(Vector3(40.0f, 2.0f, 10.0f));
    const TrackSegment& segment = *document.spline().getSegment(1);
    // The middle node lies between a vertex without roll and one with roll 1.0, so a blended roll
    // there cannot be 0.
    const int middle = segment.getNodeCount() / 2;
    EXPECT_EQ(segment.nodes[static_cast<size_t>(middle)].roll, 0.0f);
    document.update(kChangeTerrain);
    EXPECT_EQ(segment.nodes[static_cast<size_t>(middle)].roll, 0.0f);
    // Compared exactly, because a terrain update must not recompute this value at all.
    EXPECT_EQ(segment.endDistance, endBefore);
    document.update(kChangeTrack);
    EXPECT_NE(segment.nodes[static_cast<size_t>(middle)].roll, 0.0f);
    EXPECT_NE(segment.endDistance, endBefore);
}

TEST(TrackDocumentEditing, ConnectingAndDisconnectingTheCircuit) {
    TrackDocument document;
    buildCircle(document, 4, false);
    // Both calls report whether they changed anything: opening an open track and closing a closed
    // one return false.
    EXPECT_FALSE(document.disconnectCircuit());
    ASSERT_TRUE(document.connectCircuit(kSectionLift));
    EXPECT_FALSE(document.connectCircuit(kSectionLift));
    EXPECT_TRUE(document.spline().isClosed());
    // Four vertices have three segments while open; closing adds segment 3, which gets the section
    // passed in, and opening takes it away again.
    ASSERT_EQ(document.spline().getSegmentCount(), 4);
    EXPECT_EQ(document.spline().getSegment(3)->getSection()->getKind(), kSectionLift);
    document.update(0xFFFFFFFFu);
    EXPECT_GT(document.spline().getSegment(3)->length, 1.0f);
    ASSERT_TRUE(document.disconnectCircuit());
    EXPECT_FALSE(document.spline().isClosed());
    EXPECT_EQ(document.spline().getSegmentCount(), 3);
    TrackDocument single;
    EXPECT_FALSE(single.connectCircuit(kSectionTrack));
}

TEST(TrackDocumentEditing, SetFirstVertexRotatesACircuitAndMarksOnlyTheVertex) {
    TrackDocument document;
    buildCircle(document, 5, true);
    BezrVertex* third = document.spline().getVertex(2);
    // The vertex had index 2 and now leads the track. The result expected here is 4, so it must
    // not be read as the vertex's old index.
    EXPECT_EQ(document.setFirstVertex(third), 4);
    EXPECT_EQ(document.spline().getVertex(0), third);
    EXPECT_EQ(firstMarks(document), 1);
    EXPECT_TRUE(third->isFirst());
    // A vertex that is not in the spline is refused with -1, and the existing first mark has to
    // survive the attempt.
    const BezrVertex stranger(0, 5, 1, 0, 5, 0, 0, 5, -1, 0.0);
    EXPECT_EQ(document.setFirstVertex(&stranger), -1);
    EXPECT_TRUE(third->isFirst());
}

TEST(TrackDocumentEditing, DeleteSelectionRemovesSelectedPartsAndVerticesDownToTheMinimum) {
    TrackDocument document;
    buildCircle(document, 5, true);
    const int keep = document.supports().addFreeNode(Vector3(5.0f, 5.0f, 5.0f), 0);
    const int drop = document.supports().addFreeNode(Vector3(8.0f, 5.0f, 5.0f), 0);
    auto node = [&](int i) { return &static_cast<FreeSCon*>(document.supports().freeNodes().get(i))->node; };
    document.supports().addTube(0, node(keep), node(drop), false, 0, 0.0f, {});
    // Just one end of the tube is selected. The tube cannot exist without both its nodes, so it
    // has to go as well.
    static_cast<FreeSCon*>(document.supports().freeNodes().get(drop))->selected = true;
    addConnectors(*document.spline().getSegment(2), {0.3f, 0.6f});
    document.spline().getSegment(2)->getRailConnector(0)->selected = true;
    // Both vertices are selected, but deleting both would leave the circuit with 5 - 2 = 3.
    for (int i : {1, 3}) {
        document.spline().getVertex(i)->selected = true;
    }
    document.deleteSelection();
    EXPECT_EQ(document.supports().getFreeNodeCount(), 1);
    EXPECT_EQ(document.supports().getTubeCount(), 0);  // went with its node
    // The deletion leaves its change bits pending; the update at the end of the test is the
    // caller's part.
    EXPECT_NE(document.getPendingChanges() & kChangeSupports, 0u);
    // Only one of the two vertices goes: a circuit keeps four.
    EXPECT_EQ(document.spline().getVertexCount(), 4);
    // Counted over all segments, because deleting a vertex joins two segments and shifts the
    // indices behind them. Of the two connectors, the unselected one must remain.
    int connectors = 0;
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        connectors += document.spline().getSegment(i)->getRailConnectorCount();
    }
    EXPECT_EQ(connectors, 1);
    document.update(0xFFFFFFFFu);
}

TEST(TrackDocumentEditing, RemovalsOutsideTheListsChangeNothing) {
    TrackDocument document;
    document.supports().addFreeNode(Vector3(5.0f, 5.0f, 5.0f), 0);
    // The batch is a temporary that is destroyed at the end of this statement, so the bits left by
    // addFreeNode are gone before the loop starts.
    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending
    // For the single free node, 1 is the first index past the end; the other lists hold nothing
    // that this test added.
    for (int index : {-1, 1, 1000}) {
        EXPECT_FALSE(document.scenery().removeScenery(index));
        EXPECT_FALSE(document.scenery().removeSceneObject(index));
        EXPECT_FALSE(document.supports().removeFundament(index));
        EXPECT_FALSE(document.supports().removeFreeNode(index));
        EXPECT_FALSE(document.supports().removeSupportTube(index));
    }
    EXPECT_EQ(document.getPendingChanges(), 0u);
    // The same call with a valid index succeeds and raises the supports bit alone, which shows
    // that the zero above was not due to bits never being set.
    EXPECT_TRUE(document.supports().removeFreeNode(0));
    EXPECT_EQ(document.getPendingChanges(), kChangeSupports);
}
