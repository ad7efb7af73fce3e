/*
 * Covers opening, saving, clearing and closing with real track files, using copies in the test
 * folder so that the test data is never written. The port supplies the path a file dialog returns
 * and the queued answers to questions, then records what was asked. A successful open or save
 * moves the current path, the status text and the recent list together, while a failed one leaves
 * the path as it was. Whether a question about unsaved terrain comes first depends on the mark set
 * by markTerrainSaved, so tests set that mark to control which question takes the first answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/ExecuteCommand.h"
#include "terraformer/shell/TerrainChanges.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/tests/support/ShellFixture.h"
#include "terraformer/track/TrackFileReader.h"

namespace terraformer {
namespace {

const std::string kTestTracks = test_folders::testDataFolder() + "/tracks/";

class ShellFiles : public ShellFixture {
protected:
    // The space in the copy's name also shows that status text and questions give the name
    // unchanged.
    std::string demoTrack() { return copyFile(kTestTracks + "decorated.vxtrack", "demo track.vxtrack"); }
    std::string otherTrack() { return copyFile(kTestTracks + "makeassets-demo.vxtrack", "other.vxtrack"); }

    // Raises the point at the grid's centre by 2 units: an edit a save would store.
    static void editTerrain() {
        TerrainModel& terrain = state().terrain;
        const size_t centre = terrain.indexOf(terrain.width / 2, terrain.depth / 2);
        terrain.points[centre].y += 2.0f;
    }
    static float centreHeight(const TerrainModel& terrain) {
        return terrain.points[terrain.indexOf(terrain.width / 2, terrain.depth / 2)].y;
    }
    // Reads the file from disk again, independent of the program's state. Heights lie row after
    // row, so the centre of a 128 x 128 grid is 64 * 128 + 64 = 8256. The call to at() throws if
    // the file holds no such height.
    static float storedCentreHeight(const std::string& path) {
        TrackImage image;
        EXPECT_TRUE(readTrackFile(image, path));
        const TerrainRecord& record = image.terrain;
        return record.heights.at(static_cast<size_t>(record.depth / 2 * record.width + record.width / 2));
    }
};

TEST_F(ShellFiles, OpeningATrackTakesItsTerrainNamesItAndEnablesTheTrackCommands) {
    const std::string path = demoTrack();
    openTrackFile(state(), path);
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    EXPECT_EQ(state().shell.currentTrackPath, path);
    EXPECT_EQ(state().shell.tracksFolder, folder.path.string() + "/");
    EXPECT_EQ(port.statusTexts[0], "Track: demo track.vxtrack");
    for (const int id : {kCmdSaveTrack, kCmdSaveTrackAs, kCmdSaveWithoutTerrain, kCmdRideInSim}) {
        EXPECT_TRUE(port.enabledCommands[id]) << id;
    }
    ASSERT_TRUE(state().trackImage.terrain.hasGrid());
    EXPECT_EQ(state().terrain.width, state().trackImage.terrain.width);
    EXPECT_TRUE(state().trackPreview.ready);
    EXPECT_EQ(state().shell.recentSlots[0], path);
    // The terrain just taken from the track counts as saved, so closing now would not ask.
    EXPECT_FALSE(terrainModified(state()));

    openTrackFile(state(), "");  // an empty path (no command line) opens nothing
    EXPECT_EQ(state().shell.currentTrackPath, path);
}

TEST_F(ShellFiles, AFailedOpenSaysSoAndKeepsTheTrackItsPreviewAndTheRecentList) {
    const std::string path = demoTrack();
    openTrackFile(state(), path);
    const size_t sections = state().trackPreview.sections.size();
    // A copy, not a reference, so that it can show a change made by the failed open.
    const auto slots = state().shell.recentSlots;
    writeTestFile(file("broken.vxtrack"), "VXIM and then nothing a track has");
    port.openPath = file("broken.vxtrack");

    executeCommand(state(), kCmdOpenTrack);
    ASSERT_FALSE(port.messages.empty());
    EXPECT_EQ(port.lastText(), "Could not load track file!");
    EXPECT_EQ(port.messages.back().title, "Error!");
    EXPECT_EQ(port.openDialogs.back().title, "Open Track File...");
    EXPECT_EQ(port.openDialogs.back().path, path);  // the name field shows the open track
    EXPECT_EQ(state().shell.currentTrackPath, path);
    EXPECT_TRUE(state().trackPreview.ready);
    EXPECT_EQ(state().trackPreview.sections.size(), sections);
    // Guards the comparison above, which would also hold if the demo track had no sections at all.
    EXPECT_GT(sections, 0u);
    EXPECT_EQ(state().shell.recentSlots, slots);
}

TEST_F(ShellFiles, NoToLoadingTheTracksTerrainKeepsTheTerrainAndItsSnapshots) {
    pushUndoSnapshot(state().terrain);
    editTerrain();
    // Without this the question about unsaved changes would come first and use up the only queued
    // answer.
    markTerrainSaved(state());  // only the load question is asked
    const float height = centreHeight(state().terrain);
    const int width = state().terrain.width;
    port.openPath = demoTrack();
    port.answers = {MessageAnswer::No};

    executeCommand(state(), kCmdOpenTrack);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Load terrain from track?\nThis will clear out the existing terrain.");
    EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(state().shell.currentTrackPath, port.openPath);
    EXPECT_EQ(centreHeight(state().terrain), height);
    EXPECT_EQ(state().terrain.width, width);
    // The one snapshot pushed above is still there; a terrain taken from the track would have
    // replaced what it belongs to.
    EXPECT_EQ(state().terrain.undoSnapshots.size(), 1u);
    EXPECT_TRUE(state().trackPreview.ready);
}

TEST_F(ShellFiles, SaveWithoutTerrainThenSaveTrackWritesTheTerrainAgain) {
    openTrackFile(state(), demoTrack());
    port.savePath = file("bare.vxtrack");
    executeCommand(state(), kCmdSaveWithoutTerrain);
    EXPECT_EQ(port.saveDialogs.back().title, "Save Track As...");
    // "TERA" appears in a track file only when the terrain is written with it, so its absence
    // shows that the terrain was left out.
    EXPECT_EQ(readTestFile(port.savePath).find("TERA"), std::string::npos);
    EXPECT_EQ(state().shell.currentTrackPath, port.savePath);
    EXPECT_EQ(port.statusTexts[0], "Track: bare.vxtrack");
    EXPECT_EQ(state().shell.recentSlots[0], port.savePath);

    // Leaving the terrain out applies to that one save. The plain save goes to the same file, now
    // the current track, and includes the terrain again.
    executeCommand(state(), kCmdSaveTrack);
    EXPECT_NE(readTestFile(port.savePath).find("TERA"), std::string::npos);
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
}

TEST_F(ShellFiles, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldName) {
    const std::string path = demoTrack();
    openTrackFile(state(), path);
    // The folder does not exist, so the file cannot be created.
    port.savePath = file("no such folder/new.vxtrack");
    executeCommand(state(), kCmdSaveTrackAs);
    EXPECT_EQ(port.lastText(), "Could not save track file!");
    EXPECT_EQ(state().shell.currentTrackPath, path);
}

enum class Action { New, Open, Recent, Exit };

// One way of dropping the terrain with one answer to the question about saving; the name labels
// failures.
struct DiscardCase {
    const char* name;
    Action action;
    MessageAnswer answer;
};

// Each way of dropping the terrain asks first: Cancel keeps everything as it was, No drops the
// edit, Yes saves it into the open track and goes on.
TEST_F(ShellFiles, UnsavedTerrainEditsAreAskedAboutBeforeTheyAreDropped) {
    const DiscardCase cases[] = {
        {"New, Cancel", Action::New, MessageAnswer::Cancel},   {"New, No", Action::New, MessageAnswer::No},
        {"New, Yes", Action::New, MessageAnswer::Yes},         {"Open, Cancel", Action::Open, MessageAnswer::Cancel},
        {"Open, No", Action::Open, MessageAnswer::No},         {"Open, Yes", Action::Open, MessageAnswer::Yes},
        {"recent, Cancel", Action::Recent, MessageAnswer::Cancel}, {"recent, No", Action::Recent, MessageAnswer::No},
        {"recent, Yes", Action::Recent, MessageAnswer::Yes},   {"Exit, Cancel", Action::Exit, MessageAnswer::Cancel},
        {"Exit, No", Action::Exit, MessageAnswer::No},         {"Exit, Yes", Action::Exit, MessageAnswer::Yes},
    };
    const std::string demo = demoTrack();
    const std::string other = otherTrack();
    const float savedHeight = storedCentreHeight(demo);
    for (const DiscardCase& c : cases) {
        // A Yes in an earlier case has written its edit into this file, so the original content is
        // restored before it is opened.
        writeTestFile(demo, readTestFile(kTestTracks + "decorated.vxtrack"));
        markTerrainSaved(state());  // what the case before left is not asked about
        openTrackFile(state(), demo);
        // The edit follows the open, which would otherwise replace it with the height stored in
        // the track.
        editTerrain();
        const float editedHeight = centreHeight(state().terrain);
        port.messages.clear();
        port.answers = {c.answer, MessageAnswer::Yes};  // the second answers "Load terrain from track?"
        bool closes = false;
        switch (c.action) {
        case Action::New:
            executeCommand(state(), kCmdNew);
            break;
        case Action::Open:
            port.openPath = other;
            executeCommand(state(), kCmdOpenTrack);
            break;
        case Action::Recent:
            // Opening the demo track put it in slot 0, so the other track goes into slot 1, whose
            // command is kCmdRecentFile1 + 1.
            state().shell.recentSlots[1] = other;
            executeCommand(state(), kCmdRecentFile1 + 1);
            break;
        case Action::Exit:
            // The command only asks the window to close. The test then plays the window's part and
            // calls requestCloseTerraformer, whose result says whether closing may go on.
            executeCommand(state(), kCmdExit);
            EXPECT_EQ(port.closeRequests, 1) << c.name;
            port.closeRequests = 0;
            closes = requestCloseTerraformer(state());
            break;
        }
        ASSERT_FALSE(port.messages.empty()) << c.name;
        EXPECT_EQ(port.messages[0].text, "Save changes to demo track.vxtrack?") << c.name;
        EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNoCancel) << c.name;
        const bool goesOn = c.answer != MessageAnswer::Cancel;
        // Only Yes changes the file on disk. After No and Cancel it still holds the height read
        // before the loop.
        EXPECT_EQ(storedCentreHeight(demo), c.answer == MessageAnswer::Yes ? editedHeight : savedHeight) << c.name;
        if (c.action == Action::Exit) {
            EXPECT_EQ(closes, goesOn) << c.name;
        } else if (goesOn) {
            // New leaves the path empty, while Open and the recent item leave the other track's
            // path.
            EXPECT_NE(state().shell.currentTrackPath, demo) << c.name;
        } else {
            EXPECT_EQ(state().shell.currentTrackPath, demo) << c.name;
            EXPECT_EQ(centreHeight(state().terrain), editedHeight) << c.name;
            // Cancel ends the action at the first question, so the queued Yes is never asked for.
            EXPECT_EQ(port.messages.size(), 1u) << c.name;
        }
    }
}

TEST_F(ShellFiles, NewAsksBeforeClearingAnUnchangedTerrainAndGreysTheTrackCommands) {
    openTrackFile(state(), demoTrack());
    // Nothing was edited since the open, so the question is the one about clearing and not the one
    // about saving.
    port.answers = {MessageAnswer::No};
    executeCommand(state(), kCmdNew);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.lastText(), "Are you sure you want to clear the terrain and start new?");
    EXPECT_FALSE(state().shell.currentTrackPath.empty());

    port.answers = {MessageAnswer::Yes};
    executeCommand(state(), kCmdNew);
    EXPECT_TRUE(state().shell.currentTrackPath.empty());
    EXPECT_EQ(port.statusTexts[0], "Track: -none-");
    EXPECT_FALSE(state().trackPreview.ready);
    // The new terrain is back at the width the program starts with.
    EXPECT_EQ(state().terrain.width, 128);
    for (const int id : {kCmdSaveTrack, kCmdSaveTrackAs, kCmdSaveWithoutTerrain, kCmdRideInSim}) {
        EXPECT_FALSE(port.enabledCommands[id]) << id;
    }
}

} // namespace
} // namespace terraformer
