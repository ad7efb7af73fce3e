/*
 * Drives a settings store that keeps named ints, bools and strings in a text file below the XDG
 * configuration folder. The fixture points that folder at a temporary one; tests then set values
 * and read them back, through the same store or through a second one opened on the same key. A
 * store writes its file on flush or on destruction, so a test that wants to read from disk ends
 * the writer's block or flushes before it opens again. Two tests change process-wide state, the
 * file-size limit and the rename hook, and put it back before they finish.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSettings.h"

using namespace vx3d::system;

namespace {

// Backslashes separate the components of a key: the last one becomes the file name, the ones
// before it become folders.
const char* kKey = "Software\\Tarvelon\\Simulator";

// gtest builds a new fixture for each test. A store opened in a test body is destroyed before the
// fixture's folder, so a write at its destruction still finds the folder in place.
class FileSettingsTest : public ::testing::Test {
protected:
    // Has to happen before the first open, because the file paths start at this folder. The 1 lets
    // setenv replace a value that is already there, such as the one from the test before.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1); }

    // The unique_ptr carries destroySettings as its deleter, so leaving a scope ends the store and
    // writes what is pending. The false asks for the per-user store rather than the machine-wide
    // one.
    std::unique_ptr<Settings, void (*)(Settings*)> open(const std::string& key = kKey) {
        return {createSettings(key, "TarvelonSimulator", false), &destroySettings};
    }

    TempFolder folder{"settings"};
};

// The inner block destroys the first store before the second one opens, so the values read below
// have made the trip through the file.
TEST_F(FileSettingsTest, ValuesSurviveARestart) {
    {
        auto settings = open();
        EXPECT_FALSE(settings->isMachineWide());
        EXPECT_TRUE(settings->setInt("ScreenWidth", 1280));
        EXPECT_TRUE(settings->setInt("Volume", -2000));
        EXPECT_TRUE(settings->setBool("Fullscreen", true));
        EXPECT_TRUE(settings->setString("LastTrack", "C:\\tracks\\My Track.vxtrack"));
        EXPECT_TRUE(settings->setString("Empty", ""));
        EXPECT_TRUE(settings->setInt("ScreenWidth", 1024));  // the newest value counts
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path / "tarvelon/Software/Tarvelon/Simulator.settings"));

    auto settings = open();
    int width = 0;
    int volume = 0;
    int fullscreenInt = 0;
    bool fullscreen = false;
    std::string track;
    // Starts non-empty, so the comparison with "" shows that the stored empty string was delivered
    // and not that the variable was left alone.
    std::string empty = "stale";
    EXPECT_TRUE(settings->getInt("ScreenWidth", width));
    EXPECT_TRUE(settings->getInt("Volume", volume));
    EXPECT_TRUE(settings->getInt("Fullscreen", fullscreenInt));  // a bool is the int 1
    EXPECT_TRUE(settings->getBool("Fullscreen", fullscreen));
    EXPECT_TRUE(settings->getString("LastTrack", track));
    EXPECT_TRUE(settings->getString("Empty", empty));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(volume, -2000);
    EXPECT_EQ(fullscreenInt, 1);
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(track, "C:\\tracks\\My Track.vxtrack");
    EXPECT_EQ(empty, "");
}

// A getter that returns false leaves its argument untouched, so a caller can put the default in
// first and ignore the result.
TEST_F(FileSettingsTest, AMissingValueKeepsTheCallersValue) {
    auto settings = open();
    settings->setInt("Other", 5);
    int number = 77;
    bool flag = true;
    std::string text = "kept";
    EXPECT_FALSE(settings->getInt("Missing", number));
    EXPECT_FALSE(settings->getBool("Missing", flag));
    EXPECT_FALSE(settings->getString("Missing", text));
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "kept");

    auto otherKey = open("Software\\Tarvelon\\Editor");  // no file at all
    // "Other" was set under the first key; each key has a file of its own, so the value does not
    // show here.
    EXPECT_FALSE(otherKey->getInt("Other", number));
    EXPECT_EQ(number, 77);
}

// The limit applies to reading and counts the terminator: 4095 characters and the terminator make
// 4096 and are read, while 4096 characters would need 4097 and are refused.
TEST_F(FileSettingsTest, StringsAreReadUpTo4096BytesWithTheirTerminator) {
    auto settings = open();
    const std::pair<size_t, bool> cases[] = {{4095, true}, {4096, false}, {5000, false}};
    for (const auto& [length, readable] : cases) {
        const std::string value(length, 'x');
        settings->setString("Long", value);
        std::string text = "kept";
        EXPECT_EQ(settings->getString("Long", text), readable) << length;
        EXPECT_EQ(text, readable ? value : "kept") << length;
    }
    int number = 3;
    EXPECT_FALSE(settings->getInt("Long", number));  // more than 4 bytes
    EXPECT_EQ(number, 3);
}

// Blanks, line ends and percent signs have a meaning in the file's "type name value" lines, so
// they must be escaped in names as well as in values. The text "%41" must come back as those three
// characters and not as the letter A.
TEST_F(FileSettingsTest, NamesAndTextsOfAnyBytesRoundTrip) {
    const std::pair<std::string, std::string> cases[] = {
        {"key with blanks", "line one\nline two\r\n"},
        {"100%", "%41 stays %41"},
        {"Ümlaut=name", "Grüße \t tab"},
        {"int 5 5", "str x y"},
    };
    {
        auto settings = open();
        for (const auto& [name, text] : cases) {
            EXPECT_TRUE(settings->setString(name, text)) << name;
        }
    }
    auto settings = open();
    for (const auto& [name, text] : cases) {
        std::string read;
        EXPECT_TRUE(settings->getString(name, read)) << name;
        EXPECT_EQ(read, text) << name;
    }
}

TEST_F(FileSettingsTest, NamesMatchWithoutRegardToCase) {
    auto settings = open();
    settings->setInt("ScreenWidth", 800);
    // Replaces the 800 although the spelling differs, so a third spelling below finds 640.
    settings->setInt("SCREENWIDTH", 640);
    int width = 0;
    EXPECT_TRUE(settings->getInt("screenwidth", width));
    EXPECT_EQ(width, 640);
}

// A line that cannot be parsed is dropped alone, and the lines after it are still read.
TEST_F(FileSettingsTest, ADamagedOrForeignFileYieldsTheValuesItStillHolds) {
    const std::string path = "tarvelon/Software/Tarvelon/Simulator.settings";
    std::string damaged = "[Simulator]\nWidth=800\n";
    damaged += "int Good 42\n";
    damaged += "int Bad 12abc\n";
    // Does not fit a 32-bit int; the line is refused instead of yielding a cut or clamped number.
    damaged += "int Huge 99999999999999\n";
    // An escape needs two hex digits and this one has a single digit before the line ends.
    damaged += "str Broken %4\n";
    damaged += "str Bad%ZZname x\n";
    // The explicit length keeps the zero bytes, at the first of which the string would otherwise
    // stop. The literal has 13 characters and its terminator makes 14.
    damaged += std::string("\0\xFF\x01 garbage \0", 14) + "\n";
    // The %20 decodes to a blank, and the carriage return counts as part of the line end, so the
    // value is "hello world".
    damaged += "str Text hello%20world\r\n";
    damaged += "int\n  \n str  \n";
    damaged += std::string(100000, 'z') + "\n";
    damaged += "str Truncated";  // no blank before a value, no line end
    writeTestFile(folder.path / path, damaged);

    auto settings = open();
    int good = 0;
    std::string text;
    EXPECT_TRUE(settings->getInt("Good", good));
    EXPECT_EQ(good, 42);
    EXPECT_TRUE(settings->getString("Text", text));
    EXPECT_EQ(text, "hello world");
    for (const char* name : {"Width", "Bad", "Huge", "Broken", "Truncated"}) {
        int number = -1;
        std::string value = "kept";
        EXPECT_FALSE(settings->getInt(name, number)) << name;
        EXPECT_FALSE(settings->getString(name, value)) << name;
        EXPECT_EQ(number, -1) << name;
        EXPECT_EQ(value, "kept") << name;
    }

    // Writing rewrites the file in our form, keeping what could be read.
    EXPECT_TRUE(settings->setInt("New", 7));
    // The first store is still alive when the next one opens, so without this flush the new store
    // would read the damaged file, which has no "New".
    EXPECT_TRUE(settings->flush());
    auto again = open();
    // Cleared so that the 42 read earlier cannot satisfy the check below.
    good = 0;
    int added = 0;
    EXPECT_TRUE(again->getInt("Good", good));
    EXPECT_TRUE(again->getInt("New", added));
    EXPECT_EQ(good, 42);
    EXPECT_EQ(added, 7);
}

TEST_F(FileSettingsTest, AFailedWriteLeavesTheOldFileWhole) {
    auto settings = open();
    ASSERT_TRUE(settings->setString("LastTrack", "first.vxtrack"));
    ASSERT_TRUE(settings->flush());
    const std::string path = "tarvelon/Software/Tarvelon/Simulator.settings";
    const std::string before = readTestFile(folder.path / path);

    // A file-size limit makes the write of the larger file fail half way, as a full disk
    // would; root is subject to it as well.
    std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write beyond the limit returns an error instead of ending the
    // process.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Leaves room for the old size and 16 bytes more, while the new value alone has 2000. Lowering
    // just the soft limit allows it to be raised again afterwards.
    limit.rlim_cur = before.size() + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept in a variable so that the limit is lifted before any check runs or
    // prints. Either the set or the flush may be the call that reports the failure.
    const bool stored = settings->setString("LastTrack", std::string(2000, 'y')) && settings->flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(stored);
    EXPECT_EQ(readTestFile(folder.path / path), before);
    std::string text;
    // The store must also answer with the old value again, so memory and file agree after the
    // failure.
    EXPECT_TRUE(settings->getString("LastTrack", text));
    EXPECT_EQ(text, "first.vxtrack");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path / "tarvelon/Software/Tarvelon")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "the temporary file was left behind";
}

TEST_F(FileSettingsTest, TheMachineWideStoreIsReadOnly) {
    writeTestFile(folder.path / "machine/Software/Tarvelon/Simulator.settings", "tarvelon-settings 1\nint Installed 1\n");
    FileSettings settings((folder.path / "machine").string(), kKey, true);
    EXPECT_TRUE(settings.isMachineWide());
    int installed = 0;
    EXPECT_TRUE(settings.getInt("Installed", installed));
    EXPECT_EQ(installed, 1);
    // The refused set is not kept as a pending value either: the get that follows still sees 1.
    EXPECT_FALSE(settings.setInt("Installed", 2));
    EXPECT_TRUE(settings.getInt("Installed", installed));
    EXPECT_EQ(installed, 1);
}

// Both kinds of slash separate components, and empty, "." and ".." components are dropped instead
// of resolved. So "..\..\outside" becomes outside.settings directly in the root.
TEST_F(FileSettingsTest, AKeyPathNeverLeavesTheRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"..\\..\\outside", "/tarvelon/outside.settings"},
        {"a/./b\\\\c", "/tarvelon/a/b/c.settings"},
    };
    for (const auto& [key, file] : cases) {
        FileSettings settings(folder.file("tarvelon"), key, false);
        EXPECT_EQ(settings.getFilePath(), folder.path.string() + file) << key;
    }
    // No component is left to name a file, so the path is empty and a set has nowhere to go.
    FileSettings empty(folder.file("tarvelon"), "\\..\\", false);
    EXPECT_EQ(empty.getFilePath(), "");
    EXPECT_FALSE(empty.setInt("x", 1));
}

// Sets collect until flush, which writes the file once and only when a value changed; a store
// destroyed with values pending writes them.
TEST_F(FileSettingsTest, SetsAreWrittenTogetherByOneFlush) {
    int renames = 0;
    // The file is replaced through a rename, so counting renames counts writes. The lambda refers
    // to a local counter and must be taken out before the test returns.
    setAtomicRename([&](const char* from, const char* to) {
        ++renames;
        return std::rename(from, to);
    });
    {
        auto settings = open();
        for (int i = 0; i < 40; ++i) {
            EXPECT_TRUE(settings->setInt("Value" + std::to_string(i), i));
        }
        int seen = -1;
        EXPECT_TRUE(settings->getInt("Value7", seen)) << "a get sees what is pending";
        EXPECT_EQ(seen, 7);
        EXPECT_EQ(renames, 0);
        EXPECT_TRUE(settings->flush());
        EXPECT_EQ(renames, 1);
        for (int i = 0; i < 40; ++i) {
            // Setting an equal value does not mark the store as changed, so the next flush finds
            // nothing to write.
            settings->setInt("Value" + std::to_string(i), i);  // the stored values again
        }
        EXPECT_TRUE(settings->flush());
        EXPECT_EQ(renames, 1) << "nothing changed, nothing written";
        // Left without a flush, so the destructor at the end of this block makes the second
        // rename.
        settings->setString("Last", "pending at the end");
    }
    EXPECT_EQ(renames, 2);
    // Comes after the block because the write made by the destructor has to be counted too.
    setAtomicRename(nullptr);
    auto settings = open();
    std::string last;
    int value = 0;
    EXPECT_TRUE(settings->getString("Last", last));
    EXPECT_EQ(last, "pending at the end");
    EXPECT_TRUE(settings->getInt("Value39", value));
    EXPECT_EQ(value, 39);
}

} // namespace
