// The scene pass over a document into the recording backend: what each view draws, in which
// order pick names are given, and the size rules of markers and batches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/scene/SceneDrawer.h"
#include "editor/tests/support/SceneDrawingFixture.h"
#include "engine/render/GL.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackLayout.h"
#include "model/pick/PickObject.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

using vx3d::Vector3;

class SceneDrawing : public SceneDrawingFixture {};

// Keeps the recorded glViewport calls in the order they were made, each as x, y, width and height,
// so a test can compare a frame's whole viewport sequence in one go.
std::vector<std::vector<int64_t>> viewportsOf(const vx3d::gl::RecordingBackend& recording) {
    std::vector<std::vector<int64_t>> viewports;
    for (const auto& call : recording.callsNamed("glViewport")) {
        viewports.push_back({call.integer(0), call.integer(1), call.integer(2), call.integer(3)});
    }
    return viewports;
}

// With a 400 x 300 window and a share of 50 the corner lies at 200, 150. The first viewport is the
// frame, 2 short of the remaining 200 x 150; the second is the picture, one pixel further in on
// each side; the last puts back the whole window, which anything drawn afterwards relies on.
TEST_F(SceneDrawing, TheInsideViewIsFramedByItsShareOfTheWindow) {
    editorOptions().inside3DShown = true;
    editorOptions().inside3DSize = 50;
    useView(VXScene::kTopView);
    // Whatever the set-up recorded has to go, because the comparison below is with the exact list
    // of viewports of one frame.
    recording.clear();
    scene.drawFrame();
    EXPECT_EQ(viewportsOf(recording),
              (std::vector<std::vector<int64_t>>{{200, 150, 198, 148}, {201, 151, 196, 146}, {0, 0, 400, 300}}));
    // The inside picture is the 3D view's: the top view is current again afterwards.
    EXPECT_EQ(scene.getCurrentView(), scene.getView(VXScene::kTopView));

    struct Case {
        int width, height;
        bool shown;
    };
    // 3 x 3 leaves no room; the 3D view itself shows none; 10 x 10 leaves w = h = 3.
    for (const Case& c : {Case{3, 3, false}, Case{10, 10, false}, Case{12, 12, true}}) {
        // At a share of 50 a window of 10 gives 5 - 2 = 3, which is still too small, while 12
        // gives 6 - 2 = 4 and is the first size here that shows the picture.
        scene.setViewportSize(c.width, c.height);
        // setViewportSize records a glViewport of its own, so the recording is emptied after it
        // and not before.
        recording.clear();
        scene.drawFrame();
        // A shown inside view costs three viewports (frame, picture, restored window); a frame
        // without one sets none at all.
        EXPECT_EQ(viewportsOf(recording).size(), c.shown ? 3u : 0u) << c.width;
    }
    scene.setCurrentView(scene.getView(VXScene::k3DView));
    scene.setViewportSize(kWidth, kHeight);
    recording.clear();
    scene.drawFrame();
    EXPECT_TRUE(viewportsOf(recording).empty());
    // Drawing, even with the switch to the 3D view and back, must not leave an editing session
    // open.
    EXPECT_FALSE(scene.isSessionOpen());
}

// Switches every option on in each view in turn, so whatever is absent is absent because of the
// kind of view and not because of a setting.
TEST_F(SceneDrawing, OnlyTheRightViewsShowGridOriginArrowAndShadows) {
    buildTrackLayout(document, circleLayout(6, 20.0f, 5.0f), true);
    document.spline().getVertex(0)->setFirst(true);
    for (int index = 0; index < VXScene::kViewCount; ++index) {
        EditorView& view = useView(index, 5.0f);  // a 1 m grid is 5 pixels
        view.showGrid = view.showOrigin = view.showFirstVertex = view.showShadows = true;
        drawCurrentView();
        const bool is3D = index == VXScene::k3DView;
        // The first-vertex arrow is the one disk; the origin's apex the one vertex at (0, 0.3, 0).
        EXPECT_EQ(recording.count("gluDisk"), is3D ? 0u : 1u) << index;
        size_t apexes = 0;
        for (const auto& call : recording.callsNamed("glVertex3f")) {
            // The recorded argument is a float widened to double, so it is compared with 0.3f; the
            // double 0.3 is a different number and would never match. A drawn star passes through
            // its apex eight times.
            apexes += call.real(0) == 0.0 && call.real(1) == 0.3f && call.real(2) == 0.0 ? 1 : 0;
        }
        EXPECT_EQ(apexes, is3D ? 0u : 8u) << index;
        // Shadows are black line strips, one per segment, only in the 3D view.
        size_t strips = countCalls("glBegin", GL_LINE_STRIP);
        EXPECT_EQ(strips, is3D ? 6u : 0u) << index;
        // The grid adds calls in the orthographic views only.
        const size_t withGrid = recording.totalCalls();
        view.showGrid = false;
        drawCurrentView();
        if (is3D) {
            EXPECT_EQ(recording.totalCalls(), withGrid) << index;
        } else {
            EXPECT_LT(recording.totalCalls(), withGrid) << index;
        }
    }
}

// Each tie is placed by one glMultMatrixf, so counting those calls counts the ties. The short
// second segment must add none, which is why the expected number is worked out from segment 0
// alone.
TEST_F(SceneDrawing, TiesAreSpacedAlongSegmentsLongerThanOneSpacing) {
    // A long straight and a segment of under a metre.
    std::vector<LayoutVertex> layout(3);
    layout[0].position = Vector3(0, 5, 0);
    layout[1].position = Vector3(0, 5, -30);
    layout[2].position = Vector3(0, 5, -30.6f);
    for (LayoutVertex& v : layout) {
        v.direction = Vector3(0, 0, -1);
        v.handleIn = v.handleOut = 0.2f;
    }
    buildTrackLayout(document, layout, false);
    const float spacing = document.getStyle()->getTrackType()->getTieSpacing();
    // These two checks guard the premise of the test: the spacing comes from the document's style,
    // and if it were above 30 m or below 0.6 m the counts below would no longer tell long and
    // short segments apart.
    ASSERT_GT(document.spline().getSegment(0)->length, spacing);
    ASSERT_LT(document.spline().getSegment(1)->length, spacing);
    struct Case {
        int detail;
        float factor;
    };
    // A higher detail number means fewer ties, as the spacing is stretched by the factor. If the
    // spacing were 1 m, the 30 m segment would get 30, 20 and 10 ties for the three cases.
    for (const Case& c : {Case{0, 1.0f}, Case{1, 1.5f}, Case{3, 3.0f}}) {
        editorOptions().DetailLevel = c.detail;
        useView(VXScene::kTopView).showFirstVertex = false;  // its arrow has a frame too
        drawCurrentView();
        // The cast cuts off the fraction: a rest shorter than one stretched spacing at the end of
        // the segment gets no tie.
        const int expected = static_cast<int>(document.spline().getSegment(0)->length / (spacing * c.factor));
        EXPECT_EQ(recording.count("glMultMatrixf"), static_cast<size_t>(expected)) << c.detail;
    }
    // The detail level is still 3 here, so the drop to zero comes from the view's own switch.
    scene.getCurrentView()->showTies = false;
    drawCurrentView();
    EXPECT_EQ(recording.count("glMultMatrixf"), 0u);
}

// Outside picking, tubes are collected into shared glBegin/glEnd pairs. Picking needs a name per
// tube, and OpenGL does not accept glLoadName between glBegin and glEnd, so there each tube has to
// have a pair to itself.
TEST_F(SceneDrawing, TubesShareBatchesOf2000UnlessPicked) {
    const int a = document.supports().addFreeNode(Vector3(0, 5, 0), 0);
    const int b = document.supports().addFreeNode(Vector3(3, 5, 0), 0);
    // addFreeNode returns an index, whereas addTube wants the nodes themselves, so each index is
    // resolved to the SNode held inside its FreeSCon.
    SNode* nodeA = &static_cast<FreeSCon*>(document.supports().freeNodes().get(a))->node;
    SNode* nodeB = &static_cast<FreeSCon*>(document.supports().freeNodes().get(b))->node;
    // 2001 is one more than a batch holds: 2000 tubes fill the first and the last one forces a
    // second. All of them join the same two nodes, which also shows that tubes with equal ends are
    // not merged.
    for (int i = 0; i < 2001; ++i) {
        document.supports().addTube(0, nodeA, nodeB, false, 0, 0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
    }
    useView(VXScene::kTopView);
    drawCurrentView();
    EXPECT_EQ(countCalls("glBegin", GL_LINES), 2u);
    drawCurrentView(true);
    EXPECT_EQ(countCalls("glBegin", GL_LINES), 2001u);
    // 2001 tubes, then the two free nodes.
    EXPECT_EQ(scene.getPicker().getPickNames().size(), 2003u);
}

// The position of an entry in the pick table is what a hit is later resolved by, so the order of
// drawing is part of the contract. The document holds one item of each kind to make the order
// readable from the class names.
TEST_F(SceneDrawing, PickNamesFollowTheDrawingOrder) {
    buildTrackLayout(document, circleLayout(4, 20.0f, 5.0f), true);
    // A selected vertex offers more to pick than the others, which shows up as additional entries
    // in the expected list.
    document.spline().getVertex(2)->selected = true;
    document.scenery().addScenery(new SceneryObject(Vector3(10, 0, 10), 1));
    document.supports().addFundament(new FundamentSCon(0, Vector3(-10, 0, 5)));
    const int free = document.supports().addFreeNode(Vector3(5, 8, 5), 0);
    useView(VXScene::kTopView);
    drawCurrentView(true);

    std::vector<std::string> order;
    for (const PickName& entry : scene.getPicker().getPickNames()) {
        // The point number is kept next to the class name, since several entries can belong to the
        // same object and differ only in their point.
        order.push_back(std::string(entry.object->getClassName()) + " " + std::to_string(entry.point));
    }
    const std::string vertex = document.spline().getVertex(0)->getClassName();
    const std::string segment = document.spline().getSegment(0)->getClassName();
    const std::string scenery = document.scenery().getScenery(0)->getClassName();
    const std::string free0 = static_cast<FreeSCon*>(document.supports().freeNodes().get(free))->getClassName();
    // Reads as scenery, footer, four segments with point -1, the footer a second time, the free
    // node, then the vertices. Vertices 0, 1 and 3 give one entry each, while the selected vertex
    // 2 gives points 0, 1 and 2, which makes 14 entries in total.
    const std::vector<std::string> expected = {
        scenery + " 0", "FundamentSCon 0", segment + " -1", segment + " -1", segment + " -1", segment + " -1",
        "FundamentSCon 0", free0 + " 0", vertex + " 0", vertex + " 0", vertex + " 0", vertex + " 1", vertex + " 2",
        vertex + " 0"};
    EXPECT_EQ(order, expected);
    // Each entry loads the name that is the table's size then.
    const auto names = recording.callsNamed("glLoadName");
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Names start at 1, so the entry at index i answers to name i + 1.
        EXPECT_EQ(names[i].integer(0), static_cast<int64_t>(i + 1));
    }
    // Name 0 is never given out, and 15 is one past the last of the 14 names; both must find
    // nothing instead of reading outside the table.
    EXPECT_EQ(scene.getPicker().findPickName(0), nullptr);
    EXPECT_EQ(scene.getPicker().findPickName(static_cast<uint32_t>(expected.size() + 1)), nullptr);
    EXPECT_EQ(scene.getPicker().findPickName(1)->object, document.scenery().getScenery(0));
    // Display-only items load no names.
    drawCurrentView(false);
    EXPECT_EQ(recording.count("glLoadName"), 0u);
}

// Only the second tree is selected. The first one shows that fog is off by default, and the
// closing glDisable shows that it does not leak into whatever is drawn after the selected tree.
TEST_F(SceneDrawing, ASelectedTreeIsDrawnUnderFog) {
    document.scenery().addScenery(new SceneryObject(Vector3(0, 0, 0), 1));
    document.scenery().addScenery(new SceneryObject(Vector3(5, 0, 0), 1));
    document.scenery().getScenery(1)->selected = true;
    EditorView& view = useView(VXScene::kTopView);
    view.displayTextures = false;
    view.showGrid = false;
    drawCurrentView();
    std::vector<std::string> fogAndTrees;
    for (const auto& call : recording.calls()) {
        const std::string text = call.text();
        // 2912 is the value of GL_FOG; the text of a recorded call prints enumerants as plain
        // numbers.
        if (text == "glEnable(2912)" || text == "glDisable(2912)") fogAndTrees.push_back(text);
        // In this scene each tree is placed by one glTranslatef, so that call serves as the mark
        // for a tree.
        if (std::string(call.name) == "glTranslatef") fogAndTrees.push_back("tree");
    }
    EXPECT_EQ(fogAndTrees, (std::vector<std::string>{"tree", "glEnable(2912)", "tree", "glDisable(2912)"}));
}

// The node and the camera share the height 1.7 and x = 0, so their distance is simply cameraZ +
// 10.
TEST_F(SceneDrawing, SpheresFollowTheDistanceRules) {
    document.supports().addFreeNode(Vector3(0, 1.7f, -10), 0);
    struct Case {
        float cameraZ;  // the node is this far + 10 m away
        bool picking;
        std::vector<int64_t> lists;
    };
    // List 1 is drawn up to and including 25 m (15 + 10), list 2 from just beyond that, and
    // nothing from 80 m (70 + 10) onwards. When picking, list 2 is used even at 10 m.
    const Case cases[] = {{0.0f, false, {1}},  {15.0f, false, {1}},  {15.1f, false, {2}},
                          {0.0f, true, {2}},   {69.9f, false, {2}},  {70.0f, false, {}}};
    for (const Case& c : cases) {
        placeCamera(Vector3(0, 1.7f, c.cameraZ));
        drawCurrentView(c.picking);
        std::vector<int64_t> lists;
        for (const auto& call : recording.callsNamed("glCallList")) lists.push_back(call.integer(0));
        EXPECT_EQ(lists, c.lists) << c.cameraZ << " " << c.picking;
        EXPECT_EQ(recording.count("glScalef"), 0u);
    }
    // Orthographic views keep the node 25 pixels across whatever the scale, with normals made
    // unit again.
    for (const float scale : {1.0f, 10.0f}) {
        // The origin star is switched off so that the single glScalef expected below can only be
        // the node's.
        useView(VXScene::kTopView, scale).showOrigin = false;
        drawCurrentView();
        const auto scales = recording.callsNamed("glScalef");
        ASSERT_EQ(scales.size(), 1u);
        // The factor shrinks as the scale grows: 25 at a scale of 1 and 2.5 at a scale of 10.
        // Their product stays 25, and that keeps the size on the screen constant.
        EXPECT_FLOAT_EQ(static_cast<float>(scales[0].real(0)), 25.0f / scale);
        EXPECT_EQ(recording.callsNamed("glCallList")[0].integer(0), 2);
        EXPECT_EQ(countCalls("glEnable", GL_NORMALIZE), 1u);
    }
}

TEST_F(SceneDrawing, GridAndSnapGoToOneViewOrAllAndIgnoreUnusableValues) {
    useView(VXScene::kFrontView);
    // With false as the last argument only the current view changes, here the front view; the top
    // view is checked further down to have kept its 1.0.
    scene.setGridSize(2.0f, 3.0f, false);
    scene.setSnapSettings(0.5f, 7, false);
    float vertical = 0, horizontal = 0, step = 0;
    int32_t radius = 0;
    scene.getGridSize(vertical, horizontal);
    scene.getSnapSettings(step, radius);
    EXPECT_EQ((std::vector<float>{vertical, horizontal, step}), (std::vector<float>{2.0f, 3.0f, 0.5f}));
    EXPECT_EQ(radius, 7);
    EXPECT_EQ(scene.getView(VXScene::kTopView)->gridVertical, 1.0f);

    scene.setGridSize(4.0f, 5.0f, true);
    scene.setSnapSettings(0.25f, 3, true);
    for (int i = 0; i < VXScene::kViewCount; ++i) {
        EXPECT_EQ(scene.getView(i)->gridVertical, 4.0f) << i;
        EXPECT_EQ(scene.getView(i)->gridHorizontal, 5.0f) << i;
        EXPECT_EQ(scene.getView(i)->snapStep, 0.25f) << i;
        EXPECT_EQ(scene.getView(i)->snapRadius, 3) << i;
    }
    // NaN needs its own case because every ordered comparison with it is false, so a check such as
    // "value <= 0" would let it through. The calls go to all views, and radius 0 travels with each
    // bad step to show that the radius stays at 3 too.
    for (const float bad : {NAN, INFINITY, 0.0f, -1.0f}) {
        scene.setGridSize(bad, bad, true);
        scene.setSnapSettings(bad, 0, true);
    }
    scene.getGridSize(vertical, horizontal);
    scene.getSnapSettings(step, radius);
    EXPECT_EQ((std::vector<float>{vertical, horizontal, step}), (std::vector<float>{4.0f, 5.0f, 0.25f}));
    EXPECT_EQ(radius, 3);
}

TEST_F(SceneDrawing, AVisibleSelectionIsOneTheCurrentViewShows) {
    buildTrackLayout(document, circleLayout(4, 20.0f, 5.0f), true);
    EditorView& view = useView(VXScene::kTopView);
    EXPECT_FALSE(scene.hasVisibleSelection());
    document.spline().getVertex(1)->selected = true;
    EXPECT_TRUE(scene.hasVisibleSelection());
    // The vertex remains selected here; hiding the vertices of the view is enough to make the
    // selection count as not visible.
    view.showVertices = false;
    EXPECT_FALSE(scene.hasVisibleSelection());
    // Segments pass every filter.
    document.spline().getSegment(0)->selected = true;
    EXPECT_TRUE(scene.hasVisibleSelection());
}

// The band holds mouse positions with y counted from the top, while the overlay is drawn with y
// counted from the bottom. In a window 300 high, row 20 becomes 280 and row 70 becomes 230.
TEST_F(SceneDrawing, TheRubberBandIsALineOrAnOffsetRectangleWithFlippedRows) {
    scene.setViewportSize(kWidth, kHeight);
    RubberBand band{RubberBandMode::Line, 10, 20, 110, 70};
    scene.getSelectionDrag().setRubberBand(band);
    // Drops the glViewport recorded by setViewportSize, so that only the overlay's own calls are
    // looked at.
    recording.clear();
    scene.drawOverlay();
    auto points = recording.callsNamed("glVertex2f");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].real(1), 280.0);
    EXPECT_EQ(points[1].real(0), 110.0);
    EXPECT_EQ(points[1].real(1), 230.0);

    band.mode = RubberBandMode::Rectangle;
    scene.getSelectionDrag().setRubberBand(band);
    recording.clear();
    scene.drawOverlay();
    points = recording.callsNamed("glVertex2f");
    ASSERT_EQ(points.size(), 4u);
    // Corner 2 lies opposite the start, at 110, 70 in mouse terms. The rectangle is shifted by
    // 0.375 in both directions to keep its edges off the pixel borders; 0.375 is exact in binary,
    // so plain equality works.
    EXPECT_EQ(points[2].real(0), 110.375);
    EXPECT_EQ(points[2].real(1), 230.375);

    band.mode = RubberBandMode::None;
    scene.getSelectionDrag().setRubberBand(band);
    recording.clear();
    scene.drawOverlay();
    // Without a band the overlay must not touch the GL state at all, hence the check on the total
    // and not on the vertices.
    EXPECT_EQ(recording.totalCalls(), 0u);
}

} // namespace

namespace {

// The vertices of the first line batch drawn in the auto-support line colour.
std::vector<Vector3> previewLineVertices(const vx3d::gl::RecordingBackend& recording) {
    std::vector<Vector3> vertices;
    // This flag follows the latest glColor3ub, so another colour set before glBegin clears it
    // again. A batch is taken only if the colour in force at its glBegin is exactly 180, 60, 20,
    // and the walk ends at that batch's glEnd.
    bool coloured = false;
    bool inLines = false;
    for (const auto& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glColor3ub") {
            coloured = call.integer(0) == 180 && call.integer(1) == 60 && call.integer(2) == 20;
        } else if (name == "glBegin" && coloured && call.integer(0) == GL_LINES) {
            inLines = true;
        } else if (name == "glEnd" && inLines) {
            break;
        } else if (name == "glVertex3f" && inLines) {
            vertices.emplace_back(static_cast<float>(call.real(0)), static_cast<float>(call.real(1)),
                                  static_cast<float>(call.real(2)));
        }
    }
    return vertices;
}

} // namespace

TEST_F(SceneDrawing, PreviewBeamsEndAtTheNodeOrPointTheirKindNamesAndFootersTurnByTheirYaw) {
    // Room for two nodes, two points and five beams, which the calls below fill completely.
    document.supports().resizeAutoSupportData(2, 2, 5, 0);
    document.supports().setAutoSupportNode(0, 1, Vector3(50, 0, 0), false, 0.0f, true, 0.5f);  // yaw 0.5
    // This node has a yaw of 0.9 too, but its flag is false, so it must be drawn without a turn.
    document.supports().setAutoSupportNode(1, 1, Vector3(-40, 0, 30), false, 0.0f, false, 0.9f);
    document.supports().setAutoSupportPoint(0, Vector3(-50, 20, 0));
    document.supports().setAutoSupportPoint(1, Vector3(10, 5, 10));
    // A beam names each end by a kind and an index into the array of that kind. Beam 0 therefore
    // runs from point 0 to node 0, beam 1 from point 1 to point 0 and beam 4 from node 1 to point
    // 1.
    document.supports().setAutoSupportBeam(0, 7, kAutoSupportPointEnd, 0, kAutoSupportNodeEnd, 0, 0, 0);
    document.supports().setAutoSupportBeam(1, 7, kAutoSupportPointEnd, 1, kAutoSupportPointEnd, 0, 0, 0);
    document.supports().setAutoSupportBeam(2, 7, 0, 0, kAutoSupportNodeEnd, 1, 0, 0);  // no such kind
    document.supports().setAutoSupportBeam(3, 7, kAutoSupportNodeEnd, 5, kAutoSupportPointEnd, 0, 0,
                                           0);  // no such node
    document.supports().setAutoSupportBeam(4, 7, kAutoSupportNodeEnd, 1, kAutoSupportPointEnd, 1, 0, 0);
    useView(VXScene::kTopView);
    drawCurrentView();

    // Three of the five beams remain, two vertices each. Beam 2 (kind 0) and beam 3 (node 5 of 2)
    // are left out entirely, without a half-drawn line and without stopping beam 4 after them.
    const std::vector<Vector3> expected = {Vector3(-50, 20, 0), Vector3(50, 0, 0), Vector3(10, 5, 10),
                                           Vector3(-50, 20, 0), Vector3(-40, 0, 30), Vector3(10, 5, 10)};
    const std::vector<Vector3> drawn = previewLineVertices(recording);
    ASSERT_EQ(drawn.size(), expected.size()) << recording.dump();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x) << i;
        EXPECT_EQ(drawn[i].y, expected[i].y) << i;
        EXPECT_EQ(drawn[i].z, expected[i].z) << i;
    }
    // Only the footer whose yaw applies is turned, about the vertical.
    const auto turns = recording.callsNamed("glRotatef");
    ASSERT_EQ(turns.size(), 1u) << recording.dump();
    // The yaw is kept in radians and glRotatef takes degrees: 0.5 becomes about 28.648. Argument 2
    // is the y part of the axis.
    EXPECT_NEAR(turns[0].real(0), 0.5 * 57.29578, 1e-3);
    EXPECT_EQ(turns[0].real(2), 1.0);
}
