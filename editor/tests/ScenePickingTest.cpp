/*
 * Checks how hit records are turned into one picked object, and how a scene finds, deselects and
 * snaps by world position. The first half builds selection buffers by hand and passes them to the
 * static evaluateHits with a table of pick names, so depths, names and record lengths can be set
 * exactly, without drawing anything. The second half builds a small track in a real scene and
 * queries its picker and selection drag directly. Each query reports through two channels, the
 * returned object and the point index written to a reference, so the tests preset that index to
 * see whether it was written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/views/EditorView.h"
#include "engine/render/RecordingBackend.h"
#include "model/document/TrackLayout.h"
#include "model/pick/PickObject.h"
#include "model/pick/PickProjector.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

// A pickable of a chosen pick kind with one point.
class Pickable : public PickObject {
public:
    explicit Pickable(int kind) : kind(kind) {}
    int getPickPointCount() const override { return 1; }
    vx3d::Vector3 getPickPoint(int) const override { return {}; }
    int getPickKind() const override { return kind; }
    int kind;
};

// One hit record one name deep: count, minimum and maximum depth, name.
void addHit(std::vector<uint32_t>& buffer, double depth, uint32_t name) {
    // Depth is a fraction of the full 32-bit range, so 0.5 is stored as 2147483648. It must stay
    // below 1.0: 1.0 would give 4294967296, which does not fit in uint32_t.
    const auto stored = static_cast<uint32_t>(depth * 4294967296.0);
    buffer.insert(buffer.end(), {1u, stored, stored, name});
}

struct HitsFixture : ::testing::Test {
    // The hit count is passed apart from the buffer's size, so that a test can claim more records
    // than the buffer holds.
    PickObject* evaluate(const std::vector<uint32_t>& buffer, int hits, int& point, bool markAll = false) {
        return ScenePicker::evaluateHits(hits, buffer.data(), buffer.size(), table, point, markAll, depth);
    }

    Pickable tube{PickObject::kPickKindTube};
    Pickable vertex{PickObject::kPickKindVertex};
    Pickable other{PickObject::kPickKindObject};
    // Names 1, 2, 3.
    std::vector<PickName> table{{&tube, -1}, {&vertex, 2}, {&other, 0}};
    PickDepth depth;
};

// A vertex at the origin with one handle, seen from the front (the viewer on +z).
class HandledVertex : public PickObject {
public:
    int getPickPointCount() const override { return 2; }
    // Index 0 is the vertex itself at the origin and any other index gives the handle. The tests
    // move the handle between cases, and the table, which holds only a pointer, sees the new
    // place.
    vx3d::Vector3 getPickPoint(int index) const override { return index == 0 ? vx3d::Vector3{} : handle; }
    int getPickKind() const override { return kPickKindVertex; }
    vx3d::Vector3 handle;
};

} // namespace

TEST_F(HitsFixture, AHigherPriorityWinsOverANearerHitAndANearerOneWinsWhenListedLater) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, uint32_t>> hits;
        PickObject* expected;
        int point;
    };
    // Names count from 1, so name n stands for table entry n - 1. The first two cases hold the
    // same two hits in opposite order and have different winners: a vertex replaces a nearer tube
    // by its kind, while a tube listed later replaces the vertex by being nearer. Name 0 and names
    // above 3 are skipped, and with nothing left the point becomes -1.
    const Case cases[] = {
        {"tube 0.2 before vertex 0.5", {{0.2, 1}, {0.5, 2}}, &vertex, 2},
        {"vertex 0.5 before tube 0.2", {{0.5, 2}, {0.2, 1}}, &tube, -1},
        {"an object far behind a tube", {{0.2, 1}, {0.9, 3}}, &tube, -1},
        {"name 0 and names past the table", {{0.1, 0}, {0.1, 4}, {0.3, 3}}, &other, 0},
        {"nothing valid", {{0.1, 0}, {0.2, 99}}, nullptr, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> buffer;
        for (const auto& [depth, name] : c.hits) addHit(buffer, depth, name);
        int point = 7;
        EXPECT_EQ(evaluate(buffer, static_cast<int>(c.hits.size()), point), c.expected) << c.what;
        EXPECT_EQ(point, c.point) << c.what;
    }
}

// The vertex's sphere is hit first (it is drawn first); its handle's hit, nearer on the screen,
// takes the press unless the handle stands in front of the vertex by more than the sphere's
// radius (0.5 here): then the vertex keeps it, so that it can still be dragged.
TEST(PickHits, AHandleTakesThePressFromItsVertexUnlessItStandsWellInFrontOfIt) {
    struct Case {
        const char* what;
        vx3d::Vector3 handle;
        int point;
    };
    // The recorded depths are the same in every case, 0.5 for the vertex and 0.4 for the handle,
    // so only the handle's position can change the answer. With the vertex at z = 0, a handle at z
    // = 0.45 is within the 0.5 radius and wins; at 0.55 it is past it and loses.
    const Case cases[] = {
        {"beside the vertex, as a short handle in the top view", {0.4f, 0.0f, 0.0f}, 1},
        {"in front by less than the radius", {0.2f, 0.0f, 0.45f}, 1},
        {"in front by more than the radius", {0.2f, 0.0f, 0.55f}, 0},
        {"far in front, as in a side view along the track", {0.1f, 0.0f, 6.4f}, 0},
        {"behind the vertex", {0.2f, 0.0f, -3.0f}, 1},
    };
    HandledVertex vertex;
    const std::vector<PickName> table{{&vertex, 0}, {&vertex, 1}};
    PickDepth depth;
    depth.eyePlane = vx3d::Plane({0.0f, 0.0f, 1.0f}, -10.0f);
    depth.sphereRadius = 0.5f;
    for (const Case& c : cases) {
        vertex.handle = c.handle;
        std::vector<uint32_t> buffer;
        addHit(buffer, 0.5, 1);
        addHit(buffer, 0.4, 2);
        int point = -1;
        EXPECT_EQ(ScenePicker::evaluateHits(2, buffer.data(), buffer.size(), table, point, false, depth), &vertex)
            << c.what;
        EXPECT_EQ(point, c.point) << c.what;
    }
}

// In an orthographic view the press decides between a vertex and a handle beside it, whatever
// the depths: spheres side by side at one height are hit at one depth.
TEST(PickHits, BesideItsVertexTheHandleNearerThePressTakesIt) {
    struct Case {
        const char* what;
        float pressX;
        double vertexDepth, handleDepth;
        int point;
    };
    // The vertex is at x = 0 and the handle at 0.4, so the answer changes at 0.2. A press at 0.3
    // is 0.1 from the handle and 0.3 from the vertex; at 0.1 it is the other way round.
    const Case cases[] = {
        {"a press nearer the handle, one depth", 0.3f, 0.5, 0.5, 1},
        {"a press nearer the vertex, the handle's hit nearer", 0.1f, 0.5, 0.4, 0},
        {"a press nearer the handle, the vertex's hit nearer", 0.3f, 0.4, 0.5, 1},
    };
    HandledVertex vertex;
    vertex.handle = {0.4f, 0.0f, 0.0f};
    const std::vector<PickName> table{{&vertex, 0}, {&vertex, 1}};
    PickDepth depth;
    depth.eyePlane = vx3d::Plane({0.0f, 0.0f, 1.0f}, -10.0f);
    depth.sphereRadius = 0.5f;
    // With the projector set, distances from the press are compared instead of the two recorded
    // depths.
    depth.projector = &getStdPickProjector();
    for (const Case& c : cases) {
        depth.press = {c.pressX, 0.0f, 0.0f};
        std::vector<uint32_t> buffer;
        addHit(buffer, c.vertexDepth, 1);
        addHit(buffer, c.handleDepth, 2);
        int point = -1;
        EXPECT_EQ(ScenePicker::evaluateHits(2, buffer.data(), buffer.size(), table, point, false, depth), &vertex)
            << c.what;
        EXPECT_EQ(point, c.point) << c.what;
    }
    // A handle well in front keeps away from the press even where it lies nearer.
    vertex.handle = {0.4f, 0.0f, 3.0f};
    // The press is 0.05 from the handle and 0.35 from the vertex, yet the handle's 3.0 lead in z
    // exceeds the 0.5 radius, so the vertex keeps the press.
    depth.press = {0.35f, 0.0f, 0.0f};
    std::vector<uint32_t> buffer;
    addHit(buffer, 0.5, 1);
    addHit(buffer, 0.4, 2);
    int point = -1;
    ScenePicker::evaluateHits(2, buffer.data(), buffer.size(), table, point, false, depth);
    EXPECT_EQ(point, 0);
}

TEST_F(HitsFixture, MarkAllSelectsEveryHitObject) {
    std::vector<uint32_t> buffer;
    addHit(buffer, 0.4, 1);
    addHit(buffer, 0.6, 3);
    int point = 0;
    evaluate(buffer, 2, point, true);
    EXPECT_TRUE(tube.selected);
    EXPECT_TRUE(other.selected);
    // The vertex has no record in the buffer, so marking must leave it alone although it is in the
    // table.
    EXPECT_FALSE(vertex.selected);
}

TEST_F(HitsFixture, ACountPastTheBufferStopsAtItsEnd) {
    std::vector<uint32_t> buffer;
    addHit(buffer, 0.4, 3);
    // The broken record is dropped whole. Its one name is the tube's at depth 0, listed later and
    // nearer than the object at 0.4, so reading it would change the result.
    buffer.insert(buffer.end(), {5u, 0u, 0u, 1u});  // claims five names, holds one
    int point = 0;
    EXPECT_EQ(evaluate(buffer, 40, point), &other);
}

namespace {

// A straight level track from x = 0 to x = 1 and on to x = 2, at height 1, seen from the top.
struct PickAtFixture : ::testing::Test {
    PickAtFixture() {
        LayoutVertex a{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        LayoutVertex b{{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        LayoutVertex c{{2.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        buildTrackLayout(*scene.getDocument(), {a, b, c}, false);
        view = scene.getCurrentView();
        view->scale = 10.0f;     // pixels per metre
        view->snapRadius = 10;   // pixels: 1 m
    }
    // Declared before the scene, so it is constructed first and destroyed last.
    RecordingUserInterface ui;
    VXScene scene;
    EditorView* view = nullptr;
};

} // namespace

TEST_F(PickAtFixture, FindsTheNearestPointWithinThePickingAreaAndPrefersEarlierObjectsOnTies) {
    TrackDocument& doc = *scene.getDocument();
    int point = -5;
    // Both segments meet at this vertex, so they compete with it here.
    EXPECT_EQ(scene.getPicker().findPickObjectAt({1.0f, 1.0f, 0.0f}, point), doc.spline().getVertex(1));
    EXPECT_EQ(point, 0);

    TrackSegment* segment = doc.spline().getSegment(0);
    const vx3d::Vector3 third = segment->getPickPoint(3);
    EXPECT_EQ(scene.getPicker().findPickObjectAt({third.x, 50.0f, third.z}, point), segment) << "height is not seen from the top";
    EXPECT_EQ(point, 3);

    point = -5;
    // The query is 1.5 m to the side of the track, outside the 1 m area. A miss leaves the point
    // index untouched, unlike evaluateHits, which writes -1.
    EXPECT_EQ(scene.getPicker().findPickObjectAt({0.5f, 1.0f, 1.5f}, point), nullptr);
    EXPECT_EQ(point, -5);

    view->showVertices = false;
    PickObject* found = scene.getPicker().findPickObjectAt({1.0f, 1.0f, 0.0f}, point);
    // Either segment is accepted, because the two share the end at x = 1.
    EXPECT_TRUE(found == doc.spline().getSegment(0) || found == doc.spline().getSegment(1)) << "hidden vertices";
}

TEST_F(PickAtFixture, DeselectAllAnswersWhetherAnythingWasSelected) {
    TrackDocument& doc = *scene.getDocument();
    doc.spline().getVertex(2)->selected = true;
    doc.spline().getSegment(1)->selected = true;
    EXPECT_TRUE(scene.getPicker().deselectAll());
    EXPECT_FALSE(doc.spline().getVertex(2)->selected);
    EXPECT_FALSE(doc.spline().getSegment(1)->selected);
    // The second call finds nothing left to deselect and so answers false.
    EXPECT_FALSE(scene.getPicker().deselectAll());
}

TEST_F(PickAtFixture, SnapRoundsHalvesAwayFromZeroOnlyWhenTheViewSnaps) {
    view->snapStep = 0.5f;
    struct Case {
        vx3d::Vector3 in, out;
    };
    // At a step of 0.5, 1.25 is 2.5 steps and goes to 3, giving 1.5, and -1.25 goes to -1.5.
    // Rounding halves to even would give 1.0, and rounding them upwards would give -1.0 for the
    // negative one. 3.74 is 7.48 steps and drops to 3.5.
    const Case cases[] = {
        {{1.25f, 0.0f, -1.25f}, {1.5f, 0.0f, -1.5f}},
        {{0.2f, 3.74f, -0.26f}, {0.0f, 3.5f, -0.5f}},
        {{-0.75f, 0.75f, 2.0f}, {-1.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.getSelectionDrag().snapPosition(c.in), c.out) << c.in.x << " " << c.in.y << " " << c.in.z;
    }
    // The cases above rely on snapping being on by default; switched off, the position comes back
    // unchanged even though a step is still set.
    view->snap = false;
    EXPECT_EQ(scene.getSelectionDrag().snapPosition({1.25f, 0.0f, -1.25f}), (vx3d::Vector3{1.25f, 0.0f, -1.25f}));
}
