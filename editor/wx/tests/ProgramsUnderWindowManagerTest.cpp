#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/PrivateDesktop.h"
#include "editor/wx/tests/support/UserFolders.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/tests/support/TestFolders.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ProgramCase {
    const char* program;
    std::vector<std::string> arguments;  // after the program
    const char* windowName;
    int coloursDrawn;  // an undrawn window shows one colour at its centre
};

// Each built program on a desktop with a window manager, as a user starts it: its window is
// mapped only after the manager answered, later than the program's Show. Each must come up,
// draw its first frame and end with 0 (no sanitizer report, no leak) when its window is closed.
TEST(ProgramsUnderAWindowManager, EachProgramDrawsItsFirstFrameAndEndsWhenClosed) {
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    UserFolders folders("programs_under_wm");
    // Neither the tip nor the demo's track info may cover the view's centre.
    editor_run::storeShowTip(false);
    editor_run::storeEditorOption("ShowInfoAfterLoad", false);

    const std::string folder = test_folders::programFolder();
    const std::string demo = folder + "/tracks/Tarvelon Demo.vxtrack";
    const ProgramCase cases[] = {
        {"TarvelonEditor", {}, "newtrack - Tarvelon Editor", 3},
        {"TarvelonEditor", {demo}, "Tarvelon Demo.vxtrack - Tarvelon Editor", 3},
        {"TarvelonTerraformer", {demo}, "Tarvelon Terraformer", 16},
        {"TarvelonSimulator", {}, "TarvelonSimulator", 16},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.arguments.empty() ? "" : " " + c.arguments[0]));
        std::vector<std::string> command{folder + "/" + c.program};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const auto started = Clock::now();
        const pid_t child = desktop.spawnOn(command);
        ASSERT_NE(child, 0);
        const unsigned long window =
            waitForWindowNamed(c.windowName, child, kProgramStartLimit, desktop.display().c_str());
        if (window == 0) {
            ADD_FAILURE() << "no window \"" << c.windowName << "\" within the start limit; the program ended with "
                          << waitForExit(child, std::chrono::seconds(1));
            continue;
        }
        const int colours =
            waitForColoursAtCentre(window, 200, c.coloursDrawn, started + kProgramStartLimit, desktop.display().c_str());
        EXPECT_GE(colours, c.coloursDrawn) << "the first frame was not drawn";
        ASSERT_TRUE(sendDeleteWindow(window, desktop.display().c_str()));
        // Its own end: the window gone; the exit after it waits on the leak scan.
        const ProgramEnd end = waitForProgramEnd(
            child, [&] { return findWindowNamed(c.windowName, child, desktop.display().c_str()) == 0; });
        EXPECT_TRUE(end.ownEndSeen) << "the window stayed";
        EXPECT_EQ(end.exitCode, 0);
    }
}

} // namespace
