/*
 * Tests the scene as the hub between commands, the document, plug-ins and the user interface. An
 * edit runs as a command inside a session; the document notifies the scene, and the end of the
 * session passes the change on to the current auto-support plug-in. Further tests cover loads that
 * wait for a drawing context, redraw requests, the pick state, and the order in which the scene,
 * its commands and its document are torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/history/Command.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "model/document/TrackLayout.h"
#include "model/document/UpdateBatch.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/track/BezrVertex.h"

namespace {

// An auto-support plug-in that writes down every change code it is told.
class RecordingPlugIn : public VXPlugIn {
public:
    void notifyChange(int32_t changeCode) override { codes.push_back(changeCode); }
    std::vector<int32_t> codes;
};

// A command that runs an edit on the document and ends like every track command: with an
// update of all change bits.
class DocumentEdit : public Command {
public:
    // With updateAll false the edit itself decides which change bits are raised; the pending-bits
    // test depends on that.
    DocumentEdit(TrackDocument& document, std::function<void(TrackDocument&)> edit, bool updateAll = true)
        : document(document), edit(std::move(edit)), updateAll(updateAll) {}
    bool execute() override {
        edit(document);
        if (updateAll) {
            document.update(0xFFFFFFFFu);
        }
        return true;
    }
    void undo() override {}
    std::string getCaption() const override { return "edit"; }

private:
    TrackDocument& document;
    std::function<void(TrackDocument&)> edit;
    bool updateAll;
};

struct SceneFixture : ::testing::Test {
    // Registers the plug-in, builds a four-vertex track and then wipes all records, so a test sees
    // only the calls it causes itself.
    SceneFixture() {
        auto owned = std::make_unique<RecordingPlugIn>();
        // The raw pointer is taken before the move, after which owned is empty and the registry
        // owns the plug-in.
        plugIn = owned.get();
        scene.getPlugInRegistry().keepPlugIn(std::move(owned));
        // Must follow keepPlugIn: a plug-in the registry does not hold is not accepted as current.
        scene.getPlugInRegistry().setCurrentAutoSupportPlugIn(plugIn);
        buildTrackLayout(*scene.getDocument(), circleLayout(4, 20.0f, 2.0f), true);
        scene.endSession(nullptr);  // forget the build's own notification
        plugIn->codes.clear();
        ui.calls.clear();
    }

    // Runs one command in a complete session. A null owner stands for the user interface. The
    // command must come from new, because the scene takes it over and deletes it.
    void runSession(VXPlugIn* owner, Command* command) {
        scene.beginSession(owner);
        ASSERT_TRUE(scene.isEditable());
        scene.execute(command);
        scene.getSelectionDrag().resetPickState();
        scene.endSession(owner);
    }

    Command* rollEdit() {
        return new DocumentEdit(*scene.getDocument(), [](TrackDocument& d) { d.spline().getVertex(1)->setRoll(0.5); });
    }

    RecordingUserInterface ui;
    CMainDoc mainDoc{"/nonexistent"};  // no recent files are written here
    // Declared after ui and mainDoc, so it is destroyed first, while both still exist.
    VXScene scene;
    RecordingPlugIn* plugIn = nullptr;
};

} // namespace

// The return value says whether the state changed. Only the owner that made the scene editable can
// end that: owner 0 holds it at first, so 5 is refused; once 5 has taken it, 0 is refused.
TEST_F(SceneFixture, EditableFollowsTheOwnerRule) {
    EXPECT_FALSE(scene.setEditable(true, 0));  // already editable
    EXPECT_TRUE(scene.isEditable());
    EXPECT_FALSE(scene.setEditable(false, 5));  // owner 0 made it editable
    EXPECT_TRUE(scene.isEditable());
    EXPECT_TRUE(scene.setEditable(false, 0));
    EXPECT_FALSE(scene.isEditable());
    EXPECT_FALSE(scene.setEditable(false, 0));
    EXPECT_TRUE(scene.setEditable(true, 5));
    EXPECT_FALSE(scene.setEditable(false, 0));
    EXPECT_TRUE(scene.setEditable(false, 5));
}

TEST_F(SceneFixture, OnlyAUserInterfaceSessionThatChangedSomethingTellsThePlugIn) {
    struct Case {
        const char* name;
        bool ownedByPlugIn;
        bool changes;
        // The codes the plug-in should receive; -1 is 0xFFFFFFFF, all change bits, read as a
        // signed number.
        std::vector<int32_t> told;
    };
    const Case cases[] = {
        {"user interface, command", false, true, {-1}},
        {"plug-in's own session", true, true, {}},
        {"nothing changed", false, false, {}},
    };
    for (const Case& c : cases) {
        plugIn->codes.clear();
        mainDoc.SetModifiedFlag(false);
        VXPlugIn* owner = c.ownedByPlugIn ? plugIn : nullptr;
        if (c.changes) {
            runSession(owner, rollEdit());
        } else {
            scene.beginSession(owner);
            scene.endSession(owner);
        }
        EXPECT_EQ(plugIn->codes, c.told) << c.name;
        // The changed mark is gone after the session even where the plug-in was not told. The
        // modified flag behaves differently: a plug-in's own edit sets it as well.
        EXPECT_FALSE(scene.hasChanged()) << c.name;
        EXPECT_EQ(mainDoc.IsModified(), c.changes) << c.name;
    }
}

// The batch leaves bit 2 pending and the command sends no update of its own, so the end of the
// session has to deliver the 2 and clear it.
TEST_F(SceneFixture, PendingBitsAloneReachThePlugInAsTheirOwnCode) {
    runSession(nullptr, new DocumentEdit(
                            *scene.getDocument(), [](TrackDocument& d) { UpdateBatch(d, 2, UpdateBatch::kLeavePending); }, false));
    EXPECT_EQ(plugIn->codes, std::vector<int32_t>{2});
    EXPECT_EQ(scene.getDocument()->getPendingChanges(), 0u);
    // Nothing is pending any more, yet the call repeats the last code: the plug-in has now seen 2
    // twice.
    scene.notifyChangeListener();
    EXPECT_EQ(plugIn->codes, (std::vector<int32_t>{2, 2}));
}

TEST_F(SceneFixture, WithoutACurrentPlugInSessionsStillEnd) {
    scene.getPlugInRegistry().removePlugIns();
    // The registry owned the plug-in, so the pointer must not be used after the removal.
    plugIn = nullptr;
    runSession(nullptr, rollEdit());
    scene.notifyChangeListener();
    EXPECT_FALSE(scene.isSessionOpen());
    EXPECT_EQ(scene.getStepCount(), 1);
}

TEST_F(SceneFixture, AForeignPlugInCannotBecomeCurrent) {
    // Not handed to the registry. The attempt to select it leaves no current plug-in at all, not
    // even the one chosen by the fixture.
    RecordingPlugIn stranger;
    scene.getPlugInRegistry().setCurrentAutoSupportPlugIn(&stranger);
    EXPECT_EQ(scene.getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr);
    runSession(nullptr, rollEdit());
    EXPECT_TRUE(stranger.codes.empty());
}

TEST_F(SceneFixture, ALoadBeforeTheDrawingContextIsFinishedByOnInitGL) {
    TrackDocument& document = *scene.getDocument();
    // Two missing objects but one expected box: the warning is given once per load, not once per
    // object.
    for (const char* name : {"gone-a", "gone-b"}) {
        auto* instance = new SceneObjectInstance(vx3d::Vector3(), "dummy", name, 1.0f, vx3d::Vector3());
        instance->missing = true;
        document.scenery().addSceneObjectInstance(instance);
    }
    scene.onTrackLoaded();
    EXPECT_TRUE(scene.isLoadDeferred());
    // Until the context exists the load makes no user interface call; the warning waits as well.
    EXPECT_TRUE(ui.calls.empty()) << ui.dump();

    scene.OnInitGL();
    EXPECT_FALSE(scene.isLoadDeferred());
    EXPECT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_EQ(ui.count("showMessageBox edit.error.containsinvalidreferences | edit.title.warning | 0 1"), 1)
        << ui.dump();
    // The context is made current once and released once, so the pair stays balanced.
    EXPECT_EQ(ui.count("makeViewGLCurrent"), 1);
    EXPECT_EQ(ui.count("releaseViewGL"), 1);

    // Once the context exists a load finishes at once; with warnings off nothing is shown.
    ui.calls.clear();
    editorOptions().warnings = false;
    scene.onTrackLoaded();
    // The options are global, so the setting goes back on right after the call it was changed for.
    editorOptions().warnings = true;
    EXPECT_FALSE(scene.isLoadDeferred());
    EXPECT_EQ(ui.count("showMessageBox"), 0) << ui.dump();
    // The wait cursor proves that the load really ran, and that the missing box is not due to a
    // skipped load.
    EXPECT_EQ(ui.count("setWaitCursor 1"), 1) << ui.dump();
}

TEST_F(SceneFixture, TheBrushAndTheCameraRedrawOnlyOnARealChange) {
    scene.getSelectionDrag().hideTerraformBrush();
    EXPECT_EQ(ui.count("invalidateView"), 0);
    scene.getSelectionDrag().getTerraformBrush().shown = true;
    scene.getSelectionDrag().hideTerraformBrush();
    EXPECT_FALSE(scene.getSelectionDrag().getTerraformBrush().shown);
    EXPECT_EQ(ui.count("invalidateView"), 1);

    // 1234 is only a marker that shows whether the timer was reset.
    scene.getInsidePreview().setLastFrameTime(1234);
    scene.getInsidePreview().setCameraMoving(false);  // unchanged: the timer stays
    EXPECT_EQ(scene.getInsidePreview().getLastFrameTime(), 1234u);
    scene.getInsidePreview().setCameraMoving(true);
    EXPECT_EQ(scene.getInsidePreview().getLastFrameTime(), 0u);
    // Starting to move zeroes the timer but asks for no redraw, so the count is still the one from
    // the brush. Stopping asks for one and brings it to 2.
    EXPECT_EQ(ui.count("invalidateView"), 1);
    scene.getInsidePreview().setCameraMoving(false);
    EXPECT_EQ(ui.count("invalidateView"), 2);
}

TEST_F(SceneFixture, ResetPickStateForgetsTheDragAndTheButtons) {
    // A reference, so the checks below see the reset made in place.
    PickState& state = scene.getSelectionDrag().getPickState();
    state.draggedObject = scene.getDocument()->spline().getVertex(0);
    state.draggedPoint = 2;
    state.moveOpen = true;
    state.leftButtonDown = true;
    state.panned = true;
    scene.getSelectionDrag().resetPickState();
    EXPECT_EQ(state.draggedObject, nullptr);
    EXPECT_EQ(state.draggedPoint, -1);
    EXPECT_FALSE(state.moveOpen || state.leftButtonDown || state.panned);
}

// Writes down how many vertices the document still had when the command went.
class WitnessCommand : public Command {
public:
    WitnessCommand(const TrackDocument& document, int& seen) : document(document), seen(seen) {}
    // Reads the document while being destroyed, so the document must outlive the command. The
    // constructor's seen must outlive it too, as the result is written there.
    ~WitnessCommand() override { seen = document.spline().getVertexCount(); }
    bool execute() override { return true; }
    void undo() override {}
    std::string getCaption() const override { return "witness"; }

private:
    const TrackDocument& document;
    int& seen;
};

TEST(VXSceneLifetime, RecordedAndOpenGroupCommandsGoWhileTheDocumentIsWhole) {
    // -1 cannot be a vertex count, so it would remain only if the command was not destroyed.
    int recordedSaw = -1;
    int groupedSaw = -1;
    {
        VXScene scene;
        TrackDocument& document = *scene.getDocument();
        buildTrackLayout(document, circleLayout(4, 20.0f, 2.0f), true);
        scene.execute(new WitnessCommand(document, recordedSaw));
        // The group is left open on purpose: its command is not in the recorded history yet, and
        // the scene has to delete it by another path.
        scene.beginCompound("left open by a plug-in");
        scene.execute(new WitnessCommand(document, groupedSaw));
    }
    // The full 4 shows that the vertices were still in place when the commands went.
    EXPECT_EQ(recordedSaw, 4);
    EXPECT_EQ(groupedSaw, 4);
}

TEST(VXSceneLifetime, TheSceneLeavesTheDocumentsObserversAndTheGlobalPointer) {
    RecordingUserInterface ui;
    // Holds only if no earlier test in the same process left a global scene behind.
    EXPECT_EQ(getScene(), nullptr);
    createScene();
    VXScene* scene = getScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getDocument()->hasObserver(scene));
    createScene();  // a second call keeps the one scene
    EXPECT_EQ(getScene(), scene);
    deleteScene();
    EXPECT_EQ(getScene(), nullptr);
    // Deleting with no scene present must do nothing.
    deleteScene();

    // A document that outlives its observer's removal tells nobody.
    VXScene local;
    TrackDocument& document = *local.getDocument();
    // The observer list is the link by which an update marks the scene as changed; once removed,
    // even an update of all bits leaves it unmarked.
    document.removeObserver(&local);
    document.update(0xFFFFFFFFu);
    EXPECT_FALSE(local.hasChanged());
}
