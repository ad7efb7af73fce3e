/*
 * Drives the editor's worker functions the way menus, keys, mouse and timer do, then checks what
 * they left in the scene, the editor options and the calls to the user interface. Workers take
 * only the program's context, so the fixture works on global state: it resets that state, builds a
 * scene with a closed circuit, and tears both down again after each test. The recording interface
 * stands in for windows and dialogs. Tests set its answers first, call a worker, then count the
 * recorded lines.
 */
#include <gtest/gtest.h>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXAddFundamentCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/tests/support/SceneGesture.h"
#include "editor/views/DDDEditorView.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/EditWorkers.h"
#include "editor/workers/FileChoosers.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/SimulationWorkers.h"
#include "editor/workers/ViewInput.h"
#include "editor/workers/ViewWorkers.h"
#include "engine/platform/HeldKeys.h"
#include "engine/render/RecordingBackend.h"
#include "model/document/TrackLayout.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"

namespace {

// The program's one scene with a small circuit, the top view current and the edit state as at
// start.
struct Workers : ::testing::Test {
    // The members are constructed before this body runs, so the recording port is already
    // installed when the scene is created. Clearing the calls comes last, so that the counts in a
    // test don't include what the setup itself triggered.
    Workers() {
        SceneGestureFixture::resetEditState();
        createScene();
        scene().setViewportSize(400, 300);
        buildTrackLayout(doc(), circleLayout(4, 20.0f, 2.0f), true);
        scene().endSession(nullptr);
        ui.calls.clear();
    }
    // The scene goes first: the members are destroyed only after this body, so the recording port
    // and backend still exist while the scene is deleted.
    ~Workers() override {
        deleteScene();
        SceneGestureFixture::resetEditState();
    }
    static VXScene& scene() { return *getScene(); }
    static TrackDocument& doc() { return *scene().getDocument(); }
    // The circuit starts without a terrain, so a test that needs terraforming calls this first.
    // The document takes over the map.
    void addTerrain() {
        doc().setTerrainMap(std::make_unique<TerrainMap>(11, 11, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0));
    }
    int mode() const { return static_cast<int>(editorOptions().editMode); }
    // The keys as the view passes them: it keeps which are down and hands them to key-up.
    void pressViewKey(ViewKey key, bool repeat) {
        // The key state is updated before the worker runs. On release this matters most: key-up
        // looks at the keys that remain, and the released one must no longer count among them.
        held.press(int(key));
        OnViewKeyDown(programContext(), key, repeat);
    }
    void releaseViewKey(ViewKey key) {
        held.release(int(key));
        OnViewKeyUp(programContext(), key, held);
    }

    vx3d::gl::RecordingBackend recording;
    RecordingUserInterface ui;
    vx3d::system::HeldKeys held;
};

} // namespace

// Each list is a full round back to mode 0. The top view goes 1, 4, 3, 0 and leaves out 5; the 3D
// view with a terrain goes 3, 5, 0 and leaves out 1 and 4.
TEST_F(Workers, SpaceCyclesTheModesOfTheViewAndTerraformsOnlyInThe3DViewWithATerrain) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        OnCycleEditMode(programContext());
        seen.push_back(mode());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 3, 0})) << "top view";

    addTerrain();
    OnView3D(programContext());
    // A kind other than tubes is set on purpose, so that the check inside the loop proves that
    // entering mode 3 in the 3D view changed it.
    editorOptions().SupportKind = kSupportKindSingle;
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        OnCycleEditMode(programContext());
        seen.push_back(mode());
        if (mode() == 3) {
            EXPECT_EQ(editorOptions().SupportKind, kSupportKindTubeOrBeam) << "tubes in the 3D view";
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 0})) << "3D view with a terrain";
}

// Terraforming is mode 5. The request is ignored in the top view and accepted in the 3D view, and
// a trip to the top view and back ends in mode 0.
TEST_F(Workers, TheThreeDViewDropsTerraformingAndTerraformingNeedsIt) {
    addTerrain();
    OnEditTerraform(programContext());
    EXPECT_EQ(mode(), 0) << "not outside the 3D view";
    OnView3D(programContext());
    OnEditTerraform(programContext());
    EXPECT_EQ(mode(), 5);
    OnViewTop(programContext());
    OnView3D(programContext());
    EXPECT_EQ(mode(), 0) << "switching to the 3D view while terraforming";
    OnViewTop(programContext());
    // Support mode, unlike terraforming, survives the switch to the 3D view, but its kind is
    // replaced by tubes or beams.
    OnSupportsBoxSupport(programContext());
    OnView3D(programContext());
    EXPECT_EQ(mode(), 3);
    EXPECT_EQ(editorOptions().SupportKind, kSupportKindTubeOrBeam);
}

TEST_F(Workers, TheToolCursorFollowsModeAndKind) {
    struct Case {
        int mode, support, beam, scenery, section, cursor;
    };
    // Each row names the mode, the selectors and the expected cursor. A selector counts only in
    // some modes: with mode 1 the section turns cursor 3 into 6, with mode 3 and support 4 the
    // beam decides between 13 and 22, and with mode 4 the scenery decides between 9 and 8.
    const Case cases[] = {
        {0, 5, 0, 1, 0, 0},   {1, 5, 0, 1, 0, 3},   {2, 5, 0, 1, 3, 7},   {1, 5, 0, 1, 4, 6},
        {3, 0, 0, 1, 0, 10},  {3, 3, 0, 1, 0, 11},  {3, 1, 0, 1, 0, 12},  {3, 4, 8, 1, 0, 13},
        {3, 4, 6, 1, 0, 22},  {3, 5, 0, 1, 0, 23},  {3, 10, 0, 1, 0, 24}, {3, 11, 0, 1, 0, 29},
        {4, 5, 0, 0, 0, 9},   {4, 5, 0, 7, 0, 8},   {5, 5, 0, 1, 0, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolCursorKind(static_cast<EditMode>(c.mode), c.support, c.beam, c.scenery, c.section), c.cursor)
            << c.mode << " " << c.support << " " << c.beam;
    }
    // From the reset state only the mode changes, and the cursor sent is 23, as in the table row
    // with mode 3 and support 5.
    editorOptions().editMode = EditMode::kAddSupport;
    EXPECT_TRUE(updateViewCursor(programContext()));
    EXPECT_EQ(ui.count("setViewCursor 23"), 1);
    // On a scene that is not editable the function answers false.
    scene().setEditable(false, 0);
    EXPECT_FALSE(updateViewCursor(programContext()));
}

// Velocity follows the keys still down, not the last event. W gives z 15; with S also pressed and
// W released z becomes -15; A adds x 10. Releasing S clears z alone, and the camera stops only
// when A goes up too.
TEST_F(Workers, HeldCameraKeysKeepTheSpeedOfTheKeyStillDown) {
    OnView3D(programContext());
    pressViewKey(ViewKey::W, false);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().z, 15.0f);
    EXPECT_TRUE(scene().getInsidePreview().isCameraMoving());
    pressViewKey(ViewKey::S, false);
    releaseViewKey(ViewKey::W);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().z, -15.0f);
    EXPECT_TRUE(scene().getInsidePreview().isCameraMoving());
    pressViewKey(ViewKey::A, false);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().x, 10.0f);
    releaseViewKey(ViewKey::S);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().z, 0.0f);
    EXPECT_TRUE(scene().getInsidePreview().isCameraMoving()) << "A is still held";
    releaseViewKey(ViewKey::A);
    EXPECT_FALSE(scene().getInsidePreview().isCameraMoving());
}

// Without a selection an arrow key scrolls by 5, or by 20 with Shift. The recorder doesn't store a
// new scroll position, so both presses start from 100 and give 95 and 80.
TEST_F(Workers, ArrowKeysScrollWithoutASelectionAndMoveOneSelectedVertexAsOneStep) {
    ui.scrollX = 100;
    ui.scrollY = 100;
    pressViewKey(ViewKey::Left, false);
    EXPECT_EQ(ui.count("setViewScrollPosition 95 100"), 1) << ui.dump();
    pressViewKey(ViewKey::Shift, false);
    pressViewKey(ViewKey::Left, false);
    EXPECT_EQ(ui.count("setViewScrollPosition 80 100"), 1) << ui.dump();
    releaseViewKey(ViewKey::Shift);
    pressViewKey(ViewKey::PageUp, false);  // nothing to move, no scrolling
    EXPECT_EQ(ui.count("setViewScrollPosition"), 2);
    OnView3D(programContext());
    pressViewKey(ViewKey::Left, false);
    EXPECT_EQ(ui.count("setViewScrollPosition"), 2) << "nothing in the 3D view";
    OnViewTop(programContext());

    BezrVertex* vertex = doc().spline().getVertex(1);
    vertex->selected = true;
    const float x = vertex->getPosition().x;
    // The distance is taken from the view's own snap step, so the test doesn't depend on its
    // default value.
    const float step = scene().getCurrentView()->snapStep;
    // The press and its repeat each move the vertex by one snap step within the same open session,
    // which makes the scene not editable meanwhile. Key-up closes it, so two moves leave a single
    // entry in the history.
    pressViewKey(ViewKey::Right, false);
    pressViewKey(ViewKey::Right, true);
    EXPECT_FALSE(scene().isEditable()) << "the move stays open while the key is down";
    releaseViewKey(ViewKey::Right);
    EXPECT_TRUE(scene().isEditable());
    EXPECT_FLOAT_EQ(vertex->getPosition().x, x + 2.0f * step);
    EXPECT_EQ(scene().getStepCount(), 1);
}

// Either a moving camera or a running simulation makes the timer answer true. An active modal
// state or a guarded preview stops it even while the simulation runs.
TEST_F(Workers, TheTimerRedrawsOnlyWhileTheCameraMovesOrTheSimulationRunsUnhindered) {
    EXPECT_FALSE(OnViewTimer(programContext()));
    scene().getInsidePreview().setCameraMoving(true);
    EXPECT_TRUE(OnViewTimer(programContext()));
    scene().getInsidePreview().setCameraMoving(false);
    doc().trains().simulation().running = 1;
    EXPECT_TRUE(OnViewTimer(programContext()));
    setModalActive(true);
    EXPECT_FALSE(OnViewTimer(programContext()));
    // The modal state must be off before the guard is tested, or the next check would get its
    // false from the wrong cause.
    setModalActive(false);
    scene().getInsidePreview().setGuarded(true);
    EXPECT_FALSE(OnViewTimer(programContext()));
    scene().getInsidePreview().setGuarded(false);
    doc().trains().simulation().running = 0;
}

// The same command is tried twice on a locked scene. The default call refuses it, while the call
// with both options false goes through; the step count of 1 shows that the refused one left
// nothing in the history.
TEST_F(Workers, TheEditPatternRunsOnlyOnAnEditableSceneUnlessTheWorkerSkipsTheCheck) {
    auto addFundament = [](TrackDocument& d) { return new VXAddFundamentCommand(d, {5.0f, 0.0f, 5.0f}); };
    scene().setEditable(false, 0);
    EXPECT_FALSE(runEditPattern(programContext(), addFundament));
    EXPECT_TRUE(runEditPattern(programContext(), addFundament, {false, false}));
    EXPECT_EQ(scene().getStepCount(), 1);
}

TEST_F(Workers, UndoDisabledDoesNothingButTheWaitCursorFlashes) {
    runEditPattern(programContext(), [](TrackDocument& d) { return new VXAddFundamentCommand(d, {5.0f, 0.0f, 5.0f}); });
    // Setting the flag directly blocks undo but keeps the history, so the same step can still be
    // undone once the flag is back on. Switching undo off in the preferences, by contrast, empties
    // the history.
    scene().undoEnabled = false;
    ui.calls.clear();
    OnEditUndo(programContext());
    EXPECT_EQ(doc().supports().getFundamentCount(), 1);
    EXPECT_EQ(ui.count("setWaitCursor 1"), 1);
    EXPECT_EQ(ui.count("setWaitCursor 0"), 1);
    scene().undoEnabled = true;
    OnEditUndo(programContext());
    EXPECT_EQ(doc().supports().getFundamentCount(), 0);
    OnEditRedo(programContext());
    EXPECT_EQ(doc().supports().getFundamentCount(), 1);
}

TEST_F(Workers, PreferencesApplyToTheCurrentViewOrAllAndUndoOffEmptiesTheHistory) {
    // One step is put in the history first, so that the count of 0 after the dialog shows it was
    // emptied.
    runEditPattern(programContext(), [](TrackDocument& d) { return new VXAddFundamentCommand(d, {5.0f, 0.0f, 5.0f}); });
    ui.dialogAnswer = true;
    PreferencesSettings& answer = ui.preferencesAnswer;
    answer.gridVerticalSpacing = 2.0f;
    answer.gridHorizontalSpacing = 3.0f;
    // This applies to the grid only. The loop below finds the new grid spacing in each view, but
    // the new snap of 0.25 only in the top view, which was current; the others keep 0.1.
    answer.gridApplyToAll = true;
    answer.moveSnap = 0.25f;
    answer.pickingArea = 7;
    // The fraction is cut off, not rounded: 40.7 is stored as 40, where rounding would give 41.
    answer.inside3DSize = 40.7f;
    answer.undoEnabled = false;
    answer.autoScale = false;
    OnOptionsPreferences(programContext());
    EXPECT_FLOAT_EQ(ui.shownPreferences.moveSnap, 0.1f) << "opened with the current view's snap";
    EXPECT_TRUE(ui.shownPreferences.undoEnabled);
    EXPECT_EQ(scene().getStepCount(), 0);
    EXPECT_FALSE(scene().undoEnabled);
    EXPECT_EQ(editorOptions().inside3DSize, 40);
    EXPECT_FALSE(editorOptions().autoScale);
    editorOptions().autoScale = true;
    for (int i = 0; i < VXScene::kViewCount; ++i) {
        EXPECT_FLOAT_EQ(scene().getView(i)->gridHorizontal, 3.0f) << i;
        EXPECT_FLOAT_EQ(scene().getView(i)->snapStep, i == VXScene::kTopView ? 0.25f : 0.1f) << i;
    }
    EXPECT_EQ(scene().getView(VXScene::kTopView)->snapRadius, 7);

    // The prepared answer still holds 40.7, so a worker that ignored Cancel would turn 55 into 40.
    ui.dialogAnswer = false;
    editorOptions().inside3DSize = 55;
    OnOptionsPreferences(programContext());
    EXPECT_EQ(editorOptions().inside3DSize, 55) << "Cancel keeps everything";
}

// The folders are dropped, the names come out as a before b although the dialog gave b first, and
// the old text is replaced.
TEST_F(Workers, TexturesAreJoinedByNameAndASceneObjectMustLieBelowTheObjectsFolder) {
    ui.dialogAnswer = true;
    ui.dialogPaths = {"/p/cartextures/b.png", "/p/cartextures/a.tga"};
    std::string names = "old";
    EXPECT_TRUE(chooseTrainTextures(names));
    EXPECT_EQ(names, "a.tga ; b.png");

    EditorOptions& options = editorOptions();
    options.objectsFolder = "/p/objects";
    // A file outside the objects folder is refused with one message box and leaves the name as it
    // was, yet its folder is still remembered as the last one used.
    ui.dialogPath = "/elsewhere/tree.3ds";
    std::string object = "park\\bench.3ds";
    EXPECT_FALSE(chooseSceneObjectFile(object));
    EXPECT_EQ(object, "park\\bench.3ds");
    EXPECT_EQ(ui.count("showMessageBox"), 1);
    EXPECT_EQ(options.lastSceneObject, "/elsewhere");

    ui.dialogPath = "/p/objects/park/fountain.3ds";
    EXPECT_TRUE(chooseSceneObjectFile(object));
    EXPECT_EQ(fileNameOf(object), "fountain.3ds");
    // Searching backwards from position 0 can match only at the start, so this means "begins with
    // park". The separator after it is left open.
    EXPECT_EQ(object.rfind("park", 0), 0u) << object;

    ui.dialogPath = "/p/environments/sunset.env";
    std::string environment;
    EXPECT_TRUE(chooseEnvironment(environment));
    EXPECT_EQ(environment, "sunset.env");
}

// With vertices hidden, select all passes them over but still takes the segments. The lookup gives
// null when more than one segment is selected and reports that through the second argument.
TEST_F(Workers, SelectAllTakesWhatTheViewShowsAndConnectLeavesTheAddModes) {
    scene().getCurrentView()->showVertices = false;
    OnEditSelectAll(programContext());
    EXPECT_FALSE(doc().spline().getVertex(0)->selected);
    int several = 0;
    EXPECT_EQ(doc().selection().getSelectedSegment(nullptr, &several), nullptr);
    EXPECT_EQ(several, 1) << "every segment is selected";

    editorOptions().editMode = EditMode::kAddVertexAtEnd;
    OnEditConnect(programContext());  // a closed circuit: nothing to connect, the mode still drops
    EXPECT_EQ(mode(), 0);
}

// The button acts like the W key: velocity 15 while held, 0 on release, with the mouse captured in
// between. The fundament count shows that the click didn't also build something.
TEST_F(Workers, InMouseLookTheLeftButtonFliesForwardWhileHeld) {
    OnView3D(programContext());
    setMouseLook(true);
    OnViewLeftButtonDown(programContext(), 10, 10, false);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().z, 15.0f);
    EXPECT_TRUE(scene().getInsidePreview().isCameraMoving());
    EXPECT_EQ(ui.count("captureMouse"), 1);
    OnViewLeftButtonUp(programContext(), 10, 10, false);
    EXPECT_FLOAT_EQ(scene().getInsidePreview().getCameraVelocity().z, 0.0f);
    EXPECT_FALSE(scene().getInsidePreview().isCameraMoving());
    EXPECT_EQ(ui.count("releaseMouse"), 1);
    EXPECT_EQ(doc().supports().getFundamentCount(), 0);
}

// One notch of 120 multiplies the scale by the zoom step and -120 takes it back. A delta of 0 does
// nothing, which is why three calls set the scroll bars only twice.
TEST_F(Workers, TheWheelZoomsTheCurrentViewAndSetsItsScrollBars) {
    EditorView* view = scene().getCurrentView();
    const float scale = view->scale;
    OnViewMouseWheel(programContext(), 120);
    EXPECT_FLOAT_EQ(view->scale, scale * EditorView::kZoomStep);
    EXPECT_EQ(ui.count("setViewScrollSizes"), 1);
    OnViewMouseWheel(programContext(), 0);
    OnViewMouseWheel(programContext(), -120);
    EXPECT_FLOAT_EQ(view->scale, scale);
    EXPECT_EQ(ui.count("setViewScrollSizes"), 2);
}
