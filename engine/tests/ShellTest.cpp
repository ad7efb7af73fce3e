/*
 * Checks how a target reaches the system's opener, how paths become file URLs and how a browser
 * program is looked up. The fixture swaps in an opener that just records its target, so those
 * tests start no program. The other tests put small shell scripts into temporary folders and point
 * PATH there, to see what is started or found. Opener, PATH and BROWSER belong to the whole
 * process, so their order of change and restoring matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/Shell.h"

using namespace vx3d::system;

namespace {

std::vector<std::string> g_opened;

bool recordOpen(const std::string& target) {
    g_opened.push_back(target);
    return true;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        // setShellOpener answers the opener it replaces; TearDown needs it so that later tests in
        // the process do not end up in the recorder.
        previous = setShellOpener(&recordOpen);
    }
    void TearDown() override { setShellOpener(previous); }
    ShellOpener previous = nullptr;
};

TEST_F(ShellTest, TargetsReachTheOpenerInTheSystemsForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/a b", "https://example.org/a b"},
        {"help\\index.html", "help/index.html"},
        {"-rf", "./-rf"},  // never read as an option
        {"/tmp/x;y", "/tmp/x;y"},
    };
    for (const auto& [given, opened] : cases) {
        g_opened.clear();
        EXPECT_TRUE(openWithShell(given)) << given;
        // Stops the test here if nothing was recorded, since g_opened[0] below would then be out
        // of range.
        ASSERT_EQ(g_opened.size(), 1u) << given;
        EXPECT_EQ(g_opened[0], opened) << given;
    }
    // An empty target is refused before the opener is called, so the list stays empty.
    g_opened.clear();
    EXPECT_FALSE(openWithShell(""));
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(ShellTest, FileUrlsUseForwardSlashesAndEncodeWhatWouldCutTheAddress) {
    EXPECT_TRUE(openFileUrl("\\home\\me\\help\\index.htm"));
    // The fragment is passed separately: the # inside the path becomes %23, while the one before
    // "updates" stays a real separator.
    EXPECT_TRUE(openFileUrl("/a b/c#d/index.htm", "updates"));
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0], "file:///home/me/help/index.htm");
    EXPECT_EQ(g_opened[1], "file:///a%20b/c%23d/index.htm#updates");
    // A % in the path must itself become %25, or "%f/" would look like an escape. The two UTF-8
    // bytes C3 9C are escaped one by one.
    EXPECT_EQ(fileUrlOf("/a b/c#d/e%f/\xC3\x9C.html"), "file:///a%20b/c%23d/e%25f/%C3%9C.html");
    EXPECT_EQ(fileUrlOf("\\opt\\tc-1.0_x~\\help"), "file:///opt/tc-1.0_x~/help");
}

// The default opener hands the target to xdg-open as one argument: nothing in it is run.
TEST(ShellDefaultOpener, StartsXdgOpenWithTheTargetAsItsOnlyArgument) {
    TempFolder folder("shell");
    const std::string output = folder.file("arguments.txt");
    // The script writes the argument count and then each argument on its own line. It fills a
    // .part file and renames it, so the waiting loop below cannot see a half-written result.
    writeTestFile(folder.path / "xdg-open",
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$TARVELON_FAKE_OPEN\".part\n"
                 "mv \"$TARVELON_FAKE_OPEN\".part \"$TARVELON_FAKE_OPEN\"\n");
    ::chmod(folder.file("xdg-open").c_str(), 0755);
    ::setenv("PATH", (folder.path.string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("TARVELON_FAKE_OPEN", output.c_str(), 1);

    // Quote, semicolon, $( ) and backticks would all take effect if a shell parsed the target; the
    // touch would then leave a "pwned" file behind.
    const std::string target = "a b\";$(touch " + folder.file("pwned") + ")`x`";
    ASSERT_TRUE(openWithXdgOpen(target));
    // The script may still be running when openWithXdgOpen returns, so the test polls for its
    // output for up to ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(output) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readTestFile(folder.path / "arguments.txt"), "1\n" + target + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));
}

TEST(ShellDefaultOpener, AMissingXdgOpenReportsFailure) {
    TempFolder folder("shell_missing");
    ::setenv("PATH", folder.path.c_str(), 1);
    EXPECT_FALSE(openWithXdgOpen("/tmp"));
}

// Sets an environment variable for one test and puts the old value back.
struct SavedVariable {
    SavedVariable(const char* name, const char* value) : name(name) {
        // The old value is copied into a string because the setenv below may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) {
            had = true;
            kept = old;
        }
        // A null value removes the variable, which differs from setting it to an empty text.
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~SavedVariable() { had ? ::setenv(name, kept.c_str(), 1) : ::unsetenv(name); }
    const char* name;
    bool had = false;
    std::string kept;
};

// The execute bit makes the file count as a program; "not-runnable" below is written without it
// and must be passed over.
void writeProgram(const std::filesystem::path& path) {
    writeTestFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
}

TEST(ShellBrowserLookup, BrowserEntriesComeFirstThenXdgOpenOnPathElseNone) {
    TempFolder folder("shell_browser");
    const std::filesystem::path bin = folder.path / "bin";
    std::filesystem::create_directories(bin);
    writeProgram(bin / "xdg-open");
    writeProgram(bin / "mybrowser");
    writeProgram(folder.path / "own browser");
    writeTestFile(folder.path / "not-runnable", "text");
    // PATH holds nothing but bin, so an xdg-open installed on the machine cannot be found by
    // accident.
    SavedVariable path("PATH", bin.c_str());
    const struct {
        const char* browser;  // null: unset
        std::string found;
    } cases[] = {
        {nullptr, (bin / "xdg-open").string()},
        {"mybrowser", (bin / "mybrowser").string()},
        {"missing:mybrowser", (bin / "mybrowser").string()},
        {"firefox %s", (bin / "xdg-open").string()},  // no such program: the opener
        {"", (bin / "xdg-open").string()},
    };
    for (const auto& c : cases) {
        SavedVariable browser("BROWSER", c.browser);
        EXPECT_EQ(findBrowserProgram(), c.found) << (c.browser != nullptr ? c.browser : "(unset)");
    }
    {
        // The path contains a space and must still be taken as one program name.
        const std::string own = (folder.path / "own browser").string();
        SavedVariable browser("BROWSER", own.c_str());
        EXPECT_EQ(findBrowserProgram(), own);
        const std::string text = (folder.path / "not-runnable").string();
        // Saves the value set by browser above and is destroyed before it, so the two restore
        // BROWSER in the right order.
        SavedVariable other("BROWSER", text.c_str());
        EXPECT_EQ(findBrowserProgram(), (bin / "xdg-open").string());
    }
    std::filesystem::remove(bin / "xdg-open");
    SavedVariable browser("BROWSER", nullptr);
    EXPECT_EQ(findBrowserProgram(), "");
}

} // namespace
