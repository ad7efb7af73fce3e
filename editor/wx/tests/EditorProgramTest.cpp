#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/tests/TempFolder.h"

namespace {

TEST(EditorProgram, TheBuiltProgramStartsAndEndsWhenTheWindowManagerClosesIt) {
    TempFolder settings("editor_program_settings");
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    editor_run::storeShowTip(false);  // a modal tip would hold the close back

    const pid_t child = spawnProgram({std::string(TARVELON_PROGRAM_DIR) + "/TarvelonEditor"});
    ASSERT_NE(child, 0);
    const unsigned long window = waitForWindowNamed("newtrack - Tarvelon Editor", child, kProgramStartLimit);
    ASSERT_NE(window, 0u) << "no editor window within the start limit";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it draw and reach its loop
    ASSERT_TRUE(sendDeleteWindow(window));
    EXPECT_EQ(waitForExit(child, std::chrono::seconds(60)), 0);
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

TEST(EditorProgram, TheBuiltProgramEndsOnATerminationSignal) {
    TempFolder settings("editor_program_signal_settings");
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    editor_run::storeShowTip(false);

    const pid_t child = spawnProgram({std::string(TARVELON_PROGRAM_DIR) + "/TarvelonEditor"});
    ASSERT_NE(child, 0);
    ASSERT_NE(waitForWindowNamed("newtrack - Tarvelon Editor", child, kProgramStartLimit), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_EQ(waitForExit(child, std::chrono::seconds(30)), 0) << "an unmodified track closes at once";
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

} // namespace
