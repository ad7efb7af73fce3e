// The program riding with the mouse captured while the window manager moves its window (as
// one placing the window after the ride began does): the pointer stays put on the screen, so
// its place in the window changes, but the rider's head does not turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/wx/tests/support/PrivateDesktop.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/app/ShellState.h"
#include "engine/platform/WindowMessage.h"
#include "engine/platform/WindowSystem.h"
#include "engine/tests/TempFolder.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/SimView.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

// The window's client area's place on the screen as the program last heard of it.
void windowPlace(int& x, int& y) {
    x = 0;
    y = 0;
    vx3d::system::getWindowSystem().screenToClient(x, y);
    x = -x;
    y = -y;
}

// Rides until the first frames are drawn, moves its own window by the window manager, rides on
// until the program has heard of the move and a few frames more, then closes.
class MovedWhileRidingApp : public VXSimApp {
public:
    MovedWhileRidingApp(uint32_t& clock, const std::string& display) : now(clock), display(display) {}
    void renderFrame() override {
        const bool riding = simState().runState == AppState::Riding;
        VXSimApp::renderFrame();
        if (!riding || closing) {
            return;
        }
        now += 10;
        ++rideFrames;
        SimView* view = simRide().currentView;
        if (rideFrames == kFramesBeforeTheMove) {
            moveTheWindow(view);
        } else if (moveSeenAtFrame == 0 && moved) {
            int x = 0, y = 0;
            windowPlace(x, y);
            if (x == placeAfter[0] && y == placeAfter[1]) {
                moveSeenAtFrame = rideFrames;
            }
        }
        if ((moveSeenAtFrame != 0 && rideFrames >= moveSeenAtFrame + kFramesAfterTheMove) ||
            rideFrames >= kFrameLimit || (rideFrames > kFramesBeforeTheMove && !moved)) {
            if (view != nullptr) {
                yawAfter = view->yaw;
                pitchAfter = view->pitch;
            }
            closing = true;
            vx3d::system::getWindowSystem().postMessage(vx3d::system::WindowMessage{vx3d::system::WM_CLOSE, 0, 0});
        }
    }

    static constexpr int kFramesBeforeTheMove = 5;
    static constexpr int kFramesAfterTheMove = 5;
    static constexpr int kFrameLimit = 2000;
    uint32_t& now;
    const std::string display;
    int rideFrames = 0;
    bool moved = false;
    bool activeAndCaptured = false;  // when moved: otherwise the pointer is never read
    int moveSeenAtFrame = 0;
    int placeBefore[2] = {0, 0};
    int placeAfter[2] = {0, 0};  // as the X server has it once moved
    float yawBefore = 0.0f, pitchBefore = 0.0f;
    float yawAfter = 0.0f, pitchAfter = 0.0f;
    bool closing = false;

private:
    void moveTheWindow(const SimView* view) {
        if (view != nullptr) {
            yawBefore = view->yaw;
            pitchBefore = view->pitch;
        }
        const vx3d::ShellState& shell = vx3d::shellState();
        activeAndCaptured = shell.windowActive && shell.mouseCaptured;
        windowPlace(placeBefore[0], placeBefore[1]);
        const unsigned long window = findViewableWindowNamed("TarvelonSimulator", getpid(), display.c_str());
        moved = moveWindowTo(window, placeBefore[0] + 37, placeBefore[1] + 23, std::chrono::seconds(30),
                             display.c_str()) &&
                windowScreenPosition(window, placeAfter[0], placeAfter[1], display.c_str());
    }
};

TEST(RideWindowMove, AWindowMovedDuringTheRideLeavesTheRidersViewAsItWas) {
    // A desktop of the test's own: on the shared test display another test may move the one
    // pointer, which the rider would rightly take for a turn of the head.
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    ::setenv("DISPLAY", desktop.display().c_str(), 1);
    TempFolder config("ridewindowmove");
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (config.path / "state").c_str(), 1);
    SimSettings settings = program_run::windowedSettings();
    settings.shadowlevel = 0;  // the ground's static shadow is most of the load, and not looked at
    settings.save();
    TempFolder programFolder("ridewindowmove_bin");
    program_run::linkProgramFolder(programFolder.path);

    uint32_t now = 5000;
    std::string boxes;
    MovedWhileRidingApp app(now, desktop.display());
    const int exitCode = program_run::run(app, {"-nostats", "-s", "tracks\\Tarvelon Demo.vxtrack"}, now, boxes,
                                          programFolder.path);
    EXPECT_EQ(exitCode, 0) << boxes;
    ASSERT_TRUE(app.moved) << "the window manager moved the window";
    ASSERT_TRUE(app.activeAndCaptured) << "the pointer is read: the window is active and the mouse captured";
    ASSERT_NE(app.moveSeenAtFrame, 0) << "the program heard of the move within " << app.kFrameLimit << " frames";
    EXPECT_EQ(app.yawAfter, app.yawBefore);
    EXPECT_EQ(app.pitchAfter, app.pitchBefore);
}

} // namespace
