// Picking and mouse gestures through a real driver's selection mode: the scene drawn with pick
// names, the hit records read back, the gestures of select/modify and the tube tool, and the
// compiled drawings picked as the direct ones.
#include <gtest/gtest.h>

#include "editor/tests/support/EditedPark.h"
#include "editor/tests/support/SceneGesture.h"
#include "engine/tests/GLTestContext.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackLayout.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"

namespace {

using vx3d::Vector3;

class ScenePickingGL : public vx3d::testing::GLContextTest, public SceneGestures {
protected:
    using SceneGestures::kHeight;
    using SceneGestures::kWidth;

    ScenePickingGL() : SceneGestures(ownScene) {}

    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SceneGestureFixture::resetEditState();
        doc().clear();
        scene.OnInitGL();
        scene.setViewportSize(kWidth, kHeight);
        useTopView(10.0f);
    }
    void TearDown() override {
        scene.deinitGL();
        SceneGestureFixture::resetEditState();
        resetState();
    }

    // The top view at the scale with the world origin in the window's middle, its projection
    // set up as a frame does.
    void useTopView(float scale) { useView(VXScene::kTopView, scale, 220.0f); }
    // The front view (looking along -z) likewise; its scroll range starts 150 m up.
    void useFrontView(float scale) { useView(VXScene::kFrontView, scale, 150.0f); }
    void useView(int index, float scale, float upTop) {
        EditorView* view = scene.getView(index);
        scene.setCurrentView(view);
        view->scale = scale;
        ui.scrollX = static_cast<int>(220.0f * scale + 50.0f - kWidth * 0.5f);
        ui.scrollY = static_cast<int>(upTop * scale + 50.0f - kHeight * 0.5f);
        view->setupProjection(kWidth, kHeight, ui.scrollX, ui.scrollY, false, 0, 0, 0, 0);
    }
    // Three vertices along x at 10 m steps, height 1.
    void buildStraightTrack() {
        const LayoutVertex a{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f};
        const LayoutVertex b{{10.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f};
        const LayoutVertex c{{20.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f};
        buildTrackLayout(doc(), {a, b, c}, false);
        scene.endSession(nullptr);
    }
    PickObject* pickAt(const Vector3& world, int& point) {
        const auto [x, y] = pixelOf(world);
        return scene.getPicker().pick(x, y, x, y, point, false);
    }
    TrackDocument& doc() { return *scene.getDocument(); }

    RecordingUserInterface ui;
    VXScene ownScene;
};

} // namespace

TEST_F(ScenePickingGL, AClickOnAVertexFindsItAndItsPointAndEmptySpaceNothing) {
    buildStraightTrack();
    BezrVertex* vertex = doc().spline().getVertex(1);
    int point = -7;
    EXPECT_EQ(pickAt(vertex->getPosition(), point), vertex);
    EXPECT_EQ(point, 0);

    vertex->selected = true;
    EXPECT_EQ(pickAt(vertex->getControlPoint2(), point), vertex) << "a selected vertex shows its handles";
    EXPECT_EQ(point, 2);

    EXPECT_EQ(pickAt({5.0f, 1.0f, 40.0f}, point), nullptr);
    EXPECT_EQ(point, -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ScenePickingGL, SelectModifyGestures) {
    buildStraightTrack();
    BezrVertex* first = doc().spline().getVertex(0);
    BezrVertex* middle = doc().spline().getVertex(1);
    BezrVertex* last = doc().spline().getVertex(2);

    // A click selects one object alone; Ctrl+click on it deselects it and drags nothing.
    last->selected = true;
    click(middle->getPosition());
    EXPECT_TRUE(middle->selected);
    EXPECT_FALSE(last->selected);
    const Vector3 before = middle->getPosition();
    press(middle->getPosition(), true);
    EXPECT_FALSE(middle->selected);
    moveTo(Vector3::sum(before, {2.0f, 0.0f, 0.0f}));
    release(Vector3::sum(before, {2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(middle->getPosition(), before);
    EXPECT_EQ(scene.getStepCount(), 0);

    // Dragging a handle of the selected vertex moves that handle, not the vertex.
    click(middle->getPosition());
    const Vector3 handle = middle->getControlPoint2();
    press(handle);
    moveTo(Vector3::sum(handle, {0.0f, 0.0f, 2.0f}));
    release(Vector3::sum(handle, {0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(middle->getPosition(), before);
    EXPECT_NEAR(middle->getControlPoint2().z, handle.z + 2.0f, 1e-4);
    EXPECT_EQ(scene.getStepCount(), 1);

    // With three selected, dragging one moves them all whole, as one step, and nothing else
    // may edit meanwhile.
    first->selected = last->selected = true;
    const Vector3 firstBefore = first->getPosition();
    press(middle->getPosition());
    moveTo(Vector3::sum(before, {0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(scene.isEditable());
    moveTo(Vector3::sum(before, {0.0f, 0.0f, 3.0f}));
    release(Vector3::sum(before, {0.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(scene.isEditable());
    EXPECT_NEAR(middle->getPosition().z, 3.0f, 1e-4);
    EXPECT_NEAR(first->getPosition().z, firstBefore.z + 3.0f, 1e-4);
    EXPECT_EQ(scene.getStepCount(), 2);
    scene.undo();
    EXPECT_EQ(first->getPosition(), firstBefore);

    // A rubber band selects what it covers; a click on nothing first deselects everything.
    click({5.0f, 1.0f, 40.0f});
    EXPECT_FALSE(middle->selected);
    press({-5.0f, 1.0f, -5.0f});
    moveTo({12.0f, 1.0f, 5.0f});
    EXPECT_EQ(scene.getSelectionDrag().getRubberBand().mode, RubberBandMode::Rectangle);
    release({12.0f, 1.0f, 5.0f});
    EXPECT_TRUE(first->selected);
    EXPECT_TRUE(middle->selected);
    EXPECT_FALSE(last->selected);
    EXPECT_EQ(scene.getSelectionDrag().getRubberBand().mode, RubberBandMode::None);
}

// In a side view a selected vertex's handles may point at the viewer and lie in front of the
// vertex on the screen: a drag on the vertex still moves the vertex, a drag on a handle that
// stands apart still moves that handle.
TEST_F(ScenePickingGL, ADragOnASelectedVertexInASideViewMovesTheVertex) {
    // The middle vertex's track runs mostly towards the viewer: its 8 m handles stand 4.8 pixels
    // to either side of it on the screen but 6.4 m nearer and farther.
    const LayoutVertex a{{-12.0f, 1.0f, -16.0f}, {0.6f, 0.0f, 0.8f}, 8.0f, 8.0f};
    const LayoutVertex b{{0.0f, 5.0f, 0.0f}, {0.6f, 0.0f, 0.8f}, 8.0f, 8.0f};
    const LayoutVertex c{{12.0f, 1.0f, 16.0f}, {0.6f, 0.0f, 0.8f}, 8.0f, 8.0f};
    buildTrackLayout(doc(), {a, b, c}, false);
    scene.endSession(nullptr);
    useFrontView(1.0f);
    BezrVertex* vertex = doc().spline().getVertex(1);
    vertex->selected = true;
    int point = -7;
    ASSERT_EQ(pickAt(vertex->getPosition(), point), vertex);
    EXPECT_EQ(point, 0) << "the handle in front took the vertex's place";

    const Vector3 before = vertex->getPosition();
    const Vector3 handleOffset = Vector3::difference(vertex->getControlPoint2(), vertex->getPosition());
    press(before);
    moveTo(Vector3::sum(before, {0.0f, 2.0f, 0.0f}));
    release(Vector3::sum(before, {0.0f, 2.0f, 0.0f}));
    EXPECT_NEAR(vertex->getPosition().y, before.y + 2.0f, 0.05f);
    const Vector3 offset = Vector3::difference(vertex->getControlPoint2(), vertex->getPosition());
    EXPECT_NEAR(offset.x, handleOffset.x, 1e-4);
    EXPECT_NEAR(offset.y, handleOffset.y, 1e-4);
    EXPECT_NEAR(offset.z, handleOffset.z, 1e-4);

    // Zoomed in, the handle stands apart from the vertex and is dragged alone.
    useFrontView(20.0f);
    const Vector3 handle = vertex->getControlPoint2();
    ASSERT_EQ(pickAt(handle, point), vertex);
    EXPECT_EQ(point, 2);
}

// In the top view a short handle's sphere overlaps its vertex's: both lie at one height, so
// the sphere nearer the mouse is the one hit nearer the eye, and a press there takes that one.
TEST_F(ScenePickingGL, AShortHandleOverItsVertexInTheTopViewIsGrabbedWhereItIsTheNearerSphere) {
    // At 10 pixels a metre the spheres' radius is 3.9 pixels and the handles stand 6 apart.
    const LayoutVertex a{{-10.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f};
    const LayoutVertex b{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.6f, 0.6f};
    const LayoutVertex c{{10.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f};
    buildTrackLayout(doc(), {a, b, c}, false);
    scene.endSession(nullptr);
    BezrVertex* vertex = doc().spline().getVertex(1);
    vertex->selected = true;
    int point = -7;
    ASSERT_EQ(pickAt(vertex->getControlPoint2(), point), vertex);
    EXPECT_EQ(point, 2) << "the vertex kept the press on its handle";
    ASSERT_EQ(pickAt(vertex->getPosition(), point), vertex);
    EXPECT_EQ(point, 0);

    // A drag there moves the handle alone.
    const Vector3 before = vertex->getPosition();
    const Vector3 handle = vertex->getControlPoint2();
    press(handle);
    moveTo(Vector3::sum(handle, {0.0f, 0.0f, 2.0f}));
    release(Vector3::sum(handle, {0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(vertex->getPosition(), before);
    EXPECT_NEAR(vertex->getControlPoint2().z, handle.z + 2.0f, 1e-4);
}

TEST_F(ScenePickingGL, ADoubleClickOnASelectedObjectOpensItsPanel) {
    buildStraightTrack();
    const auto [x, y] = pixelOf(doc().spline().getVertex(1)->getPosition());
    scene.getSelectionDrag().onLeftButtonDown(x, y, false);
    scene.getSelectionDrag().onLeftButtonUp(x, y);
    scene.getSelectionDrag().onLeftButtonDoubleClick(x, y);
    scene.getSelectionDrag().onLeftButtonUp(x, y);
    EXPECT_EQ(ui.count("showVertexPanel"), 1) << ui.dump();

    const auto [ex, ey] = pixelOf({5.0f, 1.0f, 12.0f});
    scene.getSelectionDrag().onLeftButtonDoubleClick(ex, ey);
    EXPECT_EQ(ui.count("showVertexPanel"), 1) << "nothing there";
}

TEST_F(ScenePickingGL, ATubeJoinsTwoNodesButNotANodeToItselfNorTwoFundaments) {
    doc().supports().addFundament(new FundamentSCon(0, {5.0f, 0.0f, 5.0f}));
    doc().supports().addFundament(new FundamentSCon(0, {12.0f, 0.0f, 5.0f}));
    doc().supports().addFreeNode({5.0f, 10.0f, 10.0f}, 0);
    doc().update(kChangeSupports);
    scene.endSession(nullptr);
    EditorOptions& options = editorOptions();
    options.editMode = EditMode::kAddSupport;
    options.SupportKind = kSupportKindTubeOrBeam;
    options.BeamKind = 2;
    const Vector3 footA{5.0f, 0.0f, 5.0f}, footB{12.0f, 0.0f, 5.0f}, free{5.0f, 10.0f, 10.0f};

    press(free);
    moveTo({8.0f, 5.0f, 8.0f});
    EXPECT_EQ(scene.getSelectionDrag().getRubberBand().mode, RubberBandMode::Line) << "a line from the start node";
    release(free);
    EXPECT_EQ(doc().supports().getTubeCount(), 0) << "back on its start node";

    press(footA);
    release(footB);
    EXPECT_EQ(doc().supports().getTubeCount(), 0) << "two fundaments";

    press(free);
    release({-10.0f, 0.0f, -10.0f});
    EXPECT_EQ(doc().supports().getTubeCount(), 0) << "over nothing";

    press(free);
    release(footB);
    ASSERT_EQ(doc().supports().getTubeCount(), 1);
    EXPECT_EQ(doc().supports().getTube(0)->type, 2);
}

TEST_F(ScenePickingGL, ARubberBandOverMoreThanTheSelectionBufferHoldsStillSelectsThemAll) {
    doc().supports().addFreeNode({-10.0f, 5.0f, 0.0f}, 0);
    doc().supports().addFreeNode({10.0f, 5.0f, 0.0f}, 0);
    SNode* a = static_cast<FreeSCon*>(doc().supports().freeNodes().get(0))->getNode(0);
    SNode* b = static_cast<FreeSCon*>(doc().supports().freeNodes().get(1))->getNode(0);
    constexpr int kTubes = 13000;  // one hit record of four entries each: more than 51200
    for (int i = 0; i < kTubes; ++i) {
        doc().supports().addTube(0, a, b, false, 0, 0.0f, {255, 255, 255, 255});
    }
    doc().update(kChangeSupports);
    int point = 0;
    const auto [x1, y1] = pixelOf({-20.0f, 0.0f, -20.0f});
    const auto [x2, y2] = pixelOf({20.0f, 0.0f, 20.0f});
    scene.getPicker().pick(x1, y1, x2, y2, point, true);
    int selected = 0;
    for (int i = 0; i < kTubes; ++i) {
        selected += doc().supports().getTube(i)->selected ? 1 : 0;
    }
    EXPECT_EQ(selected, kTubes);
}

TEST_F(ScenePickingGL, DrawingsFromCompiledListsArePickedAsWhenDrawnDirectly) {
    buildEditedPark(doc());
    doc().supports().addFundament(new FundamentSCon(0, {-15.0f, 0.0f, -2.0f}));
    doc().scenery().addScenery(new SceneryObject({5.0f, 0.0f, 20.0f}, 2));
    useTopView(5.0f);
    scene.getCurrentView()->displayTextures = false;  // trees as markers: no tree textures here
    scene.drawFrame();  // the lists are compiled outside selection mode
    const TrackSegment& segment = *doc().spline().getSegment(1);
    const vx3d::Matrix4 middle = segment.getFrameAt(segment.length * 0.5f);
    struct Case {
        const char* name;
        Vector3 at;
        const PickObject* expected;
    };
    const Case cases[] = {
        {"tree", {5.0f, 0.0f, 20.0f}, doc().scenery().getScenery(doc().scenery().getSceneryCount() - 1)},
        {"fundament", {-15.0f, 0.0f, -2.0f}, doc().supports().getFundament(0)},
        {"segment", {middle.m[12], middle.m[13], middle.m[14]}, &segment},
    };
    DisplayListCache& lists = scene.getResources().lists;
    for (const Case& c : cases) {
        for (const bool cached : {true, false}) {
            lists.setEnabled(cached);
            const auto [x, y] = pixelOf(c.at);
            int point = -7;
            PickObject* picked = scene.getPicker().pick(x - 4, y - 4, x + 4, y + 4, point, false);
            EXPECT_EQ(picked, c.expected) << c.name << " " << cached << " " << (picked ? picked->getClassName() : "none");
        }
    }
    lists.setEnabled(true);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
