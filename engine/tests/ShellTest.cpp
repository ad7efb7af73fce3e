#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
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
        ASSERT_EQ(g_opened.size(), 1u) << given;
        EXPECT_EQ(g_opened[0], opened) << given;
    }
    g_opened.clear();
    EXPECT_FALSE(openWithShell(""));
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(ShellTest, FileUrlsUseForwardSlashes) {
    EXPECT_TRUE(openFileUrl("\\home\\me\\help\\index.html"));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "file:///home/me/help/index.html");
}

// The default opener hands the target to xdg-open as one argument: nothing in it is run.
TEST(ShellDefaultOpener, StartsXdgOpenWithTheTargetAsItsOnlyArgument) {
    TempFolder folder("shell");
    const std::string output = folder.file("arguments.txt");
    writeTestFile(folder.path / "xdg-open",
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$TARVELON_FAKE_OPEN\".part\n"
                 "mv \"$TARVELON_FAKE_OPEN\".part \"$TARVELON_FAKE_OPEN\"\n");
    ::chmod(folder.file("xdg-open").c_str(), 0755);
    ::setenv("PATH", (folder.path.string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("TARVELON_FAKE_OPEN", output.c_str(), 1);

    const std::string target = "a b\";$(touch " + folder.file("pwned") + ")`x`";
    ASSERT_TRUE(openWithXdgOpen(target));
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

} // namespace
