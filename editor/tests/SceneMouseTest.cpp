/*
 * Feeds mouse presses, moves and releases to the scene's selection drag and checks what they leave
 * in the document, in the history and in the recorded calls to the user interface. Clicks are
 * given as world points, drags as window pixels, and the edit mode and options set beforehand
 * decide what a gesture does. The order of the events matters, because the drag keeps state
 * between them: the last cursor position, the brush and an unfinished move. Two further fixtures
 * extend the basic one, one with replaceable model loading and one with a terrain under a camera
 * that looks down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/tests/support/SceneGesture.h"
#include "editor/views/DDDEditorView.h"
#include "engine/platform/Log.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackLayout.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"
#include "model/support/RailSCon.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

using vx3d::Vector3;

struct SceneMouse : SceneGestureFixture {
    // A straight level track along x from 0 to 2 at height 1.
    void buildStraightTrack() {
        // The handles are about a third of the 1 m between the vertices, which makes each Bezier
        // segment a straight line travelled at an almost even pace.
        const LayoutVertex a{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        const LayoutVertex b{{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        const LayoutVertex c{{2.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.33f, 0.33f};
        buildTrackLayout(*scene.getDocument(), {a, b, c}, false);
    }
    TrackDocument& doc() { return *scene.getDocument(); }
};

} // namespace

TEST_F(SceneMouse, AClickInTheAddModesMakesItsObjectAtTheSnappedCursor) {
    // Halves are rounded away from zero with this step: 1.25 becomes 1.5 and -1.25 becomes -1.5,
    // while -3.1 goes to the nearer -3.0.
    scene.getCurrentView()->snapStep = 0.5f;
    EditorOptions& options = editorOptions();
    options.editMode = EditMode::kAddVertexAtEnd;
    const int vertices = doc().spline().getVertexCount();
    click({1.25f, 0.0f, -1.25f});
    ASSERT_EQ(doc().spline().getVertexCount(), vertices + 1);
    EXPECT_FLOAT_EQ(doc().spline().getVertex(vertices)->getPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(doc().spline().getVertex(vertices)->getPosition().z, -1.5f);

    options.editMode = EditMode::kAddVertexBeforeFirst;
    click({-3.1f, 0.0f, 2.2f});
    ASSERT_EQ(doc().spline().getVertexCount(), vertices + 2);
    // The new vertex takes index 0 and the older ones move up by one, so indices held from before
    // the click no longer fit.
    EXPECT_FLOAT_EQ(doc().spline().getVertex(0)->getPosition().x, -3.0f) << "added before the first";

    options.editMode = EditMode::kAddSupport;
    options.SupportKind = kSupportKindFundament;
    click({4.0f, 0.0f, 4.0f});
    EXPECT_EQ(doc().supports().getFundamentCount(), 1);
    options.SupportKind = kSupportKindFreeNode;
    click({5.0f, 0.0f, 4.0f});
    EXPECT_EQ(doc().supports().getFreeNodeCount(), 1);

    options.editMode = EditMode::kAddScenery;
    // The kind ends up as the type of the new tree. Kind 0 is different: it places the named scene
    // object.
    options.SceneryKind = 3;
    click({6.0f, 0.0f, 4.0f});
    ASSERT_EQ(doc().scenery().getSceneryCount(), 1);
    EXPECT_EQ(doc().scenery().getScenery(0)->type, 3);
    EXPECT_EQ(scene.getStepCount(), 5) << "one history step per click";
}

TEST_F(SceneMouse, ARailSupportGoesWhereTheHitPointLiesAlongTheSegment) {
    buildStraightTrack();
    // Snapping would move the click off the pick point and could change which part of the segment
    // is hit.
    scene.getCurrentView()->snap = false;
    EditorOptions& options = editorOptions();
    options.editMode = EditMode::kAddSupport;
    options.SupportKind = kSupportKindSingle;
    TrackSegment* segment = doc().spline().getSegment(0);
    const int count = segment->getPickPointCount();
    click(segment->getPickPoint(3));
    ASSERT_EQ(segment->getRailConnectorCount(), 1);
    EXPECT_EQ(segment->getRailConnector(0)->getType(), 2);
    // The support goes to the middle of the hit interval and not to its start: pick point 3 gives
    // (3 + 0.5) / count.
    EXPECT_FLOAT_EQ(segment->getRailConnector(0)->relativePosition, 3.5f / static_cast<float>(count));

    click({0.5f, 0.0f, 5.0f});  // nowhere near the track
    // Both segments are added up, so a support that landed on the neighbour would be noticed as
    // well.
    EXPECT_EQ(segment->getRailConnectorCount() + doc().spline().getSegment(1)->getRailConnectorCount(), 1);

    scene.setCurrentView(scene.getView(VXScene::k3DView));
    // Still one step from the first click: the miss made no support and left no empty entry in the
    // history either.
    EXPECT_EQ(scene.getStepCount(), 1);
    // Calls the placement directly with a point that is known to lie on the track, so a refusal
    // can only come from the current view.
    scene.getSelectionDrag().addRailSupportAt(doc(), segment->getPickPoint(3), 2);
    EXPECT_EQ(scene.getStepCount(), 1) << "not in the 3D view";
}

namespace {

// Replaces the loading of models from disk by a function that knows a single path. That path shows
// what the library makes of a name: "park/box.3ds" is asked for below the objects folder and with
// backslashes.
struct SceneObjectPlacement : SceneMouse {
    SceneObjectPlacement() {
        createGlobalServices();
        setSceneModelLoader([](const std::string& path) -> VX3DScene* {
            return path == "objects\\park\\box.3ds" ? new VX3DScene : nullptr;
        });
        vx3d::logOpen();
    }
    ~SceneObjectPlacement() override {
        // Library, loader and log outlive the fixture, so each is put back; otherwise later tests
        // would meet these objects and this loader.
        getSceneObjectLibrary()->disposeAll();
        setSceneModelLoader({});
        vx3d::logClose();
    }
};

} // namespace

TEST_F(SceneObjectPlacement, AnObjectIsFittedToTenMetresAndCentredAndOneThatFailsFallsBackToTrees) {
    // Loads the object ahead of the click. The library hands out the same object again, so the
    // bounding box set here is the one the placement measures.
    SceneObject* object = getSceneObjectLibrary()->getObject("park/box.3ds");
    ASSERT_NE(object, nullptr);
    // A box whose diagonal is 20 m, centred on (8, 8, 0).
    object->renderObject = new VX3DRenderObject(false);
    object->renderObject->boundingBox[0] = Vector3(2.0f, 0.0f, 0.0f);
    object->renderObject->boundingBox[1] = Vector3(14.0f, 16.0f, 0.0f);

    EditorOptions& options = editorOptions();
    options.editMode = EditMode::kAddScenery;
    options.SceneryKind = 0;
    options.currentSceneObjectName = "park/box.3ds";
    click({3.0f, 0.0f, 3.0f});
    ASSERT_EQ(doc().scenery().getSceneObjectInstanceCount(), 1);
    const SceneObjectInstance* instance = doc().scenery().getSceneObjectInstance(0);
    // The box measures 12 x 16 x 0, so its diagonal is 20 and fitting it to 10 m gives a scale of
    // 10 / 20 = 0.5. The pivot is the middle of the box.
    EXPECT_FLOAT_EQ(instance->orientation.m[0], 0.5f);
    EXPECT_EQ(instance->pivot, Vector3(8.0f, 8.0f, 0.0f));
    EXPECT_EQ(ui.count("setWaitCursor"), 2);

    // The loader returns null for this name, which stands for a model that cannot be read.
    options.currentSceneObjectName = "park/gone.3ds";
    click({5.0f, 0.0f, 3.0f});
    EXPECT_EQ(doc().scenery().getSceneObjectInstanceCount(), 1);
    EXPECT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_NE(ui.dump().find("edit.error.couldnotloadsceneobject"), std::string::npos) << ui.dump();
    // Switching to kind 1 and clearing the name keeps the next click from failing on the same
    // object again.
    EXPECT_EQ(options.SceneryKind, 1);
    EXPECT_TRUE(options.currentSceneObjectName.empty());
    // The log quotes the name as it was chosen, with its forward slash, and not the path handed to
    // the loader.
    EXPECT_NE(vx3d::getCollectedLogText().find("Failed to load \"park/gone.3ds\""), std::string::npos);
}

namespace {

// The 3D view looking straight down from 30 m over an 89 x 89 terrain of 5 m cells.
struct Terraform : SceneMouse {
    Terraform() {
        auto map = std::make_unique<TerrainMap>(89, 89, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
        map->updatePlanes(-1, -1, -1, -1);
        doc().setTerrainMap(std::move(map));
        scene.endSession(nullptr);
        // Setting up the terrain may have sent codes already; they are dropped so the tests see
        // only those of their own gestures.
        plugIn->codes.clear();
        scene.setCurrentView(scene.getView(VXScene::k3DView));
        DDDEditorView* camera = scene.get3DView();
        // From above the world origin the middle of the window meets the middle cell of the
        // terrain: of the cells 0 to 88 that is number 44 in both directions.
        camera->position.set(0.0f, 30.0f, 0.0f);
        camera->pitch = -90.0f;
        editorOptions().editMode = EditMode::kTerraform;
    }
    float height(int column, int row) {
        TerrainCell cell;
        doc().getTerrainMap()->getCell(column, row, cell);
        return cell.position.y;
    }
};

} // namespace

TEST_F(Terraform, TheBrushFollowsTheCursorAndADragUpRaisesItsCells) {
    scene.getSelectionDrag().onMouseMove(kWidth / 2, kHeight / 2);
    // Held by reference, so the checks after the drag see the brush as it is then and not a copy
    // from the hover.
    const TerraformBrush& brush = scene.getSelectionDrag().getTerraformBrush();
    ASSERT_TRUE(brush.shown);
    EXPECT_EQ(brush.column, 44);
    EXPECT_EQ(brush.row, 44);
    EXPECT_TRUE(plugIn->codes.empty()) << "a hover changes nothing";

    scene.getSelectionDrag().onLeftButtonDown(kWidth / 2, kHeight / 2, false);
    scene.getSelectionDrag().onMouseMove(kWidth / 2, kHeight / 2 - 10);
    // Ten pixels upwards raise the ground by 1 m. Cell 44 has its corners at 44 and 45, so these
    // rise together while 43 stays down.
    EXPECT_FLOAT_EQ(height(44, 44), 1.0f);
    EXPECT_FLOAT_EQ(height(45, 45), 1.0f);
    EXPECT_FLOAT_EQ(height(43, 44), 0.0f) << "brush size 1 covers one cell's corners";
    EXPECT_EQ(plugIn->codes, std::vector<int32_t>{8});
    EXPECT_EQ(brush.column, 44) << "the brush stays put while the button is down";
}

TEST_F(Terraform, WithShiftTheBrushLevelsItsAreaFirst) {
    // Makes the area uneven: one corner stands at 0.5 while the lowest is still at 0. Levelling
    // fills up to 0 + 1 = 1, whereas plain raising would take the bump to 1.5.
    doc().getTerrainMap()->raiseCells(44, 44, 44, 44, 0.5f, false, {});
    scene.getSelectionDrag().onMouseMove(kWidth / 2, kHeight / 2);
    scene.getSelectionDrag().onLeftButtonDown(kWidth / 2, kHeight / 2, false);
    // Set after the press and before the move, so it is the move that looks at the mode.
    setFastMode(true);
    scene.getSelectionDrag().onMouseMove(kWidth / 2, kHeight / 2 - 10);
    EXPECT_FLOAT_EQ(height(44, 44), 1.0f) << "filled up to the lowest + 1, not raised to 1.5";
    EXPECT_FLOAT_EQ(height(45, 44), 1.0f);
}

TEST_F(Terraform, TheBrushNeverShowsInOrthographicViewsNorInAZeroSizedView) {
    scene.setCurrentView(scene.getView(VXScene::kTopView));
    scene.getSelectionDrag().onMouseMove(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(scene.getSelectionDrag().getTerraformBrush().shown);
    scene.setCurrentView(scene.getView(VXScene::k3DView));
    // A view without width or height offers no direction to look along for a pixel, so no cell can
    // be found under the cursor.
    scene.setViewportSize(0, 0);
    scene.getSelectionDrag().onMouseMove(kWidth / 2 + 1, kHeight / 2);
    EXPECT_FALSE(scene.getSelectionDrag().getTerraformBrush().shown);
}

TEST_F(SceneMouse, TheRightButtonPansOutsideTheThreeDViewAndAStillReleaseOpensTheMenu) {
    ui.scrollX = 100;
    ui.scrollY = 50;
    scene.getSelectionDrag().onMouseMove(200, 150);
    scene.getSelectionDrag().onRightButtonDown(200, 150);
    scene.getSelectionDrag().onMouseMove(210, 155);
    scene.getSelectionDrag().onRightButtonUp(210, 155);
    // The cursor went 10 right and 5 down, and the scroll position moves the other way, 100 - 10
    // and 50 - 5, so the drawing follows the hand.
    EXPECT_EQ(ui.count("setViewScrollPosition 90 45"), 1) << ui.dump();
    EXPECT_EQ(ui.count("setViewCursor 2"), 1);
    EXPECT_EQ(ui.count("showContextMenu"), 0);
    EXPECT_EQ(ui.count("releaseMouse"), 1);

    // The second press is released on the same pixel. Only then does the menu open, and nothing
    // scrolls.
    ui.calls.clear();
    scene.getSelectionDrag().onRightButtonDown(210, 155);
    scene.getSelectionDrag().onRightButtonUp(210, 155);
    EXPECT_EQ(ui.count("showContextMenu 210 155"), 1) << ui.dump();
    EXPECT_EQ(ui.count("setViewScrollPosition"), 0);
}

TEST_F(SceneMouse, InTheThreeDViewTheRightButtonTogglesMouseLookWhichTurnsTheCamera) {
    scene.setCurrentView(scene.getView(VXScene::k3DView));
    DDDEditorView* camera = scene.get3DView();
    scene.getSelectionDrag().onRightButtonDown(10, 10);
    EXPECT_TRUE(isMouseLook());
    // The cursor is put in the middle of the 400 x 300 window, and later moves are measured from
    // there.
    EXPECT_EQ(ui.count("warpMouseCursor 200 150"), 1) << ui.dump();
    EXPECT_EQ(ui.count("setMouseCursorVisible 0"), 1);
    EXPECT_EQ(ui.count("clipMouseCursor 1"), 1);

    scene.getSelectionDrag().onMouseMove(210, 140);
    // The move is 10 pixels right and 10 up from the middle, at 0.3 degrees per pixel: yaw falls
    // by 3 and pitch rises by 3. The cursor is then warped back to the middle, so turning never
    // runs out of window.
    EXPECT_FLOAT_EQ(camera->yaw, -3.0f);
    EXPECT_FLOAT_EQ(camera->pitch, 3.0f);
    EXPECT_EQ(ui.count("warpMouseCursor 200 150"), 2);

    // The press alone ends mouse look; no release is needed, and no menu opens.
    scene.getSelectionDrag().onRightButtonDown(200, 150);
    EXPECT_FALSE(isMouseLook());
    EXPECT_EQ(ui.count("setMouseCursorVisible 1"), 1);
    EXPECT_EQ(ui.count("showContextMenu"), 0);
}

// begin, move and end form one gesture, and the scene refuses other edits until the end. The
// vectors are offsets that add up, not positions: (1, 0, 0) from the start and (0, 0, 2) from the
// move shift the track by (1, 0, 2).
TEST_F(SceneMouse, AMoveOfTheSelectionIsOneStepAndBlocksEditingMeanwhile) {
    buildStraightTrack();
    for (int i = 0; i < 3; ++i) doc().spline().getVertex(i)->selected = true;
    const Vector3 before = doc().spline().getVertex(1)->getPosition();
    scene.getSelectionDrag().beginMoveSelection(doc(), {1.0f, 0.0f, 0.0f}, true, 0, 0.0f, 0.0f);
    EXPECT_FALSE(scene.isEditable());
    scene.getSelectionDrag().beginMoveSelection(doc(), {1.0f, 0.0f, 0.0f}, true, 0, 0.0f, 0.0f);  // refused: not editable
    scene.getSelectionDrag().moveSelection({0.0f, 0.0f, 2.0f}, true, 0, 0.0f, 0.0f);
    scene.getSelectionDrag().endMoveSelection();
    EXPECT_TRUE(scene.isEditable());
    EXPECT_EQ(scene.getStepCount(), 1);
    for (int i = 0; i < 3; ++i) {
        // Had the second begin been accepted, its offset would have been applied as well and x
        // would be i + 2.
        EXPECT_FLOAT_EQ(doc().spline().getVertex(i)->getPosition().x, static_cast<float>(i) + 1.0f) << i;
        EXPECT_FLOAT_EQ(doc().spline().getVertex(i)->getPosition().z, 2.0f) << i;
    }
    // One undo takes back both offsets, as they were recorded as a single step. The step stays
    // counted after being undone, so the count below is still 1.
    scene.undo();
    EXPECT_EQ(doc().spline().getVertex(1)->getPosition(), before);
    scene.getSelectionDrag().endMoveSelection();  // nothing open: nothing happens
    EXPECT_EQ(scene.getStepCount(), 1);
}
