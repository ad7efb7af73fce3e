#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/VX3DEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/WindowMessage.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/GL.h"
#include "engine/tests/TempFolder.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/BitmapFrame.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

// The program riding the bundled demo track as a timing demo, on the real window layer and
// GL: every drawn frame moves the clock 40 ms, so the sanitizer build draws few frames; when the menu opens after the demo it presses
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
            if (rideFrames + 1 == kFrameLookedAt) {
                simRide().screenshotRequested = true;  // taken from the next frame's back buffer
            }
            now += kFrameStep;
        }
    }
    static constexpr uint32_t kFrameStep = 40;
    static constexpr int kFrameLookedAt = 160;  // 6.6 s in: on the lift hill, with the track ahead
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

// The colours of a screenshot: how many differ, and how many pixels the most common one covers.
struct FrameColours {
    size_t distinct = 0;
    size_t mostCommon = 0;
    size_t pixels = 0;
};
FrameColours countColours(const std::filesystem::path& file) {
    const BitmapFrame frame = readBitmapFrame(file);
    FrameColours result;
    std::map<uint32_t, size_t> counts;
    for (const BitmapFrame::Rgb& p : frame.pixels) {
        ++counts[static_cast<uint32_t>(p.r) | static_cast<uint32_t>(p.g) << 8 | static_cast<uint32_t>(p.b) << 16];
    }
    result.distinct = counts.size();
    result.pixels = frame.pixels.size();
    for (const auto& [colour, count] : counts) {
        result.mostCommon = std::max(result.mostCommon, count);
    }
    return result;
}

} // namespace

TEST(RideProgram, TheTimingDemoRidesTheDemoTrackWritesItsFileAndReturnsToTheMenu) {
    const program_run::WindowedUser user("rideprogram");
    const std::filesystem::path& config = user.folder.path;
    ::setenv("XDG_PICTURES_DIR", (config / "pictures").c_str(), 1);
    uint32_t now = 5000;
    std::string boxes;
    simRide().timingDemoLength = 20000;  // 20 simulated seconds instead of five minutes
    TempFolder programFolder("rideprogram_bin");
    program_run::linkProgramFolder(programFolder.path);
    const std::filesystem::path program = programFolder.path;
    RidingApp app(now);
    const int exitCode = program_run::run(app, {"-t", "tracks\\Tarvelon Demo.vxtrack"}, now, boxes, program);
    simRide().timingDemoLength = SimRide::kTimingDemoLength;
    ::unsetenv("XDG_PICTURES_DIR");

    EXPECT_EQ(exitCode, 0) << boxes;
    EXPECT_TRUE(boxes.empty()) << boxes;
    EXPECT_TRUE(app.running) << "the demo track can be ridden";
    // The scene's trains give the seats the demo rides in.
    EXPECT_TRUE(app.hadTrains);
    EXPECT_TRUE(app.onboard);
    // A frame of the ride, saved as a screenshot on the way, shows a world: many colours, none
    // of them covering most of the picture.
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(config / "pictures")) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u);
    const FrameColours frame = countColours(shots.front());
    EXPECT_GT(frame.distinct, 200u);
    EXPECT_LT(frame.mostCommon, frame.pixels / 2);
    // Each frame moves the clock 40 ms and the frame's own 1 ms pause one more.
    EXPECT_GE(app.rideFrames, 480) << "20 s at 41 ms per frame";
    EXPECT_EQ(app.menusEntered, 1) << "the menu follows the demo";
    EXPECT_EQ(app.menuTrack, "Tarvelon Demo") << "the menu offers the demo track again";
    EXPECT_TRUE(app.rideButtonEnabled);
    EXPECT_EQ(app.glErrors, 0);
    EXPECT_FALSE(std::filesystem::exists(program / "timedemo.txt"));
    std::ifstream in(user.stateFile("timedemo.txt"));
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
    const program_run::WindowedUser user("rideprogram_close");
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
