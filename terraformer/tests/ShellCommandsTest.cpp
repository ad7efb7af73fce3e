/*
 * Drives the program through its command ids and view input, and checks the result in the shared
 * state and in the port, which records messages, check marks, status texts and dialogs instead of
 * showing them. The fixture starts the program before a test body runs. Edits made by tools and by
 * the mouse wheel push undo snapshots, and much of the code checks how many there are and which
 * heights an undo brings back. Wheel steps close together share one snapshot until a pause, a
 * larger mouse move, a key press or a command ends the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Shell.h"
#include "engine/tests/TestFiles.h"
#include "terraformer/dialogs/ApplyFilterDialogModel.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/ExecuteCommand.h"
#include "terraformer/shell/TerrainChanges.h"
#include "terraformer/tests/support/ShellFixture.h"

namespace terraformer {
namespace {

// Kept at file scope because recordOpen is a plain function with no object to write to. A test
// clears it before use, since it outlives the fixture.
std::vector<std::string> g_opened;
bool recordOpen(const std::string& target) {
    g_opened.push_back(target);
    return true;
}

class ShellCommands : public ShellFixture {
protected:
    // The point at (column, row) marked with the brush.
    static void markPoint(int column, int row) {
        markCellBrush(state().terrain, state().toolSettings, column, row);
    }
    static float heightAt(int column, int row) { return state().terrain.points[state().terrain.indexOf(column, row)].y; }
    // Copies the height of every point, so that a comparison also notices a change away from the
    // marked point.
    static std::vector<float> heights() {
        std::vector<float> all;
        for (const Vector3& point : state().terrain.points) {
            all.push_back(point.y);
        }
        return all;
    }
    // Returns the checked ids from first to last, both included, in rising order. For a group
    // where one item may be checked, comparing with a one-element list also proves that the others
    // are off.
    std::vector<int> checkedOf(int first, int last) {
        std::vector<int> checked;
        for (int id = first; id <= last; ++id) {
            if (port.checkedCommands[id]) {
                checked.push_back(id);
            }
        }
        return checked;
    }
};

TEST_F(ShellCommands, TheStartShowsTheSwitchesChecksNoTrackAndNoUndo) {
    EXPECT_EQ(port.statusTexts, (std::array<std::string, 3>{"Track: -none-", "FPS: Idle", "Editing Mode"}));
    for (const int id : {kCmdAutoSmooth, kCmdStayAboveGround, kCmdMarkers, kCmdDetailUnderlay, kCmdWater, kCmdTrack}) {
        EXPECT_TRUE(port.checkedCommands[id]) << id;
    }
    EXPECT_FALSE(port.checkedCommands[kCmdShowAreaBoundary]);
    // The size items follow each other, so kCmdMarkerSize1 + 4 is size 5, the size at the start.
    EXPECT_EQ(checkedOf(kCmdMarkerSizeCustom, kCmdMarkerSize10), std::vector<int>{kCmdMarkerSize1 + 4});
    EXPECT_FALSE(port.enabledCommands[kCmdSaveTrack]);
    EXPECT_FALSE(port.enabledCommands[kCmdRideInSim]);
    ASSERT_FALSE(port.undoStates.empty());
    EXPECT_FALSE(port.undoStates.back());
    EXPECT_EQ(state().terrain.width, 128);
    EXPECT_EQ(state().view.materials.size(), 18u);
    EXPECT_EQ(state().camera.position.y, 10.0f);
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    // Ids that belong to no command are reported as not handled.
    EXPECT_FALSE(executeCommand(state(), 40000));
    EXPECT_FALSE(executeCommand(state(), 40114));
}

TEST_F(ShellCommands, WithoutMultitextureTheStartGivesANoticeAndGoesOn) {
    // The fixture has already started the program with its usual extensions. It is shut down and
    // its state reset, so that the second start is the one that meets the empty extension list.
    shutdownTerraformer(state());
    resetTerraformerState();
    recording.setExtensions("");
    initializeTerraformer(state());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].title, "Notice!");
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(state().terrain.width, 128);
}

TEST_F(ShellCommands, TheMarkerSizeChecksItsItemAndCustomAboveTen) {
    struct SizeCase {
        int command;
        int sizeBefore;  // what the Custom dialog leaves
        int checked;
    };
    // Sizes 1 to 10 have items of their own and kCmdMarkerSize1 + n means size n + 1. After the
    // Custom dialog, 15 has no item and checks Custom, while 7 checks the item for 7.
    const SizeCase cases[] = {
        {kCmdMarkerSize1 + 2, 1, kCmdMarkerSize1 + 2},
        {kCmdMarkerSize10, 1, kCmdMarkerSize10},
        {kCmdMarkerSizeCustom, 15, kCmdMarkerSizeCustom},
        {kCmdMarkerSizeCustom, 7, kCmdMarkerSize1 + 6},
    };
    for (const SizeCase& c : cases) {
        state().toolSettings.markerSize = c.sizeBefore;
        executeCommand(state(), c.command);
        EXPECT_EQ(checkedOf(kCmdMarkerSizeCustom, kCmdMarkerSize10), std::vector<int>{c.checked}) << c.command;
    }
    // Two entries, as only the two Custom cases open the dialog.
    EXPECT_EQ(port.openedDialogs, (std::vector<std::string>{"MarkerArea", "MarkerArea"}));
    // The brush follows the size: a primary point's area grows with it.
    state().toolSettings.markerSize = 1;
    markPoint(64, 64);
    executeCommand(state(), kCmdMarkerSize1 + 2);
    // Size 3 carries the area three columns out, from 64 to 67; at size 1 it would end at column
    // 65.
    EXPECT_EQ(state().terrain.markers[state().terrain.indexOf(67, 64)], kMarkerArea);
}

TEST_F(ShellCommands, SwitchesToggleWithTheirCheckMarks) {
    const std::pair<int, bool*> switches[] = {
        {kCmdAutoSmooth, &state().toolSettings.autoSmooth}, {kCmdStayAboveGround, &state().switches.stayAboveGround},
        {kCmdMarkers, &state().switches.markers},           {kCmdDetailUnderlay, &state().switches.detailUnderlay},
        {kCmdWater, &state().switches.water},               {kCmdTrack, &state().switches.track},
        {kCmdShowAreaBoundary, &state().switches.areaBoundary},
    };
    // Each switch is compared with its own value before the command, so the test does not depend
    // on which ones start on.
    for (const auto& [id, value] : switches) {
        const bool before = *value;
        executeCommand(state(), id);
        EXPECT_EQ(*value, !before) << id;
        EXPECT_EQ(port.checkedCommands[id], !before) << id;
    }
}

TEST_F(ShellCommands, ToolsTakeASnapshotFirstAndUndoTakesItBack) {
    state().toolSettings.autoSmooth = false;
    markPoint(64, 64);
    const float before = heightAt(64, 64);
    port.repaints = 0;
    executeCommand(state(), kCmdMakeWalkway);
    EXPECT_EQ(state().terrain.undoSnapshots.size(), 1u);
    EXPECT_TRUE(port.undoStates.back());
    EXPECT_GT(port.repaints, 0);
    const float walkway = heightAt(64, 64);
    // The walkway and this wheel step are separate snapshots, so the two undos below take them
    // back in reverse order.
    onViewMouseWheel(state(), 120, false, false, 0);
    EXPECT_TRUE(terrainModified(state()));
    executeCommand(state(), kCmdUndo);
    EXPECT_EQ(heightAt(64, 64), walkway) << "the wheel's step first";
    executeCommand(state(), kCmdUndo);
    EXPECT_EQ(heightAt(64, 64), before);
    EXPECT_FALSE(port.undoStates.back());
    EXPECT_FALSE(terrainModified(state()));  // undone back to the saved terrain
}

// Wheel steps raise a hill as a Shift drag does: the run is one undo step, and a filter after
// it works on the raised heights.
TEST_F(ShellCommands, AWheelRunIsOneUndoStepAndTheFilterKeepsItsHill) {
    markPoint(64, 64);
    const std::vector<float> flat = heights();
    port.undoStates.clear();
    // The gaps of 100 and 150 ms are short enough to keep the run together, and three notches of
    // 1.2 units raise the point by 3.6.
    for (const uint32_t time : {5000u, 5100u, 5250u}) {
        onViewMouseWheel(state(), 120, true, false, time);  // 1.2 units a notch
    }
    EXPECT_EQ(state().terrain.undoSnapshots.size(), 1u) << "one step for the run";
    ASSERT_FALSE(port.undoStates.empty());
    EXPECT_TRUE(port.undoStates.back()) << "Undo offered";
    const std::vector<float> hill = heights();
    EXPECT_NEAR(heightAt(64, 64), flat[state().terrain.indexOf(64, 64)] + 3.6f, 1e-4f);

    // What the Apply Filter dialog's OK does, with the filter it opens on.
    ApplyFilterDialogModel filter(state().filterSettings);
    executeCommand(state(), kCmdApplyFilter);
    // The port only notes that a dialog was opened, so the test calls the model's ok() itself.
    ASSERT_EQ(filter.ok(state().terrain, state().filterSettings), ApplyFilterDialogModel::OkResult::Close);
    // With the matrix HeightFilterSettings starts with, centre weight 2 and divisor 6, the lift of
    // the point itself leaves 3.6 * 2 / 6 = 1.2 units; raised neighbours can only add to that.
    EXPECT_GT(heightAt(64, 64), flat[state().terrain.indexOf(64, 64)] + 1.0f) << "the hill survives the filter";

    executeCommand(state(), kCmdUndo);
    EXPECT_EQ(heights(), hill) << "the filter undone gives the hill back";
    executeCommand(state(), kCmdUndo);
    EXPECT_EQ(heights(), flat) << "one undo takes back the three wheel steps";
    EXPECT_FALSE(port.undoStates.back());
}

// What ends a run of wheel steps, so the next step is an undo step of its own.
TEST_F(ShellCommands, AWheelRunEndsWithOtherInputOrAPause) {
    struct Case {
        const char* between;
        std::function<void()> input;
        uint32_t secondTime;  // the first step is at 10000 ms
        size_t steps;
    };
    // Each input runs between two wheel steps. Unless the pause itself is tested they are 200 ms
    // apart, so a second snapshot can come only from the input. A pointer shift of 2 and 1 pixels
    // from (100, 100) counts as no move, one of 40 does.
    const Case cases[] = {
        {"nothing", [] {}, 10200, 1},
        {"a pause of two seconds", [] {}, 12000, 2},
        {"a small move", [] { onViewMouseMove(state(), 102.0f, 99.0f); }, 10200, 1},
        {"a move", [] { onViewMouseMove(state(), 140.0f, 100.0f); }, 10200, 2},
        {"Shift pressed", [] { onViewKeyDown(state(), kKeyShift); }, 10200, 2},
        {"Shift repeating while held", [] { onViewKeyDown(state(), kKeyShift); }, 10200, 1},
        {"two right clicks (camera mode and back)",
         [] {
             for (int click = 0; click < 2; ++click) {
                 onViewRightButtonDown(state(), 100.0f, 100.0f);
                 onViewButtonUp(state());
             }
         },
         10200, 2},
        {"a command", [] { executeCommand(state(), kCmdMarkers); }, 10200, 2},
    };
    for (const Case& c : cases) {
        clearUndoSnapshots(state().terrain);
        // A fresh input drops the wheel run, the held keys and the pointer position of the case
        // before.
        state().input = ViewInput();
        markPoint(64, 64);
        onViewMouseMove(state(), 100.0f, 100.0f);
        // Shift goes down before the first wheel step here, so the key-down between the steps is a
        // repeat of a held key and not a new press.
        if (std::string(c.between) == "Shift repeating while held") {
            onViewKeyDown(state(), kKeyShift);
        }
        onViewMouseWheel(state(), 120, false, false, 10000);
        c.input();
        onViewMouseWheel(state(), 120, false, false, c.secondTime);
        EXPECT_EQ(state().terrain.undoSnapshots.size(), c.steps) << c.between;
    }
}

TEST_F(ShellCommands, TheWheelRaisesTheMarkedPointsByItsNotches) {
    struct WheelCase {
        int delta;
        bool shift, control;
        float change;
    };
    // One notch is a delta of 120 and moves the points by 0.6 units, with Shift by 1.2 and with
    // Control by 0.12. With both keys, 240 gives 2 * 1.2 = 2.4.
    const WheelCase cases[] = {
        {5 * 120, false, false, 3.0f}, {-120, false, false, -0.6f}, {120, true, false, 1.2f},
        {120, false, true, 0.12f},     {240, true, true, 2.4f},  // Shift wins
    };
    // Smoothing after the step would alter the height of the point, and the expected change is the
    // bare one.
    state().toolSettings.autoSmooth = false;
    for (const WheelCase& c : cases) {
        state().terrain.points[state().terrain.indexOf(64, 64)].y = 20.0f;
        clearAllMarkers(state().terrain);
        markPoint(64, 64);
        port.repaints = 0;
        clearUndoSnapshots(state().terrain);
        // All cases use time 0, so without this a step would continue the run of the case before
        // and push no snapshot.
        endWheelGesture(state().input);
        onViewMouseWheel(state(), c.delta, c.shift, c.control, 0);
        EXPECT_NEAR(heightAt(64, 64), 20.0f + c.change, 1e-4f) << c.delta << c.shift << c.control;
        EXPECT_EQ(state().terrain.undoSnapshots.size(), 1u);
        EXPECT_EQ(port.repaints, 1);
    }
}

TEST_F(ShellCommands, DialogsRunThroughThePortAndTheUndoItemFollowsWhatTheyDid) {
    struct DialogCase {
        int command;
        const char* dialog;
        bool updatesUndo;
    };
    const DialogCase cases[] = {
        {kCmdSmoothStrength, "SmoothStrength", false}, {kCmdApplyFilter, "ApplyFilter", true},
        {kCmdAdjustHeight, "AdjustHeight", true},      {kCmdTerrainSettings, "TerrainSettings", true},
        {kCmdGenerator, "Generator", true},            {kCmdCreateTexture, "CreateTexture", false},
        {kCmdAbout, "About", false},
    };
    // With a snapshot present, an update of the Undo item reports true. The comparison with a
    // single true below therefore demands exactly one update from commands that may change the
    // terrain, and fails to match for the others, which send none.
    pushUndoSnapshot(state().terrain);  // as a dialog's OK would have
    for (const DialogCase& c : cases) {
        port.openedDialogs.clear();
        port.undoStates.clear();
        executeCommand(state(), c.command);
        EXPECT_EQ(port.openedDialogs, std::vector<std::string>{c.dialog}) << c.command;
        EXPECT_EQ(port.undoStates == std::vector<bool>{true}, c.updatesUndo) << c.command;
    }
}

TEST_F(ShellCommands, HelpAndTheWebItemsOpenTheHelpPageThroughTheShellOpener) {
    g_opened.clear();
    // The opener set here stays in force beyond this test, so the previous one is put back below.
    // The checks in between do not leave the test, so a failing one still reaches that line.
    const vx3d::system::ShellOpener previous = vx3d::system::setShellOpener(&recordOpen);
    executeCommand(state(), kCmdHelpIndex);
    // rfind with position 0 matches only at the start, so this tests the beginning of the message.
    EXPECT_EQ(port.lastText().rfind("The help file could not be found!", 0), 0u) << port.lastText();
    EXPECT_TRUE(g_opened.empty());

    std::filesystem::create_directories(folder.path / "help" / "terraformer");
    writeTestFile(file("help/terraformer/index.htm"), "<html></html>");
    const std::string page = vx3d::system::fileUrlOf(file("help/terraformer/index.htm"));
    // The help index opens the bare page; the other four add an anchor to the same address.
    for (const int id : {kCmdHelpIndex, kCmdTerraformerUpdates, kCmdTarvelonUpdates, kCmdWebSite, kCmdCoasterWebSite}) {
        executeCommand(state(), id);
    }
    vx3d::system::setShellOpener(previous);
    EXPECT_EQ(g_opened, (std::vector<std::string>{page, page + "#terraformer-updates", page + "#tarvelon-updates",
                                                  page + "#website", page + "#coaster-website"}));
}

} // namespace
} // namespace terraformer
