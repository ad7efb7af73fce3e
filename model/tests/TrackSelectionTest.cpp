/*
 * Checks that the selection presents the separate containers of a track as one numbered list of
 * pickable objects, and that it groups selected segments into runs. The parts are built without a
 * document, and the selection works on the same spline, supports and scenery that the tests
 * change. The first test compares the list with one rebuilt from the containers after each change.
 * The second sets selected flags directly on the parts and asks for the runs, the selected vertex
 * and whether anything counts as selected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/document/SceneryList.h"
#include "model/document/SupportSet.h"
#include "model/document/TrackSelection.h"
#include "model/document/TrackSpline.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/tests/support/StandaloneSpline.h"

using vx3d::Vector3;

namespace {

// The parts of a track without a document: a circuit of four, a footer, two free nodes with a
// tube, a connector on segment 2, a tree and a scene object.
struct Parts {
    // The build order matters: the spline needs its segments before segment 2 can take a
    // connector, and the free nodes must exist before the tube can join them.
    Parts() {
        fillStandaloneSpline(spline, {{0, 1, 0}, {20, 1, 0}, {20, 1, -20}, {0, 1, -20}}, true);
        supports.addFundament(new FundamentSCon(0, Vector3(10.0f, 0.0f, 0.0f)));
        supports.addFreeNode(Vector3(5.0f, 5.0f, 5.0f), 0);
        supports.addFreeNode(Vector3(8.0f, 5.0f, 5.0f), 0);
        supports.addTube(0, freeNode(0), freeNode(1), false, 0, 0.1f, {});
        spline.getSegment(2)->addRailConnector(new NormalRailSCon(0.5f));
        scenery.addScenery(new SceneryObject(Vector3(1.0f, 0.0f, 1.0f), 1));
        scenery.addSceneObjectInstance(new SceneObjectInstance(Vector3(), "dummy", "rock", 1.0f, Vector3()));
    }
    // The cast relies on the free node list holding FreeSCon objects. The returned pointer leads
    // into that object, so it is valid only as long as the free node itself.
    SNode* freeNode(int i) { return &static_cast<FreeSCon*>(supports.freeNodes().get(i))->node; }

    // Members are constructed in the order written and destroyed in reverse. The counter therefore
    // comes before the supports that take it, and the selection comes last because it is built
    // from the three containers above it.
    uint32_t pending = 0;
    TrackSpline spline;
    SupportSet supports{pending};
    SceneryList scenery;
    TrackSelection selection{spline, supports, scenery};
};

} // namespace

TEST(TrackSelection, ThePickOrderWalksEveryPartAndFollowsTheirChanges) {
    Parts parts;
    const TrackSelection& selection = parts.selection;
    auto expectOrder = [&](const std::vector<PickObject*>& order, const char* when) {
        // A failed assertion in a lambda leaves just the lambda, so the loop is skipped on a wrong
        // count but the test goes on to its next stage.
        ASSERT_EQ(selection.getPickObjectCount(), static_cast<int>(order.size())) << when;
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(selection.getPickObject(static_cast<int>(i), nullptr, 1), order[i]) << when << ", index " << i;
        }
        // Starts as true so that the false checked below proves the query wrote it. An index one
        // past the end must give null and report not visible.
        bool visible = true;
        EXPECT_EQ(selection.getPickObject(static_cast<int>(order.size()), &visible, 1), nullptr) << when;
        EXPECT_FALSE(visible) << when;
    };
    TrackSpline& spline = parts.spline;
    SupportSet& supports = parts.supports;
    // Rebuilds the expected list from the containers at each call, so it follows additions and
    // removals. As built it has 15 entries: 4 vertices, a footer, 2 free nodes, a connector, 2
    // scenery entries, 4 segments and a tube.
    auto order = [&] {
        std::vector<PickObject*> all;
        for (int i = 0; i < spline.getVertexCount(); ++i) all.push_back(spline.getVertex(i));
        for (int i = 0; i < supports.getFundamentCount(); ++i) all.push_back(supports.getFundament(i));
        for (int i = 0; i < supports.getFreeNodeCount(); ++i) {
            all.push_back(static_cast<FreeSCon*>(supports.freeNodes().get(i)));
        }
        for (int i = 0; i < spline.getSegmentCount(); ++i) {
            for (int j = 0; j < spline.getSegment(i)->getRailConnectorCount(); ++j) {
                all.push_back(spline.getSegment(i)->getRailConnector(j));
            }
        }
        all.push_back(parts.scenery.getScenery(0));
        all.push_back(parts.scenery.getSceneObjectInstance(0));
        for (int i = 0; i < spline.getSegmentCount(); ++i) all.push_back(spline.getSegment(i));
        for (int i = 0; i < supports.getTubeCount(); ++i) all.push_back(supports.getTube(i));
        for (int i = 0; i < supports.getCatwalkCount(); ++i) all.push_back(supports.getCatwalk(i));
        return all;
    };
    expectOrder(order(), "as built");
    // The connector index is kept between queries: it must see connectors and nodes come and go.
    spline.getSegment(0)->addRailConnector(new NormalRailSCon(0.25f));
    // Connectors are listed by segment and not by age: the new one on segment 0 takes index 7 and
    // pushes the one on segment 2 to index 8.
    expectOrder(order(), "after a connector was added to an earlier segment");
    supports.addCatwalk(parts.freeNode(0), parts.freeNode(1), &supports.getFundament(0)->node,
                        &spline.getSegment(2)->getRailConnector(0)->railNode, 0);
    expectOrder(order(), "after a catwalk was added");
    // The connector removed here carries one of the catwalk's four nodes. The expected list reads
    // the catwalk count afresh, so it follows whatever the support set holds afterwards.
    spline.getSegment(2)->removeRailConnector(0);
    expectOrder(order(), "after a connector went");
}

TEST(TrackSelection, SelectedRunsJoinThroughTheClosingSegmentOfACircuit) {
    Parts parts;
    parts.spline.getSegment(3)->selected = true;
    parts.spline.getSegment(0)->selected = true;
    std::vector<int> starts;
    std::vector<int> lengths;
    // Segments 3 and 0 touch where the circuit closes, so they form one run that starts at 3 and
    // is 2 long, not two runs of one.
    parts.selection.getSelectedRuns(false, starts, lengths);
    EXPECT_EQ(starts, std::vector<int>{3});
    EXPECT_EQ(lengths, std::vector<int>{2});
    EXPECT_TRUE(parts.selection.isSelectionContiguous());
    // A selected vertex adds the segments on both its sides: here the whole circuit.
    parts.spline.getVertex(2)->selected = true;
    // Passing true lets vertices count: vertex 2 brings in segments 1 and 2, which completes the
    // ring, and a full ring is reported from 0. The vectors still hold the earlier run, so the
    // call must replace their contents and not append.
    parts.selection.getSelectedRuns(true, starts, lengths);
    EXPECT_EQ(starts, std::vector<int>{0});
    EXPECT_EQ(lengths, std::vector<int>{4});
    EXPECT_EQ(parts.selection.getSelectedVertex(nullptr, nullptr), parts.spline.getVertex(2));
    // Four vertices on a circuit: none of them may be deleted, so no vertex counts as deletable.
    parts.spline.getSegment(3)->selected = false;
    parts.spline.getSegment(0)->selected = false;
    // Vertex 2 is still selected at this point, so the answer shows that a selected flag on a
    // vertex is not enough by itself.
    EXPECT_FALSE(parts.selection.hasSelection());
    parts.supports.getTube(0)->selected = true;
    EXPECT_TRUE(parts.selection.hasSelection());
}
