/*
 * Builds small support graphs by hand and checks that nodes, the tubes and catwalks attached to
 * them, and the containers holding them stay consistent. A piece enters itself in its nodes'
 * subordinate lists when it is constructed; deleting a node then takes the listed pieces along,
 * and a footer's size follows from the tubes attached to it. Further tests cover tube radii read
 * from a global store, footers and rail connectors standing on terrain, listeners and preview
 * lines. Pieces made on the stack are declared after their nodes, so they are destroyed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportContainer.h"
#include "model/support/TubeTypes.h"
#include "model/terrain/TerrainMap.h"
#include "model/tests/RecordingLineSink.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

constexpr vx3d::ColorRGBA8 kWhite{255, 255, 255, 255};

// Three free nodes, a footer and the containers a document would own them in.
struct SupportGraph {
    // Members are destroyed in reverse order, so the free nodes go first, while the containers of
    // the tubes and catwalks attached to them still exist. Keep freeNodes last.
    SupportContainer tubes;
    SupportContainer catwalks;
    SupportContainer freeNodes;
    // The container takes the node over; the returned pointer is good until the node is removed.
    FreeSCon* addFree(const Vector3& at) {
        auto* node = new FreeSCon(at, 0);
        freeNodes.add(node);
        return node;
    }
};

// Compares addresses, so another piece between the same nodes does not count as listed.
bool lists(const SNode& node, const SSubordinate* piece) {
    for (const SSubordinate* s : node.subordinates) {
        if (s == piece) {
            return true;
        }
    }
    return false;
}

// A 2 x 2 grid whose points sit exactly under the corners of a 1.2 m footer at the origin.
TerrainMap makeCornerTerrain(float h00, float h10, float h11, float h01) {
    // The heights go around the square, (0,0), (1,0), (1,1), (0,1), and not row by row. Two points
    // 1.2 m apart and centred on the origin lie at -0.6 and 0.6 on both axes.
    TerrainMap map(2, 2, 1.2f, 1.2f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    map.cells[static_cast<size_t>(map.cellIndex(0, 0))].position.y = h00;
    map.cells[static_cast<size_t>(map.cellIndex(1, 0))].position.y = h10;
    map.cells[static_cast<size_t>(map.cellIndex(1, 1))].position.y = h11;
    map.cells[static_cast<size_t>(map.cellIndex(0, 1))].position.y = h01;
    // The heights were written straight into the cells, so the planes have to be worked out again
    // before the map is used.
    map.updatePlanes(-1, -1, -1, -1);
    return map;
}

} // namespace

TEST(SupportStructure, DeletingAFreeNodeDeletesItsThreeTubesAndCatwalkAndLeavesNothingDangling) {
    SupportGraph graph;
    FreeSCon* hub = graph.addFree(Vector3(0.0f, 5.0f, 0.0f));
    FreeSCon* a = graph.addFree(Vector3(1.0f, 5.0f, 0.0f));
    FreeSCon* b = graph.addFree(Vector3(1.0f, 5.0f, 1.0f));
    FreeSCon* c = graph.addFree(Vector3(0.0f, 5.0f, 1.0f));
    FreeSCon* d = graph.addFree(Vector3(5.0f, 5.0f, 5.0f));
    // The hub is the first end of two tubes, the second end of another and a middle corner of the
    // catwalk, so its deletion has to work whichever place it holds in a piece.
    graph.tubes.add(new STube(kTubeMedium, &hub->node, &a->node, 0, 0.0f, kWhite));
    graph.tubes.add(new STube(kTubeLarge, &b->node, &hub->node, 0, 0.0f, kWhite));
    graph.tubes.add(new STube(kTubeThin, &hub->node, &c->node, 0, 0.0f, kWhite));
    auto* survivor = new STube(kTubeThin, &a->node, &d->node, 0, 0.0f, kWhite);
    graph.tubes.add(survivor);
    graph.catwalks.add(new SCatwalk(&a->node, &hub->node, &c->node, &b->node, 0));
    // Three tubes and one catwalk; this shows that the constructors did the registering before the
    // deletion is tried.
    ASSERT_EQ(hub->node.subordinates.size(), 4u);

    graph.freeNodes.remove(hub);

    ASSERT_EQ(graph.tubes.getCount(), 1);
    EXPECT_EQ(graph.tubes.get(0), survivor);
    EXPECT_EQ(graph.catwalks.getCount(), 0);
    // Node a was listed with the hub's tube, the survivor and the catwalk, so three entries shrink
    // to one. Nodes b and c had two each and keep none.
    ASSERT_EQ(a->node.subordinates.size(), 1u);
    EXPECT_TRUE(lists(a->node, survivor));
    EXPECT_TRUE(b->node.subordinates.empty());
    EXPECT_TRUE(c->node.subordinates.empty());
}

TEST(SupportStructure, DeletingATubeDirectlyTakesItOutOfBothNodes) {
    SupportGraph graph;
    FreeSCon* a = graph.addFree(Vector3(0.0f, 1.0f, 0.0f));
    FreeSCon* b = graph.addFree(Vector3(0.0f, 2.0f, 0.0f));
    auto* tube = new STube(kTubeMedium, &a->node, &b->node, 0, 0.0f, kWhite);
    graph.tubes.add(tube);
    // The tube is deleted here, so the pointer must not be used afterwards; the checks look at the
    // nodes instead.
    graph.tubes.remove(tube);
    EXPECT_TRUE(a->node.subordinates.empty());
    EXPECT_TRUE(b->node.subordinates.empty());
}

TEST(SupportStructure, RepeatedOrMissingEndsAreRecognised) {
    SNode a(2);
    SNode b(2);
    EXPECT_FALSE(SSubordinate::hasRepeatedOrMissingNode({&a, &b}));
    EXPECT_TRUE(SSubordinate::hasRepeatedOrMissingNode({&a, &a}));
    EXPECT_TRUE(SSubordinate::hasRepeatedOrMissingNode({&a, nullptr}));
    SNode c(2);
    SNode d(2);
    EXPECT_FALSE(SSubordinate::hasRepeatedOrMissingNode({&a, &b, &c, &d}));
    // The repeated node sits first and last, so comparing neighbours alone would miss it.
    EXPECT_TRUE(SSubordinate::hasRepeatedOrMissingNode({&a, &b, &c, &a}));
}

TEST(SupportStructure, TubePickPointsSitAtTheMiddlesOfTenthMetrePieces) {
    SNode a(2);
    SNode b(2);
    a.position.set(0.0f, 0.0f, 0.0f);
    b.position.set(0.05f, 0.0f, 0.0f);
    STube shortTube(kTubeThin, &a, &b, 0, 0.0f, kWhite);
    // A tube of 0.05 m is shorter than one piece but still gets a pick point, at its middle: 0.05
    // / 2 = 0.025.
    ASSERT_EQ(shortTube.getPickPointCount(), 1);
    EXPECT_NEAR(shortTube.getPickPoint(0).x, 0.025f, 1e-6f);

    SNode c(2);
    c.position.set(0.0f, 1.0f, 0.0f);
    STube metre(kTubeThin, &a, &c, 0, 0.0f, kWhite);
    // One metre gives ten pieces of 0.1 m, with middles at 0.05, 0.15 and so on up to 0.95.
    ASSERT_EQ(metre.getPickPointCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(metre.getPickPoint(i).y, 0.05f + 0.1f * static_cast<float>(i), 1e-5f) << i;
    }
    EXPECT_EQ(metre.getPickKind(), PickObject::kPickKindTube);
}

TEST(SupportStructure, FooterSizeClassFollowsTheThickestTube) {
    struct Case {
        int tubeType;  // -1: nothing attached
        int sizeClass;
        float blockTop;
    };
    // A bare footer is class 0, and attaching anything, even a beam with radius 0, lifts it to at
    // least class 1. Class 4 is shared by the two thickest tubes, with the same block top of 0.5.
    const Case cases[] = {
        {-1, 0, 0.18f},
        {kTubeThin, 1, 0.2f},          // 0.13 is not above 0.19
        {kTubeMedium, 2, 0.24f},
        {kTubeLarge, 3, 0.3f},
        {kTubeXL, 4, 0.5f},
        {kTubeXXL, 4, 0.5f},
        {kBeamH, 1, 0.2f},             // beams count radius 0
        {kBeamWoodenSmall, 1, 0.2f},
    };
    for (const Case& c : cases) {
        FundamentSCon footer(0, Vector3(0.0f, 0.0f, 0.0f));
        SNode top(2);
        top.position.set(3.0f, 6.0f, 0.0f);
        // Declared after the footer and the top node so that it is destroyed before them, even
        // without the explicit reset at the end of the loop.
        std::unique_ptr<STube> tube;
        if (c.tubeType >= 0) {
            tube = std::make_unique<STube>(c.tubeType, &footer.node, &top, 0, 0.0f, kWhite);
        }
        // Constructing the tube was enough to change the footer; no container or update call is
        // involved.
        EXPECT_EQ(footer.node.getFooterSize(), c.sizeClass) << c.tubeType;
        EXPECT_NEAR(footer.node.getPosition().y, c.blockTop, 1e-6f) << c.tubeType;
        tube.reset();
    }
}

// The radius is not read directly but through the footer class it leads to: 0.13 gives class 1,
// 0.3 class 2 and 0.5 class 4. Values that are not a number, negative or not numeric must fall
// back to the built-in 0.13, so they end in class 1 like the case without a store.
TEST(SupportStructure, TubeRadiiComeFromTheGlobalStoreWhenItHoldsAUsableValue) {
    struct Case {
        const char* value;  // under "sim.supports.tube1.radius", the Thin Tube's key; null: no store
        int sizeClass;
    };
    const Case cases[] = {
        {nullptr, 1},  // 0.13 built in
        {"0.5", 4},
        {"0.3", 2},
        {"nan", 1},
        {"-1", 1},
        {"thick", 1},
    };
    for (const Case& c : cases) {
        Properties global;
        if (c.value != nullptr) {
            global.set("sim.supports.tube1.radius", c.value);
            catalogueServices().globalProperties = &global;
        }
        FundamentSCon footer(0, Vector3(0.0f, 0.0f, 0.0f));
        SNode top(2);
        top.position.set(3.0f, 6.0f, 0.0f);
        const STube tube(kTubeThin, &footer.node, &top, 0, 0.0f, kWhite);
        EXPECT_EQ(footer.node.getFooterSize(), c.sizeClass) << (c.value ? c.value : "no store");
        // A beam's radius stays 0 whatever the store holds for the tube.
        EXPECT_EQ(getTubeRadius(kBeamL), 0.0f);
        // The store is a local of this loop pass, so the shared pointer has to be cleared before
        // it goes out of scope, or later passes and tests would read a destroyed object. The
        // checks above are EXPECTs, which do not return early and skip this.
        catalogueServices().globalProperties = nullptr;
    }
}

TEST(SupportStructure, RailConnectorFootersStandOnTheDocumentsTerrain) {
    TrackDocument document;
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(document.addVertex(Vector3(0.0f, 9.0f, -10.0f * static_cast<float>(i)), kSectionTrack, false));
    }
    // Twenty points 25 m apart span 475 m, from -237.5 to 237.5, so the track at z -10 to -20 lies
    // well inside the grid.
    auto terrain = std::make_unique<TerrainMap>(20, 20, 25.0f, 25.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    terrain->setAllHeights(2.5f);
    terrain->updatePlanes(-1, -1, -1, -1);
    document.setTerrainMap(std::move(terrain));
    TrackSegment& segment = *document.spline().getSegment(0);
    // The terrain is already in the document here, so the footer must find the ground at 2.5 as
    // soon as the connector is added.
    segment.addRailConnector(createRailSCon(kRailSConSingle, 0.5f));
    const RailSCon& post = *segment.getRailConnector(0);
    EXPECT_NEAR(post.getFooter(0).position.y, 2.5f, 1e-5f);
    // Dragging slides it along the segment and keeps it on the ground.
    segment.getRailConnector(0)->moveBy(Vector3(0.0f, 0.0f, -3.0f), 0, 0.0f, 0.0f);
    EXPECT_NEAR(post.getFooter(0).position.y, 2.5f, 1e-5f);
    // Outside a document there is no terrain: flat ground at 0.
    TrackSegment loose(nullptr);
    loose.addRailConnector(createRailSCon(kRailSConSingle, 0.5f));
    EXPECT_EQ(loose.getRailConnector(0)->getFooter(0).position.y, 0.0f);
}

TEST(SupportStructure, FlatFooterTakesTubesAtGroundLevel) {
    FundamentSCon footer(1, Vector3(2.0f, 0.0f, 3.0f));
    // The flat kind adds no block height, whereas a bare footer of kind 0 would put the tube 0.18
    // higher.
    EXPECT_EQ(footer.node.getPosition(), Vector3(2.0f, 0.0f, 3.0f));
}

// The tube's direction at the footer decides: at 0 and 30 degrees from the vertical it is extended
// down into the block, at 60 it is capped with a joint instead. The limit lies somewhere between
// 30 and 60.
TEST(SupportStructure, SteepTubeRunsIntoABlockFooterAndAFlatterOneGetsAJoint) {
    struct Case {
        float angleFromVertical;  // degrees
        bool capEnd;
        bool extendEnd;
    };
    const Case cases[] = {{0.0f, false, true}, {30.0f, false, true}, {60.0f, true, false}};
    for (const Case& c : cases) {
        FundamentSCon footer(0, Vector3(0.0f, 0.0f, 0.0f));
        SNode top(2);
        const float radians = c.angleFromVertical * 0.017453292f;
        // Puts the top node 5 m from a point 0.18 above the footer. For 60 degrees that is x = 5 *
        // 0.866 = 4.33 and y = 0.18 + 2.5 = 2.68.
        top.position.set(5.0f * std::sin(radians), 0.18f + 5.0f * std::cos(radians), 0.0f);
        STube tube(kTubeThin, &top, &footer.node, 0, 0.0f, kWhite);  // the footer is node B
        // The outputs start as the opposite of what is expected, so a value that getPosition
        // leaves unwritten fails the test.
        bool capEnd = !c.capEnd;
        bool extendEnd = !c.extendEnd;
        Vector3 extension(9.0f, 9.0f, 9.0f);
        footer.node.getPosition(&tube, &capEnd, &extendEnd, &extension);
        EXPECT_EQ(capEnd, c.capEnd) << c.angleFromVertical;
        EXPECT_EQ(extendEnd, c.extendEnd) << c.angleFromVertical;
        // The extension is a unit vector straight down, or zero for a joint; the starting value of
        // 9s shows that the zero is really written.
        EXPECT_EQ(extension, c.extendEnd ? Vector3(0.0f, -1.0f, 0.0f) : Vector3()) << c.angleFromVertical;
        // A plain node always asks for a joint.
        top.getPosition(&tube, &capEnd, &extendEnd, &extension);
        EXPECT_TRUE(capEnd);
        EXPECT_FALSE(extendEnd);
    }
}

TEST(SupportStructure, PlaceOnTerrainStandsOnTheLowestCornerOrSinksIntoASlope) {
    struct Case {
        float corners[4];
        float height;
        float depth;
    };
    // Corners 0.04 or 0.05 apart count as level: the footer stands on the lowest one with no
    // depth. In the sloping case the top is at 1.45, just under the highest corner at 1.5, and the
    // depth of -0.45 reaches down to the lowest: 1.45 - 0.45 = 1.0.
    const Case cases[] = {
        {{1.0f, 1.02f, 1.04f, 1.03f}, 1.0f, 0.0f},
        {{1.0f, 1.5f, 1.5f, 1.0f}, 1.45f, -0.45f},
        {{2.0f, 2.0f, 2.0f, 2.05f}, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const TerrainMap map = makeCornerTerrain(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        FundamentSNode node(0, 0);
        node.placeOnTerrain(&map);
        EXPECT_NEAR(node.position.y, c.height, 1e-5f) << c.corners[1];
        EXPECT_NEAR(node.depth, c.depth, 1e-5f) << c.corners[1];
        // The same node is used again, so a missing terrain has to clear the earlier height and
        // depth and not merely leave them.
        node.placeOnTerrain(nullptr);
        EXPECT_EQ(node.position.y, 0.0f);
        EXPECT_EQ(node.depth, 0.0f);
    }
}

TEST(SupportStructure, ListenersAreKeptOnceAndRemovingAStrangerChangesNothing) {
    struct Counter : SupportListener {
        void supportChanged(Support*, int) override { ++calls; }
        int calls = 0;
    };
    SupportContainer container;
    Counter first;
    Counter second;
    Counter stranger;
    container.addListener(&first);
    container.addListener(&second);
    container.addListener(&first);
    container.removeListener(&stranger);
    // The null piece is passed on to the listeners, which this Counter ignores. The first one was
    // added twice but must be called once.
    container.notifyListeners(nullptr, 0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST(SupportStructure, RemoveWhereCollectsFirstSoPiecesDeletedOnTheWayAreNotFreedTwice) {
    SupportGraph graph;
    FreeSCon* a = graph.addFree(Vector3(0.0f, 1.0f, 0.0f));
    FreeSCon* b = graph.addFree(Vector3(0.0f, 2.0f, 0.0f));
    FreeSCon* c = graph.addFree(Vector3(0.0f, 3.0f, 0.0f));
    a->flags = -1;
    b->flags = -1;
    // This tube hangs on both nodes that are about to go, so it is deleted with whichever goes
    // first and must be off the other's list by then.
    graph.tubes.add(new STube(kTubeMedium, &a->node, &b->node, 0, 0.0f, kWhite));
    graph.tubes.add(new STube(kTubeMedium, &b->node, &c->node, 0, 0.0f, kWhite));
    // The predicate matches a and b. The tube b-c goes with b although c stays, which is why c
    // ends with an empty list.
    graph.freeNodes.removeWhere([](const Support& piece) { return piece.flags < 0; });
    ASSERT_EQ(graph.freeNodes.getCount(), 1);
    EXPECT_EQ(graph.freeNodes.get(0), c);
    EXPECT_EQ(graph.tubes.getCount(), 0);
    EXPECT_TRUE(c->node.subordinates.empty());
}

TEST(SupportStructure, TubePreviewLineColourComesFromTheTypeUnlessSelected) {
    FundamentSCon footer(0, Vector3(0.0f, 0.0f, 0.0f));
    SNode top(2);
    top.position.set(0.0f, 4.0f, 0.0f);
    STube tube(kBeamL, &footer.node, &top, 0, 0.0f, kWhite);
    // The sink gathers the lines of both calls, so entry 0 is the unselected tube and entry 1 the
    // selected one.
    RecordingLineSink sink;
    tube.drawLines(sink);
    tube.selected = true;
    tube.drawLines(sink);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_NEAR(sink.lines[0].from.y, 0.2f, 1e-6f);  // the block's top, class 1
    // Red and blue without green comes from the beam type; the white given to the constructor does
    // not show in the preview.
    EXPECT_EQ(sink.lines[0].color.red, 1.0f);
    EXPECT_EQ(sink.lines[0].color.green, 0.0f);
    EXPECT_EQ(sink.lines[0].color.blue, 1.0f);
    EXPECT_EQ(sink.lines[1].color.green, 1.0f);
}
