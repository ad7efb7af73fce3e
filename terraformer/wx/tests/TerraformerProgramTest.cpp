#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/PrivateDesktop.h"
#include "editor/wx/tests/support/UserFolders.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/tests/support/TestFolders.h"

namespace {

using Clock = std::chrono::steady_clock;

// The built program on its own folder and the demo track: it comes up, draws the terrain and
// ends with 0 (no leak under the sanitizers) when the window manager closes it. Nothing is
// saved, so the build's files stay as they are. It runs on a desktop of its own: the window's
// centre is read from the X server, and on the shared test display another test's window can
// lie over it.
TEST(TerraformerProgram, TheBuiltProgramDrawsTheDemoTrackAndEndsWhenItsWindowIsClosed) {
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    const char* display = desktop.display().c_str();
    UserFolders folders("terraformer_program");

    const std::string folder = test_folders::programFolder();
    const auto started = Clock::now();
    const pid_t child = desktop.spawnOn({folder + "/TarvelonTerraformer", folder + "/tracks/Tarvelon Demo.vxtrack"});
    ASSERT_NE(child, 0);
    const unsigned long window = waitForWindowNamed("Tarvelon Terraformer", child, kProgramStartLimit, display);
    ASSERT_NE(window, 0u) << "no terrain editor window within the start limit";
    // The middle of the window is the 3D view: an undrawn canvas is one colour, the terrain many.
    const int colours = waitForColoursAtCentre(window, 200, 16, started + kProgramStartLimit, display);
    std::printf("first frame %lld ms after the start\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()));
    EXPECT_GE(colours, 16) << "the view was not drawn";
    ASSERT_TRUE(sendDeleteWindow(window, display));
    // Its own end: the window gone; the exit after it waits on the leak scan.
    const ProgramEnd end = waitForProgramEnd(child, [&] { return findWindowNamed("Tarvelon Terraformer", child, display) == 0; });
    EXPECT_TRUE(end.ownEndSeen) << "the window stayed";
    EXPECT_EQ(end.exitCode, 0);
}

} // namespace
