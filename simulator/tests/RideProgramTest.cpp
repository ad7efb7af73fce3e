#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/VX3DEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/WindowMessage.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/GL.h"
#include "engine/tests/TempFolder.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimClock.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/SimSettings.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

// The program riding the bundled demo track as a timing demo, on the real window layer and
// GL: every drawn frame moves the clock 10 ms; when the menu opens after the demo it presses
// Enter on the focused quit button.
class RidingApp : public VXSimApp {
public:
    explicit RidingApp(uint32_t& clock) : now(clock) {}
    void enterMenu() override {
        VXSimApp::enterMenu();
        ++menusEntered;
        menuTrack = theMenu().chosenTrackName;
        rideButtonEnabled = theMenu().screens().ride != nullptr && theMenu().screens().ride->isEnabled();
        vx3d::system::getWindowSystem().postMessage(
            vx3d::system::WindowMessage{vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN, 0});
    }
    void renderFrame() override {
        const bool riding = simState().runState == AppState::Riding;
        VXSimApp::renderFrame();
        if (riding) {
            ++rideFrames;
            onboard = onboard || simRide().currentViewKind() == RideViewKind::Ride;
            hadTrains = hadTrains || simRide().trainContainer() != nullptr;
            running = running || simRide().simulationRunning();
            glErrors += glGetError() != GL_NO_ERROR ? 1 : 0;
            now += 10;
        }
    }
    uint32_t& now;
    int menusEntered = 0;
    std::string menuTrack;
    bool rideButtonEnabled = false;
    int rideFrames = 0;
    int glErrors = 0;
    bool onboard = false;
    bool hadTrains = false;
    bool running = false;
};

} // namespace

TEST(RideProgram, TheTimingDemoRidesTheDemoTrackWritesItsFileAndReturnsToTheMenu) {
    TempFolder config("rideprogram");
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    program_run::saveWindowedSettings();
    uint32_t now = 5000;
    std::string boxes;
    simRide().timingDemoLength = 20000;  // 20 simulated seconds instead of five minutes
    TempFolder programFolder("rideprogram_bin");
    program_run::linkProgramFolder(programFolder.path);
    const std::filesystem::path program = programFolder.path;
    RidingApp app(now);
    const int exitCode = program_run::run(app, {"-t", "tracks\\Tarvelon Demo.vxtrack"}, now, boxes, program);
    simRide().timingDemoLength = SimRide::kTimingDemoLength;

    EXPECT_EQ(exitCode, 0) << boxes;
    EXPECT_TRUE(boxes.empty()) << boxes;
    EXPECT_TRUE(app.running) << "the demo track can be ridden";
    // Without the scene's trains there is no seat and the ride forces the fly view; with them
    // the demo rides onboard.
    EXPECT_EQ(app.onboard, app.hadTrains);
    // Each frame moves the clock 10 ms and the frame's own 1 ms pause one more.
    EXPECT_GE(app.rideFrames, 1800) << "20 s at 11 ms per frame";
    EXPECT_EQ(app.menusEntered, 1) << "the menu follows the demo";
    EXPECT_EQ(app.menuTrack, "Tarvelon Demo") << "the menu offers the demo track again";
    EXPECT_TRUE(app.rideButtonEnabled);
    EXPECT_EQ(app.glErrors, 0);
    std::ifstream in(program / "timedemo.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("Frames: ", 0), 0u) << text.str();
    EXPECT_NE(text.str().find("\nFPS: "), std::string::npos) << text.str();
}

namespace {

// Riding the demo track until a few frames are drawn, then the window is closed.
class ClosedWhileRidingApp : public VXSimApp {
public:
    explicit ClosedWhileRidingApp(uint32_t& clock) : now(clock) {}
    void enterMenu() override {
        VXSimApp::enterMenu();
        vx3d::system::getWindowSystem().postMessage(
            vx3d::system::WindowMessage{vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN, 0});
    }
    void renderFrame() override {
        const bool riding = simState().runState == AppState::Riding;
        VXSimApp::renderFrame();
        if (riding) {
            now += 10;
            if (++rideFrames == 5) {
                vx3d::system::getWindowSystem().postMessage(vx3d::system::WindowMessage{vx3d::system::WM_CLOSE, 0, 0});
            }
        }
    }
    uint32_t& now;
    int rideFrames = 0;
};

} // namespace

// The ride's scene, trains and sounds belong to the renderer and the sound layer: a program
// closed while riding must let go of them before those shut down, not at exit.
TEST(RideProgram, ClosingTheWindowWhileRidingReleasesTheRideBeforeShutDown) {
    TempFolder config("rideprogram_close");
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    program_run::saveWindowedSettings();
    uint32_t now = 5000;
    std::string boxes;
    TempFolder programFolder("rideprogram_close_bin");
    program_run::linkProgramFolder(programFolder.path);
    ClosedWhileRidingApp app(now);
    program_run::run(app, {"-s", "tracks\\Tarvelon Demo.vxtrack"}, now, boxes, programFolder.path);

    EXPECT_GE(app.rideFrames, 5);
    EXPECT_EQ(simRide().document, nullptr);
    EXPECT_EQ(simRide().scene, nullptr);
    EXPECT_EQ(simRide().flare, nullptr);
}
