/*
 * Checks what a document's selection() answers: the single and first queries, what counts as
 * deletable, the runs of selected segments, and the numbered walk over pickable objects. The tests
 * set the selected flags directly on vertices, segments, scene objects and support parts and then
 * ask the queries, so the flags on the objects are the whole input. Documents come from
 * buildCircle or StockedTrack and are built new within the tests. The expected pick indices rest
 * on the number of parts StockedTrack adds, so a part added there shifts them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// A closed layout gets as many segments as vertices and an open one gets one fewer: 6 closed and 7
// open both give segments 0 to 5.
void buildCircle(TrackDocument& document, int vertices, bool closed) {
    buildTrackLayout(document, circleLayout(vertices, 30.0f, 2.0f), closed);
}

void selectSegments(TrackDocument& document, std::initializer_list<int> segments) {
    for (int i : segments) {
        document.spline().getSegment(i)->selected = true;
    }
}

// A circuit of six with two footers, two free nodes joined by a tube, a catwalk-free support
// set, rail connectors on segments 1 (two) and 4 (one), a tree and a scene object.
struct StockedTrack {
    // The free nodes must exist before the tube, which is given pointers to their nodes.
    StockedTrack() {
        buildCircle(document, 6, true);
        document.supports().addFundament(new FundamentSCon(0, Vector3(10.0f, 0.0f, 0.0f)));
        document.supports().addFundament(new FundamentSCon(0, Vector3(12.0f, 0.0f, 0.0f)));
        document.supports().addFreeNode(Vector3(5.0f, 5.0f, 5.0f), 0);
        document.supports().addFreeNode(Vector3(8.0f, 5.0f, 5.0f), 0);
        document.supports().addTube(0, freeNode(0), freeNode(1), false, 0, 0.0f, {});
        for (auto [segment, t] : {std::pair{1, 0.3f}, {1, 0.6f}, {4, 0.5f}}) {
            document.spline().getSegment(segment)->addRailConnector(createRailSCon(0, t));
        }
        document.scenery().addScenery(new SceneryObject(Vector3(1.0f, 0.0f, 1.0f), 1));
        document.scenery().addSceneObjectInstance(new SceneObjectInstance(Vector3(), "dummy", "rock", 1.0f, Vector3()));
    }
    // The address points into the connector itself, so it holds only while that connector lives.
    // The cast is unchecked and relies on freeNodes() holding FreeSCon objects.
    SNode* freeNode(int i) { return &static_cast<FreeSCon*>(document.supports().freeNodes().get(i))->node; }
    FreeSCon* freeConnector(int i) { return static_cast<FreeSCon*>(document.supports().freeNodes().get(i)); }

    TrackDocument document;
};

} // namespace

TEST(TrackDocumentSelection, SingleQueriesAnswerNullForSeveralAndFirstQueriesTheFirst) {
    StockedTrack track;
    TrackDocument& document = track.document;
    // 99 is a value no query here would answer, so a variable still holding it was not written.
    int index = 99;
    int several = 99;
    EXPECT_EQ(document.selection().getSelectedVertex(&index, &several), nullptr);
    EXPECT_EQ(several, 0);
    EXPECT_EQ(index, 99) << "none selected: the index is left";

    document.spline().getVertex(3)->selected = true;
    EXPECT_EQ(document.selection().getSelectedVertex(&index, &several), document.spline().getVertex(3));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(several, 0);
    // With a second vertex the answer is null again, and several is what tells "more than one" (1)
    // from "none" (0).
    document.spline().getVertex(5)->selected = true;
    EXPECT_EQ(document.selection().getSelectedVertex(&index, &several), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(several, 1);
    EXPECT_EQ(document.selection().getSelectedVertex(nullptr, nullptr), nullptr);

    // Vertices 3 and 5 are still selected here; the segment query must not count them.
    selectSegments(document, {2});
    EXPECT_EQ(document.selection().getSelectedSegment(&index, nullptr), document.spline().getSegment(2));
    EXPECT_EQ(index, 2);

    // Two footers show the two kinds of query side by side: the fundament query answers the first
    // one and reports the others through several, the single query answers null.
    document.supports().getFundament(0)->selected = true;
    document.supports().getFundament(1)->selected = true;
    EXPECT_EQ(document.selection().getSelectedFundament(&several), document.supports().getFundament(0));
    EXPECT_EQ(several, 1);
    EXPECT_EQ(document.selection().getSelectedFundament(nullptr), document.supports().getFundament(0));
    EXPECT_EQ(document.selection().getSingleSelectedSupport(&several), nullptr);
    EXPECT_EQ(several, 1);

    // With no tube selected the index, 2 until now, is set to -1. The vertex query at the top left
    // its index alone in the same situation.
    EXPECT_EQ(document.selection().getSelectedTube(&index, &several), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(several, 0);
}

TEST(TrackDocumentSelection, TheSingleSupportIsFoundInEveryList) {
    StockedTrack track;
    TrackDocument& document = track.document;
    // One part from each list that can hold a support: footers, free nodes, tubes and the rail
    // connectors kept by the segments.
    std::vector<PickObject*> parts = {document.supports().getFundament(1), track.freeConnector(0),
                                      document.supports().getTube(0),
                                      document.spline().getSegment(4)->getRailConnector(0)};
    // The flag is cleared at the end of each pass, otherwise the second pass would have two
    // supports selected and the query would answer null.
    for (PickObject* part : parts) {
        part->selected = true;
        int several = 99;
        Support* found = document.selection().getSingleSelectedSupport(&several);
        // Both sides are compared as PickObject pointers. A null answer stays null through the
        // cast and fails the comparison.
        EXPECT_EQ(dynamic_cast<PickObject*>(found), part) << part->getClassName();
        EXPECT_EQ(several, 0);
        part->selected = false;
    }
    // The connectors sit on different segments, so "first" means first in segment order: segment 1
    // before segment 4.
    document.spline().getSegment(1)->getRailConnector(1)->selected = true;
    document.spline().getSegment(4)->getRailConnector(0)->selected = true;
    int several = 0;
    EXPECT_EQ(document.selection().getSelectedRailSupport(&several),
              document.spline().getSegment(1)->getRailConnector(1));
    EXPECT_EQ(several, 1);
    int index = 0;
    // The two rail connectors are still selected, yet several drops from 1 to 0, because the tube
    // query counts tubes alone.
    document.supports().getTube(0)->selected = true;
    EXPECT_EQ(document.selection().getSelectedTube(&index, &several), document.supports().getTube(0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(several, 0);
}

TEST(TrackDocumentSelection, VerticesCountAsDeletableOnlyAboveTheMinimum) {
    struct Case {
        int vertices;
        bool closed;
        bool deletable;
    };
    // One vertex is selected in each case. A circuit of 4 or a lone vertex is at its minimum, so
    // nothing counts as deletable; with 5 or 2 one vertex can go.
    const Case cases[] = {{4, true, false}, {5, true, true}, {1, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        TrackDocument document;
        buildCircle(document, c.vertices, c.closed);
        EXPECT_FALSE(document.selection().hasSelection());
        document.spline().getVertex(0)->selected = true;
        EXPECT_EQ(document.selection().hasSelection(), c.deletable) << c.vertices << " " << c.closed;
    }
    StockedTrack track;
    // A scene object has no minimum number, so the only one in the document still counts.
    track.document.scenery().getSceneObjectInstance(0)->selected = true;
    EXPECT_TRUE(track.document.selection().hasSelection());
}

TEST(TrackDocumentSelection, ContiguityAndRunsFollowTheCircuit) {
    struct Case {
        const char* name;
        bool closed;
        std::vector<int> segments;
        std::vector<int> vertices;
        bool contiguous;
        // Starts and lengths are parallel lists: entry i of both describes run i.
        std::vector<int> starts, lengths;          // without vertices
        std::vector<int> vertexStarts, vertexLengths;  // with them
    };
    // With vertices included, a selected vertex brings in the segments on both sides: vertex 5 of
    // the circuit touches segments 4 and 5, giving start 4, length 2, and vertex 0 touches 5 and
    // 0, giving start 5, length 2. At the end of an open track there is one neighbour, so vertex 6
    // adds segment 5 to the run 3, 4. A fully selected circuit is one run of 6 from 0 but does not
    // count as contiguous.
    const Case cases[] = {
        {"through the closing segment", true, {4, 5, 0, 1}, {}, true, {4}, {4}, {4}, {4}},
        {"two runs", true, {1, 3}, {}, false, {1, 3}, {1, 1}, {1, 3}, {1, 1}},
        {"all", true, {0, 1, 2, 3, 4, 5}, {}, false, {0}, {6}, {0}, {6}},
        {"one in the middle", true, {2}, {}, true, {2}, {1}, {2}, {1}},
        {"last vertex of a circuit", true, {}, {5}, false, {}, {}, {4}, {2}},
        {"vertex 0 of a circuit", true, {}, {0}, false, {}, {}, {5}, {2}},
        {"open, two runs", false, {0, 2}, {}, false, {0, 2}, {1, 1}, {0, 2}, {1, 1}},
        {"open, ends", false, {3, 4}, {6}, true, {3}, {2}, {3}, {3}},
        {"open, first vertex", false, {}, {0}, false, {}, {}, {0}, {1}},
    };
    for (const Case& c : cases) {
        TrackDocument document;
        buildCircle(document, c.closed ? 6 : 7, c.closed);
        for (int i : c.segments) {
            document.spline().getSegment(i)->selected = true;
        }
        for (int i : c.vertices) {
            document.spline().getVertex(i)->selected = true;
        }
        EXPECT_EQ(document.selection().isSelectionContiguous(), c.contiguous) << c.name;
        // The lists start filled to show that getSelectedRuns replaces their contents. The second
        // call is handed the first call's results for the same reason.
        std::vector<int> starts = {42};
        std::vector<int> lengths = {42};
        document.selection().getSelectedRuns(false, starts, lengths);
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(lengths, c.lengths) << c.name;
        document.selection().getSelectedRuns(true, starts, lengths);
        EXPECT_EQ(starts, c.vertexStarts) << c.name;
        EXPECT_EQ(lengths, c.vertexLengths) << c.name;
    }
}

TEST(TrackDocumentSelection, ThePickOrderCoversEveryObjectOnceWithItsMaskRule) {
    StockedTrack track;
    TrackDocument& document = track.document;
    const int count = document.selection().getPickObjectCount();
    // 6 vertices, 2 footers, 2 free nodes, 3 connectors, 1 tree, 1 scene object, 6 segments, 1 tube.
    ASSERT_EQ(count, 22);
    // Null marks ranges whose class name is not compared.
    const char* expectedClass[] = {"BezrVertex", "FundamentSCon", nullptr, nullptr, "SceneryObject",
                                   "SceneObjectInstance", "TrackSegment", nullptr};
    // Exclusive ends, summed from the counts above: 6, 6 + 2 = 8, 8 + 2 = 10 and so on. The last
    // equals count, so the loop below cannot run past the array.
    const int rangeEnds[] = {6, 8, 10, 13, 14, 15, 21, 22};
    std::set<PickObject*> seen;
    int range = 0;
    for (int i = 0; i < count; ++i) {
        while (i >= rangeEnds[range]) {
            ++range;
        }
        bool visible = false;
        PickObject* object = document.selection().getPickObject(i, &visible, 2);
        ASSERT_NE(object, nullptr) << i;
        // The set refuses a pointer it already holds, so an object answered under two indices
        // fails here.
        EXPECT_TRUE(seen.insert(object).second) << i;
        if (expectedClass[range] != nullptr) {
            EXPECT_STREQ(object->getClassName(), expectedClass[range]) << i;
        }
        // Mask 2 shows vertices and segments only.
        EXPECT_EQ(visible, range == 0 || range == 6) << i;
        document.selection().getPickObject(i, &visible, 1);
        EXPECT_TRUE(visible) << i;
    }
    // Indices 10 to 12 are the rail connectors in segment order, two of segment 1 and then one of
    // segment 4. The visible pointer may be null.
    EXPECT_EQ(document.selection().getPickObject(10, nullptr, 4), document.spline().getSegment(1)->getRailConnector(0));
    EXPECT_EQ(document.selection().getPickObject(12, nullptr, 4), document.spline().getSegment(4)->getRailConnector(0));
    // Visible starts as true, so the false proves that it is written for an index out of range as
    // well.
    for (int outside : {-1, count, count + 100}) {
        bool visible = true;
        EXPECT_EQ(document.selection().getPickObject(outside, &visible, 1), nullptr) << outside;
        EXPECT_FALSE(visible) << outside;
    }
    // The order follows connectors added and removed since the last walk.
    document.spline().getSegment(0)->addRailConnector(createRailSCon(0, 0.5f));
    EXPECT_EQ(document.selection().getPickObjectCount(), 23);
    // The connector on segment 0 goes ahead of the older ones and moves them up by one, although
    // it was added last.
    EXPECT_EQ(document.selection().getPickObject(10, nullptr, 4), document.spline().getSegment(0)->getRailConnector(0));
    document.spline().getSegment(1)->removeRailConnector(0);
    // Index 10 is still segment 0's connector. Segment 1 has lost its first, so its former second
    // is now its connector 0 and stands at 11.
    EXPECT_EQ(document.selection().getPickObject(11, nullptr, 4), document.spline().getSegment(1)->getRailConnector(0));
    EXPECT_EQ(document.selection().getPickObjectCount(), 22);
}
