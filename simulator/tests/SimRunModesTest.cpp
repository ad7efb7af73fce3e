#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Settings.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/FakeWindowSystem.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimMenu.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/FakeProgramRun.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The screensaver, run as the program on the scripted window layer with
// a rideable track; settings and user folders are the test's own.
class SimRunModes : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.path / "state").c_str(), 1);
        vx3d::logOpen();
        setSimClock(SimClock{[this] { return now; }, [this](uint32_t ms) { now += ms; }});
        vx3d::system::setMessageBoxHandler([](int, const std::string&, const std::string&) {});
        fake_program::saveQuickRideSettings();
        fake_program::writeRideableTrack(track);
    }
    void TearDown() override {
        simRide().timingDemoLength = SimRide::kTimingDemoLength;
        setSimMenu(nullptr);
        setSimClock(SimClock{});
        vx3d::system::setMessageBoxHandler(nullptr);
        vx3d::logClose();
    }

    TempFolder folder{"simrunmodes"};
    TempFolder program{"simrunmodes_bin"};
    const std::filesystem::path track = program.path / "ride.vxtrack";
    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    uint32_t now = 100000;
};

// A screensaver runs on its own volumes and track list; ending it must not make them the
// user's ordinary options.
TEST_F(SimRunModes, AScreensaverEndedByAKeyLeavesTheOrdinarySettingsAsTheyWere) {
    {
        std::unique_ptr<vx3d::system::Settings, void (*)(vx3d::system::Settings*)> store(
            vx3d::system::createSettings(kScreensaverSettingsKey, "test", false), &vx3d::system::destroySettings);
        store->setString("track0", track.string());
        store->setBool("usedesktopmode", false);
        store->setBool("exitmousemove", false);
        store->setInt("soundvolume", 100);
        store->setInt("musicvolume", 90);
        ASSERT_TRUE(store->flush());
    }
    const std::filesystem::path ordinary =
        folder.path / "tarvelon/Software/Tarvelon Coasters/Tarvelon Simulator.settings";
    const std::string before = readFile(ordinary);
    ASSERT_FALSE(before.empty());
    int frames = 0;
    fake.onSwap = [&] {
        now += 10;
        if (simState().runState == AppState::Riding && ++frames == 3) {
            fake.queue(vx3d::system::WM_KEYDOWN, 'Q');
        }
    };
    VXSimApp app;
    EXPECT_EQ(fake_program::run(app, fake, program.path, {"-screensaver"}), 0);

    EXPECT_GE(frames, 3);
    EXPECT_EQ(readFile(ordinary), before);
    SimSettings screensaver;
    screensaver.loadScreensaverSettings();
    EXPECT_EQ(screensaver.screensaverTrackPlayed, std::vector<uint8_t>{1}) << "its own settings are saved";
}

// The program noting, on every drawn frame of a ride, whether the timing demo still holds it:
// the mouse reaches the view only outside the demo, and the demo runs unpaced.
// The ride's pacing waits for the clock to pass its frame time, so these runs use a clock that
// moves a millisecond per reading as well.
void useTickingClock(uint32_t& now) {
    setSimClock(SimClock{[&now] { return ++now; }, [&now](uint32_t ms) { now += ms; }});
}

class DemoWatchingApp : public VXSimApp {
public:
    void renderFrame() override {
        VXSimApp::renderFrame();
        if (simState().runState == AppState::Riding) {
            ++rideFrames;
            paced = paced && simState().minFrameTime == 10;
            onMouseDelta(10, 0);
        }
    }
    void onRideMouseDelta(int dx, int dy) override {
        ++mouseDeltasTaken;
        VXSimApp::onRideMouseDelta(dx, dy);
    }
    int rideFrames = 0;
    int mouseDeltasTaken = 0;
    bool paced = true;
};

// A timing demo whose track cannot be read ends with it: the ride the user then starts from the
// menu is an ordinary one.
TEST_F(SimRunModes, ATimingDemoOnAMissingTrackLeavesTheNextRideFromTheMenuOrdinary) {
    useTickingClock(now);
    DemoWatchingApp app;
    int menus = 0;
    bool leftRide = false;
    fake.onSwap = [&] {
        now += 10;
        if (simState().runState == AppState::Riding && app.rideFrames == 5 && !leftRide) {
            leftRide = true;
            fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_ESCAPE);
        }
    };
    const auto inMenu = [&] {
        if (++menus == 1) {  // the menu the failed demo fell back to: ride the chosen track
            simMenu().rideTrack = track.string();
            simMenu().resultCode = SimMenu::kResultRide;
            fake.queue(vx3d::system::WM_KEYUP, 'Z');
        } else {
            fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN);
        }
    };
    const uint32_t start = now;
    EXPECT_EQ(fake_program::run(app, fake, program.path, {"-t", (program.path / "missing.vxtrack").string()}, inMenu),
              0);

    EXPECT_GE(app.rideFrames, 5) << "the ride from the menu ran";
    EXPECT_TRUE(app.paced) << "frames are paced as in any ride";
    EXPECT_GE(app.mouseDeltasTaken, 5) << "the mouse turns the view";
    EXPECT_LT(now - start, SimRide::kTimingDemoLength) << "the ride ended with Esc, not after the demo's length";
    EXPECT_FALSE(std::filesystem::exists(folder.path / "state/tarvelon/timedemo.txt"));
}

// A demo the user leaves with Esc has no result to write; one that runs its length writes its
// file once and prints the same two lines.
TEST_F(SimRunModes, ATimingDemoWritesItsResultOnlyWhenItRunsItsLength) {
    simRide().timingDemoLength = 500;
    useTickingClock(now);
    for (const bool leftWithEsc : {true, false}) {
        SCOPED_TRACE(leftWithEsc ? "left with Esc" : "run to its end");
        std::filesystem::remove(folder.path / "state/tarvelon/timedemo.txt");
        DemoWatchingApp app;
        fake.onSwap = [&] {
            now += 10;
            if (leftWithEsc && simState().runState == AppState::Riding && app.rideFrames == 3) {
                fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_ESCAPE);
            }
        };
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(fake_program::run(app, fake, program.path, {"-t", track.string()}), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();

        EXPECT_GE(app.rideFrames, 3);
        EXPECT_EQ(app.mouseDeltasTaken, 0) << "the demo holds the view";
        EXPECT_FALSE(app.paced) << "the demo runs unpaced";
        const std::string result = readFile(folder.path / "state/tarvelon/timedemo.txt");
        if (leftWithEsc) {
            EXPECT_TRUE(result.empty()) << result;
            EXPECT_EQ(out.find("Frames: "), std::string::npos) << out;
        } else {
            EXPECT_EQ(result.rfind("Frames: ", 0), 0u) << result;
            EXPECT_NE(result.find("\nFPS: "), std::string::npos) << result;
            EXPECT_NE(out.find(result), std::string::npos) << "the same lines on stdout\n" << out;
            EXPECT_EQ(out.find("Frames: "), out.rfind("Frames: ")) << "written once\n" << out;
        }
    }
}

} // namespace
