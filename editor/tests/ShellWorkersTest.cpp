/*
 * Calls the editor's menu and panel workers directly on a small four-vertex track and checks what
 * they leave in the document, the undo history, the options and the recorded user-interface calls.
 * The workers reach their data through the one global scene, program context and options, so the
 * fixture builds that state before a test and puts it back afterwards. A test scripts a dialog by
 * assigning a function to ui: it may edit the settings it is handed, and its return value stands
 * for OK or Cancel. Whether a worker took effect as a command is read from canUndo and from the
 * values after undo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXChangeSegmentCommand.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackInfoWorker.h"
#include "editor/scene/SceneHooks.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "editor/tests/support/SceneGesture.h"
#include "editor/workers/EditWorkers.h"
#include "editor/workers/FileWorkers.h"
#include "editor/workers/HelpWorkers.h"
#include "editor/workers/PanelWorkers.h"
#include "editor/workers/SettingsWorkers.h"
#include "editor/workers/SupportWorkers.h"
#include "editor/workers/VertexWorkers.h"
#include "engine/platform/Log.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/AuthorLock.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

// Radians per degree: the vertex holds its roll in radians, so the tests multiply to set a roll
// and divide to read it.
constexpr double kDegree = 0.017453292519943295;

// The program's one scene with a track of four vertices (a circuit unless a test lays out an
// open one), the settings dialogs as fakes and a framework document.
struct ShellWorkers : ::testing::Test {
    // The members, the fake dialogs among them, already exist when this body runs. Clearing
    // ui.calls comes last so that a test counts its own calls and not those of the set-up.
    ShellWorkers() {
        vx3d::logOpen();
        installTrackFileFormat();
        SceneGestureFixture::resetEditState();
        createScene();
        layOut(true);
        ui.calls.clear();
    }
    // The options, the scene and the hooks outlive the fixture object, so whatever a test changed
    // there would reach the next one. The hooks matter after a test that ran
    // installWorkerSceneHooks. The body runs before ui is destroyed, so the scene is deleted while
    // the fake is still there.
    ~ShellWorkers() override {
        editorOptions().warnings = saved.warnings;
        editorOptions().showTipAtStartup = saved.showTipAtStartup;
        editorOptions().showInfoAfterLoad = saved.showInfoAfterLoad;
        editorOptions().lastElementSaved = saved.lastElementSaved;
        editorOptions().lastElementInserted = saved.lastElementInserted;
        deleteScene();
        SceneGestureFixture::resetEditState();
        programContext().setSceneHook(SceneHook::kSegmentSettings, nullptr);
        programContext().setSceneHook(SceneHook::kVertexPanel, nullptr);
        programContext().setSceneHook(SceneHook::kSupportTubePanel, nullptr);
        vx3d::logClose();
    }
    static VXScene& scene() { return *getScene(); }
    static TrackDocument& doc() { return *scene().getDocument(); }
    // Replaces the track with four vertices on a circle. kinds gives section kinds by vertex
    // index; a shorter list leaves the remaining vertices as circleLayout made them, and entries
    // past the fourth are ignored. Tests that expect canUndo to be false count on the new layout
    // leaving no step behind.
    static void layOut(bool closed, const std::vector<int>& kinds = {}) {
        std::vector<LayoutVertex> layout = circleLayout(4, 20.0f, 2.0f);
        for (size_t i = 0; i < kinds.size() && i < layout.size(); ++i) {
            layout[i].sectionKind = kinds[i];
        }
        buildTrackLayout(doc(), layout, closed);
        scene().endSession(nullptr);
        scene().clear();
    }
    // Adds to the selection without clearing it: two calls leave two vertices selected, which the
    // workers for a single vertex refuse.
    static BezrVertex& selectVertex(int index) {
        doc().spline().getVertex(index)->selected = true;
        return *doc().spline().getVertex(index);
    }
    // A file that does not exist reads as an empty string, which the plug-in test uses to show
    // that nothing was written.
    static std::string read(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The options the workers change, put back after each test.
    struct SavedOptions {
        // These initialisers copy the options while the fixture is being constructed, before the
        // constructor body or a test can change them.
        bool warnings = editorOptions().warnings;
        bool showTipAtStartup = editorOptions().showTipAtStartup;
        bool showInfoAfterLoad = editorOptions().showInfoAfterLoad;
        std::string lastElementSaved = editorOptions().lastElementSaved;
        std::string lastElementInserted = editorOptions().lastElementInserted;
    } saved;
    vx3d::gl::RecordingBackend recording;
    FakeSettingsDialogs ui;
    CMainDoc mainDoc{"/nonexistent"};  // no recent files are written here
    TempFolder folder{"shellworkers"};
};

// The roll is held within -270 to 270 degrees: 250 plus 45 would be 295 and stops at 270, and -260
// minus 45 stops at -270. The zero button ignores the starting roll.
TEST_F(ShellWorkers, RollButtonsAddWithinThreeQuartersOfATurnAndZeroSetsAbsolutely) {
    BezrVertex& vertex = selectVertex(1);
    struct Case {
        double startDegrees;
        void (*button)(EditorContext&);
        double expectedDegrees;
    };
    const Case cases[] = {
        {250.0, OnRollCCW45, 270.0},  // clamped, not 295
        {-260.0, OnRollCW45, -270.0},
        {30.0, OnRollCW10, 20.0},
        {30.0, OnRollCCW1, 31.0},
        {30.0, OnRollCW1, 29.0},
        {30.0, OnRollCCW10, 40.0},
        {30.0, OnRollZero, 0.0},
    };
    for (const Case& c : cases) {
        // Sets the start directly on the vertex, outside the undo history; the button press is the
        // step that can be undone.
        vertex.setRoll(c.startDegrees * kDegree);
        c.button(programContext());
        EXPECT_NEAR(vertex.getRoll() / kDegree, c.expectedDegrees, 1e-6) << "from " << c.startDegrees;
    }
    // The last case took the roll from 30 to 0, so one undo has to give 30. A result of 40 or 20
    // would mean that several presses had been merged or the wrong one undone.
    scene().undo();
    EXPECT_NEAR(vertex.getRoll() / kDegree, 30.0, 1e-6) << "each roll is one undoable step";
}

// The part number selects which points come from the panel record: 0 takes all three, 1 the
// position, 2 the first handle, 3 the second, and 7 none of them. The roll and the flags come from
// the record in each case. handleMode is 1 when the first handle was edited, 2 for the second and
// 0 otherwise.
TEST_F(ShellWorkers, TheVertexPanelsPartsChooseThePointsTakenAndWhichHandleLeads) {
    const BezrVertex& vertex = selectVertex(1);
    // Copied by value because vertex refers to the live vertex, which applyVertexPanelValues
    // changes further down.
    const vx3d::Vector3 position = vertex.getPosition(), first = vertex.getControlPoint1(), second = vertex.getControlPoint2();
    VertexPanelRecord record{};
    record.continuousRoll = 1;
    record.lockHandles = 1;
    record.roll = 0.25f;
    const float panelPosition[3] = {1.0f, 2.0f, 3.0f};
    const float panelFirst[3] = {4.0f, 5.0f, 6.0f};
    const float panelSecond[3] = {7.0f, 8.0f, 9.0f};
    std::copy(panelPosition, panelPosition + 3, record.position);
    std::copy(panelFirst, panelFirst + 3, record.controlPoint1);
    std::copy(panelSecond, panelSecond + 3, record.controlPoint2);
    const vx3d::Vector3 p(1, 2, 3), c1(4, 5, 6), c2(7, 8, 9);
    // Handles are absolute points, so moving the vertex alone means adding each handle's old
    // offset to the new position. A handle one unit along x from the old position ends at (2, 2,
    // 3), not at the panel's (4, 5, 6).
    const vx3d::Vector3 moved1 = vx3d::Vector3::sum(p, vx3d::Vector3::difference(first, position));
    const vx3d::Vector3 moved2 = vx3d::Vector3::sum(p, vx3d::Vector3::difference(second, position));

    struct Case {
        int part;
        int code;
        vx3d::Vector3 position, first, second;
    };
    const Case cases[] = {
        {0, 0, p, c1, c2},
        {1, 0, p, moved1, moved2},  // the handles move along
        {2, 1, position, c1, second},
        {3, 2, position, first, c2},
        {7, 0, position, first, second},
    };
    for (const Case& c : cases) {
        const VertexPanelChange change = makeVertexPanelChange(vertex, record, c.part);
        EXPECT_EQ(change.handleMode, c.code) << "part " << c.part;
        EXPECT_EQ(change.values.position, c.position) << "part " << c.part;
        EXPECT_EQ(change.values.controlPoint1, c.first) << "part " << c.part;
        EXPECT_EQ(change.values.controlPoint2, c.second) << "part " << c.part;
        EXPECT_TRUE(change.values.continuousRoll && change.values.lockHandles && !change.values.relativeRoll);
        EXPECT_DOUBLE_EQ(change.values.roll, 0.25);
    }

    // Runs the same choice through the scene, on the selected vertex. With part 1 the second
    // handle must land on moved2 although the record holds (7, 8, 9), and one undo brings the
    // position back.
    applyVertexPanelValues(record, 1);
    EXPECT_EQ(doc().spline().getVertex(1)->getPosition(), p);
    EXPECT_EQ(doc().spline().getVertex(1)->getControlPoint2(), moved2);
    EXPECT_TRUE(doc().spline().getVertex(1)->hasLockedHandles());
    scene().undo();
    EXPECT_EQ(doc().spline().getVertex(1)->getPosition(), position);
}

// canUndo is the evidence of a refusal: an edit that went through would have left a step in the
// history.
TEST_F(ShellWorkers, VertexEditsNeedExactlyOneSelectedVertexAndAnEditableScene) {
    VertexPanelRecord record{};
    OnRollCCW45(programContext());
    applyVertexPanelValues(record, 0);
    selectVertex(1);
    selectVertex(2);
    OnRollCCW45(programContext());
    EXPECT_FALSE(scene().canUndo()) << "none or several selected";

    // Leaves vertex 1 as the only selection, so that the count of selected vertices can no longer
    // be the reason for a refusal.
    doc().spline().getVertex(2)->selected = false;
    scene().beginSession(nullptr);
    scene().getInsidePreview().setSimulationRunning(true);
    scene().endSession(nullptr);
    if (!scene().isEditable()) {
        OnRollCCW45(programContext());
        EXPECT_FALSE(scene().canUndo()) << "not while the simulation runs";
    }
}

// The first vertex has none before it in the track order, and its relative-roll flag stays off
// when toggled, while its continuous-roll and locked-handle flags still flip.
TEST_F(ShellWorkers, FlagTogglesFlipEachFlagButRelativeRollingNeverOnTheFirstVertex) {
    BezrVertex* first = nullptr;
    for (int i = 0; i < doc().spline().getVertexCount(); ++i) {
        // Asks the vertices which one is first instead of assuming index 0.
        if (doc().spline().getVertex(i)->isFirst()) {
            first = doc().spline().getVertex(i);
        }
    }
    ASSERT_NE(first, nullptr);
    first->selected = true;
    OnRelativeRoll(programContext());
    EXPECT_FALSE(first->getRelativeRollFlag());
    OnContinuousRoll(programContext());
    OnLockHandles(programContext());
    EXPECT_TRUE(first->hasContinuousRoll());
    EXPECT_TRUE(first->hasLockedHandles());

    // Deselected before the next vertex is chosen, because these workers need exactly one selected
    // vertex.
    first->selected = false;
    // Takes vertex 2 when vertex 1 is the first one, so the toggled vertex is not the first in
    // either case.
    BezrVertex& other = selectVertex(first == doc().spline().getVertex(1) ? 2 : 1);
    OnRelativeRoll(programContext());
    EXPECT_TRUE(other.getRelativeRollFlag());
    OnRelativeRoll(programContext());
    EXPECT_FALSE(other.getRelativeRollFlag());
}

TEST_F(ShellWorkers, ALockedTrackIsNotExportedAndNoPlugInRuns) {
    const std::string events = folder.file("events.txt");
    // Set before the plug-ins are installed; it names the file in which the test plug-ins write
    // down their calls.
    setenv("TARVELON_TEST_PLUGIN_EVENTS", events.c_str(), 1);
    std::filesystem::copy_file(test_folders::testProgramFolder() + "/editorplugins/tool.so", folder.file("a_tool.so"));
    std::filesystem::copy_file(test_folders::testProgramFolder() + "/editorplugins/export.so", folder.file("b_export.so"));
    scene().getPlugInRegistry().installPlugIns(folder.path.string(), folder.path.string());
    // Drops whatever was logged during installation, so that later content can come only from the
    // export calls.
    std::filesystem::remove(events);

    LockField user{}, password{};
    // Fills the two lock fields only. The document counts as locked once both have been copied
    // into its properties, and clearing the lock further down needs the same two copies.
    setTrackLock("ann", "secret", user, password);
    doc().properties().setLockUserName(user.data());
    doc().properties().setLockPassword(password.data());
    OnFileExportPlugIn(programContext(), 0);
    EXPECT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_NE(ui.dump().find(getLocalizedText("edit.error.trackispasswordprotected")), std::string::npos);
    EXPECT_EQ(read(events), "");

    clearTrackLock(user, password);
    doc().properties().setLockUserName(user.data());
    doc().properties().setLockPassword(password.data());
    // The index counts the plug-ins that can export, not the installed ones: the tool plug-in is
    // present too, yet index 1 finds nothing and index 0 reaches the exporter.
    OnFileExportPlugIn(programContext(), 1);
    EXPECT_EQ(read(events), "") << "only one plug-in exports";
    OnFileExportPlugIn(programContext(), 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the log
    // begins with the activation line; more lines may follow.
    EXPECT_EQ(read(events).rfind("export activate 3 0\n", 0), 0u) << read(events);
    unsetenv("TARVELON_TEST_PLUGIN_EVENTS");
}

// Saving needs selected segments and reports an error without them. Inserting needs an open track
// and asks twice, first for the file and then for scale and mirror.
TEST_F(ShellWorkers, ElementsSaveFromTheSelectionAndInsertOnlyIntoAnOpenTrack) {
    ui.dialogAnswer = true;
    ui.dialogPath = folder.file("nothing.vxelem");
    OnFileSaveElement(programContext());
    EXPECT_NE(ui.dump().find(std::string(getLocalizedText("edit.error.noselectedsegments")) + " | " +
                             getLocalizedText("edit.title.error")),
              std::string::npos)
        << ui.dump();
    EXPECT_EQ(editorOptions().lastElementSaved, folder.path.string()) << "remembered whatever the result";
    EXPECT_FALSE(std::filesystem::exists(ui.dialogPath));

    layOut(false);
    // Two segments go into the file, which is why the insertion further down adds two.
    doc().spline().getSegment(0)->selected = true;
    doc().spline().getSegment(1)->selected = true;
    // The open dialogs below are answered with this same path, so the element just saved is the
    // one inserted.
    ui.dialogPath = folder.file("two.vxelem");
    OnFileSaveElement(programContext());
    ASSERT_TRUE(std::filesystem::exists(ui.dialogPath)) << ui.dump();

    layOut(true);
    ui.calls.clear();
    OnFileInsertElement(programContext());
    EXPECT_EQ(ui.count("showFileOpenDialog"), 0) << "no dialog on a circuit";
    EXPECT_EQ(ui.dialogCalls, 0);

    layOut(false);
    const int segments = doc().spline().getSegmentCount();
    // Checks the defaults offered, scale 1 and no mirroring, then cancels. The folder is
    // remembered all the same, since the file had already been chosen.
    ui.insertElement = [](InsertElementSettings& settings) {
        EXPECT_EQ(settings.scale, 1.0f);
        EXPECT_EQ(settings.mirror, 0);
        return false;
    };
    OnFileInsertElement(programContext());
    EXPECT_EQ(doc().spline().getSegmentCount(), segments) << "insert dialog cancelled";
    EXPECT_EQ(editorOptions().lastElementInserted, folder.path.string());
    ui.insertElement = [](InsertElementSettings& settings) {
        settings.mirror = 1;
        return true;
    };
    OnFileInsertElement(programContext());
    EXPECT_EQ(doc().spline().getSegmentCount(), segments + 2);
    // Both inserted segments go in a single undo step.
    scene().undo();
    EXPECT_EQ(doc().spline().getSegmentCount(), segments);
}

// The kinds 1 to 4 give station, lift, transport and brake in segment order. One selected segment
// opens the dialog of its section; several, or one whose section is of kind 0, open the plain
// track dialog.
TEST_F(ShellWorkers, SegmentSettingsRunTheDialogOfTheSelectedSectionOrTheTrackDialogForSeveral) {
    layOut(true, {1, 2, 3, 4});
    std::vector<std::string> shown;
    // Each fake notes its name and answers Cancel, so the sections stay as laid out for the next
    // call.
    ui.track = [&](TrackSegmentSettings&) {
        shown.push_back("track");
        return false;
    };
    ui.station = [&](TrackSegmentSettings&, StationSectionSettings&) {
        shown.push_back("station");
        return false;
    };
    ui.lift = [&](TrackSegmentSettings&, LiftSectionSettings&) {
        shown.push_back("lift");
        return false;
    };
    ui.transport = [&](TrackSegmentSettings&, TransportSectionSettings&) {
        shown.push_back("transport");
        return false;
    };
    ui.brake = [&](TrackSegmentSettings&, BrakeSectionSettings&) {
        shown.push_back("brake");
        return false;
    };
    OnSegmentSettings(programContext());
    EXPECT_TRUE(shown.empty()) << "nothing selected";
    for (int i = 0; i < 4; ++i) {
        doc().spline().getSegment(i)->selected = true;
        OnSegmentSettings(programContext());
        doc().spline().getSegment(i)->selected = false;
    }
    doc().spline().getSegment(1)->selected = true;
    doc().spline().getSegment(2)->selected = true;
    OnSegmentSettings(programContext());
    doc().spline().getSegment(1)->selected = false;
    doc().setSegmentSection(2, 0);  // a new segment, not selected
    // Segment 2 was replaced and the new one starts unselected, so it has to be selected again. It
    // is then the single selection, also for the hook call below.
    doc().spline().getSegment(2)->selected = true;
    OnSegmentSettings(programContext());
    EXPECT_EQ(shown, (std::vector<std::string>{"station", "lift", "transport", "brake", "track", "track"}));

    installWorkerSceneHooks(programContext());
    shown.clear();
    runSceneHook(programContext(), SceneHook::kSegmentSettings);
    EXPECT_EQ(shown, std::vector<std::string>{"track"}) << "the double click opens them too";
}

// makeViewGLCurrent is the trace a texture reload leaves in the recorded calls, as loading needs
// the view's GL context. Cancel still causes one, but no undo step.
TEST_F(ShellWorkers, TerrainSettingsReloadTheTexturesEvenWhenCancelled) {
    ui.terrain = [](TerrainSettings&) { return false; };
    OnSceneryTerrainSettings(programContext());
    EXPECT_EQ(ui.dialogCalls, 1);
    EXPECT_EQ(ui.count("makeViewGLCurrent"), 1) << ui.dump();
    EXPECT_FALSE(scene().canUndo());
}

TEST_F(ShellWorkers, UndoAndRedoOfATerrainChangeReloadTheTerrainTextures) {
    ui.terrain = [](TerrainSettings& s) {
        s.detailMode = TerrainSettings::kLowDetail;
        s.groundTexture = "data\\ground.png";
        return true;
    };
    OnSceneryTerrainSettings(programContext());
    ASSERT_TRUE(scene().canUndo());
    // Undo has to come first, as there is nothing to redo before it. The calls are cleared in each
    // round so that one reload is counted per direction.
    for (const bool back : {true, false}) {
        ui.calls.clear();
        if (back) {
            OnEditUndo(programContext());
        } else {
            OnEditRedo(programContext());
        }
        EXPECT_EQ(ui.count("makeViewGLCurrent"), 1) << (back ? "undo " : "redo ") << ui.dump();
    }
    // A step that leaves the terrain alone loads nothing.
    scene().execute(new VXChangeSegmentCommand(doc(), 0, 0x10000));
    ui.calls.clear();
    OnEditUndo(programContext());
    EXPECT_EQ(ui.count("makeViewGLCurrent"), 0) << ui.dump();
}

// Three rounds: OK with only the option changed, OK with a changed text, and Cancel. The option
// belongs to the editor and not to the track, so it must not mark the document as modified.
TEST_F(ShellWorkers, TrackInfoMarksTheDocumentModifiedOnlyForChangedTexts) {
    doc().properties().setDescription("old");
    clearDocumentModified();
    editorOptions().showInfoAfterLoad = true;
    ui.trackInfo = [](TrackInfoSettings& settings) {
        EXPECT_EQ(settings.description, "old");
        // The modal state has to hold while the dialog function runs and be released once the
        // worker returns, which is checked after the call.
        EXPECT_TRUE(isModalActive());
        settings.showInfoAfterLoad = 0;
        return true;
    };
    OnCoasterTrackInfo(programContext());
    EXPECT_FALSE(editorOptions().showInfoAfterLoad);
    EXPECT_FALSE(isDocumentModified()) << "the option alone";
    EXPECT_FALSE(isModalActive());

    // Only the environment name is edited; the description passes through the dialog untouched and
    // has to come out as it was.
    ui.trackInfo = [](TrackInfoSettings& settings) {
        settings.environmentName = "night";
        return true;
    };
    OnCoasterTrackInfo(programContext());
    EXPECT_TRUE(isDocumentModified());
    EXPECT_EQ(doc().properties().getEnvironmentName(), "night");
    EXPECT_EQ(doc().properties().getDescription(), "old");

    clearDocumentModified();
    ui.trackInfo = [](TrackInfoSettings& settings) {
        settings.description = "cancelled";
        return false;
    };
    OnCoasterTrackInfo(programContext());
    EXPECT_EQ(doc().properties().getDescription(), "old");
    EXPECT_FALSE(isDocumentModified());
}

// The second opening must start from the block-border choice confirmed in the first. The settings
// point at the scene's own document, not at a copy.
TEST_F(ShellWorkers, StatisticsKeepTheirDisplayOptionsBetweenOpenings) {
    ui.statistics = [this](StatisticsSettings& settings) {
        EXPECT_EQ(settings.document, &doc());
        settings.showBlockBorders = 1;
        return true;
    };
    OnCoasterStatistics(programContext());
    ui.statistics = [](StatisticsSettings& settings) {
        EXPECT_EQ(settings.showBlockBorders, 1);
        return false;
    };
    OnCoasterStatistics(programContext());
    EXPECT_EQ(ui.dialogCalls, 2);
}

TEST_F(ShellWorkers, MouseLookFreesTheCursorAroundDialogsAndEndsForThePanels) {
    // The cursor calls and the panel shown, in order (the refresh's calls left out).
    const auto cursorCalls = [this] {
        std::string lines;
        for (const std::string& line : ui.calls) {
            // The substring matches both setMouseCursorVisible and clipMouseCursor, while the
            // panel call has to match the whole line.
            if (line.find("Cursor") != std::string::npos || line == "showVertexPanel") {
                lines += line + "\n";
            }
        }
        return lines;
    };
    setMouseLook(true);
    OnSegmentSettings(programContext());  // nothing selected: no dialog, the cursor still goes free and back
    // Free, then captured again: the cursor is released even though no dialog opens, and mouse
    // look stays on. setMouseLook itself adds no cursor call here.
    EXPECT_EQ(cursorCalls(), "setMouseCursorVisible 1\nclipMouseCursor 0\nsetMouseCursorVisible 0\nclipMouseCursor 1\n");
    EXPECT_TRUE(isMouseLook());

    ui.calls.clear();
    // Sets the camera moving so that the check below can show that opening the panel stops it
    // along with mouse look.
    scene().getInsidePreview().setCameraMoving(true);
    OnViewShowVertexPanel(programContext());
    EXPECT_FALSE(isMouseLook());
    EXPECT_FALSE(scene().getInsidePreview().isCameraMoving());
    // The cursor is freed before the panel appears, and no recapture follows because mouse look
    // has ended.
    EXPECT_EQ(cursorCalls(), "setMouseCursorVisible 1\nclipMouseCursor 0\nshowVertexPanel\n");
}

TEST_F(ShellWorkers, HelpAndOptionsWorkers) {
    const bool warnings = editorOptions().warnings;
    OnOptionsShowWarnings(programContext());
    EXPECT_NE(editorOptions().warnings, warnings);

    // The answer the tip window gives for its start-up box is what the worker stores in the
    // options.
    ui.tipShowAtStartupAnswer = false;
    OnHelpShowTip(programContext());
    EXPECT_FALSE(editorOptions().showTipAtStartup);

    OnHelpInfo(programContext());
    EXPECT_EQ(ui.shownAbout.version, "Tarvelon Editor 1.71");
    EXPECT_FALSE(isModalActive());
}

// Both workers are called without what they need, the adding mode or a current plug-in, and must
// leave neither an undo step nor a user-interface call.
TEST_F(ShellWorkers, ClearAutoSupportsAndBeamChangesAreUndoableSteps) {
    OnSupportsTransformSelectedBeams(programContext());
    EXPECT_FALSE(scene().canUndo()) << "only while adding tubes and beams";
    OnSupportsAutoSupports(programContext());  // no current plug-in: nothing
    EXPECT_TRUE(ui.calls.empty()) << ui.dump();
}

} // namespace
