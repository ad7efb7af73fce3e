#include <gtest/gtest.h>
#include <spawn.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor/shell/EditorStartup.h"
#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/tests/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

TEST(EditorProgram, TheBuiltProgramStartsAndEndsWhenTheWindowManagerClosesIt) {
    TempFolder settings("editor_program_settings");
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    editor_run::storeShowTip(false);  // a modal tip would hold the close back

    const std::string program = std::string(TARVELON_PROGRAM_DIR) + "/TarvelonEditor";
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const auto started = Clock::now();
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ), 0);

    unsigned long window = 0;
    while (window == 0 && Clock::now() - started < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = findWindowNamed("newtrack - Tarvelon Editor", child);
    }
    ASSERT_NE(window, 0u) << "no editor window within a minute";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it draw and reach its loop
    ASSERT_TRUE(sendDeleteWindow(window));
    EXPECT_EQ(waitForExit(child, std::chrono::seconds(60)), 0);
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

} // namespace
