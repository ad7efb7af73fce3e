/*
 * Checks the list of eight recent files on its way from the settings store to the menu and back.
 * Reading fills the slots and menu captions, adding moves a path to the top in memory, and writing
 * merges the additions into what the store holds at that moment. The store lives in the test
 * folder, named by settingsRoot, which has to be set again after a state reset. Different
 * spellings of one path count as one file and are kept absolute, but letter case tells files
 * apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSettings.h"
#include "engine/platform/RecentFileStore.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/RecentFiles.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

using vx3d::system::RecentFileSlots;

class ShellRecentFiles : public TerraformerFixture {
protected:
    // Points the program at the test folder, so that no test touches the user's own settings.
    ShellRecentFiles() { terraformerState().shell.settingsRoot = folder.path.string(); }

    vx3d::system::FileSettings store() const {
        return vx3d::system::FileSettings(folder.path.string(), vx3d::system::kRecentFileKeyPath, false);
    }
    // Writes all eight values, empty ones too, so a short list also clears what an earlier one
    // left. An ASSERT that fails here ends only this helper; the calling test goes on.
    void storeSlots(const RecentFileSlots& slots) {
        auto settings = store();
        for (size_t i = 0; i < slots.size(); ++i) {
            ASSERT_TRUE(settings.setString("File" + std::to_string(i + 1), slots[i]));
        }
        ASSERT_TRUE(settings.setString("Other", "kept"));
    }
    // Reads the store directly, so the result shows what was written and not what the state
    // remembers.
    RecentFileSlots storedSlots() const {
        RecentFileSlots slots;
        vx3d::system::readRecentFileSlots(folder.path.string(), slots);
        return slots;
    }
};

// All eight slots are taken, so a new path must push one out. "Two" has a capital letter for the
// case about letter case.
const RecentFileSlots kFull = {"/t/one.vxtrack", "/t/Two.vxtrack", "/t/three.vxtrack", "/t/four.vxtrack",
                               "/t/five.vxtrack", "/t/six.vxtrack", "/t/seven.vxtrack", "/t/eight.vxtrack"};

struct AddCase {
    const char* name;
    RecentFileSlots stored;
    std::string added;
    RecentFileSlots expected;
};

TEST_F(ShellRecentFiles, AnOpenedPathGoesToTheTopInTheMenuAndInTheStoreAtExit) {
    // Adding moves a path to slot 1 and shifts down only the entries that stood above its old
    // place: with slot 4 added, slots 1 to 3 move and 5 to 8 stay. A path not in the list shifts
    // all of them, and the eighth falls out.
    const AddCase cases[] = {
        {"slot 4 goes to the top, 5-8 stay", kFull, "/t/four.vxtrack",
         {"/t/four.vxtrack", "/t/one.vxtrack", "/t/Two.vxtrack", "/t/three.vxtrack", "/t/five.vxtrack", "/t/six.vxtrack",
          "/t/seven.vxtrack", "/t/eight.vxtrack"}},
        {"a name differing in letter case only is another file", kFull, "/T/TWO.VXTRACK",
         {"/T/TWO.VXTRACK", "/t/one.vxtrack", "/t/Two.vxtrack", "/t/three.vxtrack", "/t/four.vxtrack", "/t/five.vxtrack",
          "/t/six.vxtrack", "/t/seven.vxtrack"}},
        {"slot 1 stays", kFull, "/t/one.vxtrack", kFull},
        {"a ninth drops slot 8", kFull, "/t/nine.vxtrack",
         {"/t/nine.vxtrack", "/t/one.vxtrack", "/t/Two.vxtrack", "/t/three.vxtrack", "/t/four.vxtrack", "/t/five.vxtrack",
          "/t/six.vxtrack", "/t/seven.vxtrack"}},
        {"empty slots move down", {"/t/a.vxtrack"}, "/t/b.vxtrack", {"/t/b.vxtrack", "/t/a.vxtrack"}},
    };
    for (const AddCase& c : cases) {
        resetTerraformerState();
        TerraformerState& state = terraformerState();
        // The reset dropped the folder set by the fixture, and without it the list would not be
        // read from the test's store.
        state.shell.settingsRoot = folder.path.string();
        storeSlots(c.stored);
        readRecentFileList(state);
        EXPECT_EQ(state.shell.recentSlots, c.stored) << c.name;
        addRecentFile(state, c.added);
        EXPECT_EQ(state.shell.recentSlots, c.expected) << c.name;
        EXPECT_EQ(port.commandTexts[kCmdRecentFile1], recentFileCaption(c.expected[0])) << c.name;
        EXPECT_TRUE(writeRecentFileList(state)) << c.name;
        EXPECT_EQ(storedSlots(), c.expected) << c.name;
        std::string other;
        EXPECT_TRUE(store().getString("Other", other)) << c.name;
        EXPECT_EQ(other, "kept") << c.name;  // a value beside File1..File8 survives
    }
}

// One file reached by different spellings of its path (a relative one from the command line,
// the dialog's absolute one, steps through "." and "..") is one entry, listed absolute.
TEST_F(ShellRecentFiles, OneFileByAnyPathIsListedOnceAndAbsolute) {
    const std::filesystem::path before = std::filesystem::current_path();
    // "sub" exists so that the spelling "tracks/sub/../Demo.vxtrack" passes through a real folder.
    // The track itself is never created: paths are compared without the file being there.
    std::filesystem::create_directories(folder.path / "tracks" / "sub");
    // Relative paths are resolved against the working directory, which belongs to the whole
    // process, so it is put back at the end.
    std::filesystem::current_path(folder.path);
    const std::string absolute = (folder.path / "tracks" / "Demo.vxtrack").string();
    const char* const spellings[] = {"tracks/Demo.vxtrack", "./tracks/Demo.vxtrack", "tracks/sub/../Demo.vxtrack"};
    storeSlots({"/t/other.vxtrack"});
    for (const char* spelling : spellings) {
        TerraformerState& state = terraformerState();
        readRecentFileList(state);
        // The absolute path is added before and after the other spelling, so an entry for that
        // spelling would show up as a second line.
        addRecentFile(state, absolute);
        addRecentFile(state, spelling);
        addRecentFile(state, absolute);
        const RecentFileSlots expected = {absolute, "/t/other.vxtrack"};
        EXPECT_EQ(state.shell.recentSlots, expected) << spelling;
        EXPECT_TRUE(writeRecentFileList(state)) << spelling;
        EXPECT_EQ(storedSlots(), expected) << spelling;
        // Starting over from a store without the file, the spelling alone has to produce the
        // absolute entry.
        storeSlots({"/t/other.vxtrack"});
        readRecentFileList(state);
        addRecentFile(state, spelling);
        EXPECT_EQ(state.shell.recentSlots[0], absolute) << spelling << ": listed absolute";
        storeSlots({"/t/other.vxtrack"});
    }
    std::filesystem::current_path(before);
}

// A list in which an older version put a relative entry beside the file's absolute one (the
// track editor did) shows the file once, absolute, and opening it again leaves one entry.
TEST_F(ShellRecentFiles, AFileListedByARelativeAndAnAbsolutePathShowsOnce) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const std::string absolute = (folder.path / "tracks" / "Demo.vxtrack").string();
    // Slots 1, 3 and 4 name the same file, once with a doubled slash. They collapse into the place
    // of the first, and the other track stays second.
    storeSlots({"tracks/Demo.vxtrack", "/t/other.vxtrack", absolute, "./tracks//Demo.vxtrack"});
    TerraformerState& state = terraformerState();
    readRecentFileList(state);
    EXPECT_EQ(state.shell.recentSlots, (RecentFileSlots{absolute, "/t/other.vxtrack"}));
    // Index 2 is the third item, which is left empty once the duplicates are gone.
    EXPECT_EQ(port.commandTexts[recentFileCommand(2)], "-- empty --");
    addRecentFile(state, "tracks/Demo.vxtrack");
    const RecentFileSlots expected = {absolute, "/t/other.vxtrack"};
    EXPECT_EQ(state.shell.recentSlots, expected);
    EXPECT_TRUE(writeRecentFileList(state));
    EXPECT_EQ(storedSlots(), expected);
    std::filesystem::current_path(before);
}

TEST_F(ShellRecentFiles, CaptionsShowTheFileNameWithAmpersandsKeptLiteral) {
    EXPECT_EQ(recentFileCaption(""), "-- empty --");
    // A single "&" in a menu text marks the next letter as its shortcut, so it is doubled to be
    // shown as itself.
    EXPECT_EQ(recentFileCaption("/tracks/a&b.vxtrack"), "a&&b.vxtrack");  // the menu shows "a&b.vxtrack"
    // Backslashes separate folders as well, so a Windows path is cut down to its file name.
    EXPECT_EQ(recentFileCaption("C:\\Tracks\\old.vxtrack"), "old.vxtrack");
    EXPECT_EQ(recentFileCaption("bare.vxtrack"), "bare.vxtrack");

    storeSlots({"/t/a&b.vxtrack"});
    readRecentFileList(terraformerState());
    EXPECT_EQ(port.commandTexts[kCmdRecentFile1], "a&&b.vxtrack");
    EXPECT_EQ(port.commandTexts[kCmdRecentFile8], "-- empty --");
    // Reading the list sets the text of the eight recent items and of no other command.
    EXPECT_EQ(port.commandTexts.size(), 8u);
    EXPECT_EQ(port.commandTexts.count(40112), 0u);
}

TEST_F(ShellRecentFiles, WithoutTheStoreNothingIsReadWrittenOrCreated) {
    TerraformerState& state = terraformerState();
    readRecentFileList(state);
    EXPECT_EQ(state.shell.recentSlots, RecentFileSlots{});
    addRecentFile(state, "/t/new.vxtrack");
    // With no stored list to update, writing reports failure and leaves the folder empty instead
    // of starting a store.
    EXPECT_FALSE(writeRecentFileList(state));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(ShellRecentFiles, WritersAtTheSameTimeLoseNothing) {
    storeSlots({"/t/old.vxtrack"});
    // Six new paths and the old one make seven, which fits in eight slots, so any missing entry is
    // a lost write and not one pushed out by the limit.
    constexpr int kWriters = 6;
    // Each writer has a state of its own, as separate running programs would. The vector gets its
    // full size at once, so the references used by the threads stay valid.
    std::vector<TerraformerState> states(kWriters);
    for (int i = 0; i < kWriters; ++i) {
        states[i].shell.settingsRoot = folder.path.string();
        // All states read the list before anyone writes, so each knows only the old path and its
        // own. Writing such a list back as it stands would erase the others' entries.
        readRecentFileList(states[i]);
        addRecentFile(states[i], "/t/writer" + std::to_string(i) + ".vxtrack");
    }
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        // The index is captured by value, because the loop variable changes while the threads run.
        writers.emplace_back([&states, i] { EXPECT_TRUE(writeRecentFileList(states[i])); });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const RecentFileSlots stored = storedSlots();
    for (int i = 0; i < kWriters; ++i) {
        // The order in which the threads write is open, so each path is looked for anywhere in the
        // list.
        EXPECT_NE(std::find(stored.begin(), stored.end(), "/t/writer" + std::to_string(i) + ".vxtrack"), stored.end()) << i;
    }
    // Every writer's path went in above it, which moves the old entry from index 0 to index 6.
    EXPECT_EQ(stored[kWriters], "/t/old.vxtrack");
}

} // namespace
} // namespace terraformer
