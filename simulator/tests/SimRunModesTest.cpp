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
#include "simulator/app/SimClock.h"
#include "simulator/app/SimMenu.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/SimSettings.h"
#include "simulator/tests/support/FakeProgramRun.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t countOf(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
        ++count;
    }
    return count;
}

// The timing demo and the screensaver, run as the program on the scripted window layer with
// a rideable track; settings and user folders are the test's own.
class SimRunModes : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.path / "state").c_str(), 1);
        vx3d::logOpen();
        setSimClock(SimClock{[this] { return now; }, [this](uint32_t ms) {
                                 sleeps.push_back(ms);
                                 now += ms;
                             }});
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
    const std::filesystem::path demoFile = folder.path / "state/tarvelon/timedemo.txt";
    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    uint32_t now = 100000;
    std::vector<uint32_t> sleeps;
};

// The program's menu stand-in: its first opening rides `ride` when that is set, every other
// opening quits.
class RideThenQuitMenu : public SimMenu {
public:
    void init(VXSimApp&, SimSettings&, bool) override {
        ++inits;
        rideTrack = inits == 1 ? ride : std::string();
    }
    void deinit() override {}
    bool keyEvent(int, bool down) override {
        if (down) {
            resultCode = rideTrack.empty() ? kResultQuit : kResultRide;
        }
        return true;
    }
    bool mouseButton(int, bool) override { return false; }
    bool mouseMove(int, int) override { return false; }
    bool mouseWheel(int, int, int) override { return false; }
    void render(bool) override {}
    std::string ride;
    int inits = 0;
};

// What each ride of a run looked like.
struct RideSeen {
    int frames = 0;
    bool demoArmed = false;
    int minFrameTime = 0;
    bool mouseTurnedTheView = false;
};

TEST_F(SimRunModes, TheTimingDemoEndsWithItsRideWhateverEndsIt) {
    const struct {
        const char* label;
        bool trackMissing;
        bool rideFromMenu;
        int escapeAtFrame;  // 0: the ride runs until the demo ends it
        uint32_t demoLength;
        bool fileWritten;
    } cases[] = {
        {"a missing track, then a ride from the menu", true, true, 30, 100, false},
        {"left with Esc", false, false, 5, 100000, false},
        {"completed", false, false, 0, 200, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(demoFile);
        simRide().timingDemoLength = c.demoLength;
        RideThenQuitMenu menu;
        menu.ride = c.rideFromMenu ? track.string() : std::string();
        setSimMenu(&menu);
        std::vector<RideSeen> rides;
        uint32_t rideStart = 0;
        VXSimApp app;
        fake.onSwap = [&] {
            now += 10;  // a frame's time: the pacing's busy wait reads this clock
            if (simState().runState != AppState::Riding) {
                return;
            }
            if (rides.empty() || simRide().rideStartTime != rideStart) {
                rides.emplace_back();
                rideStart = simRide().rideStartTime;
            }
            RideSeen& seen = rides.back();
            ++seen.frames;
            seen.demoArmed = seen.demoArmed || simState().timingDemo;
            seen.minFrameTime = simState().minFrameTime;
            if (seen.frames == 3) {
                const float yaw = simRide().currentView->yaw;
                app.onMouseDelta(40, 0);
                seen.mouseTurnedTheView = simRide().currentView->yaw != yaw;
            }
            if (seen.frames == c.escapeAtFrame) {
                fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_ESCAPE);
            }
        };
        const std::string name = c.trackMissing ? (program.path / "missing.vxtrack").string() : track.string();
        ::testing::internal::CaptureStdout();
        const int exitCode = fake_program::run(app, fake, program.path, {"-t", name},
                                               [&] { fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN); });
        const std::string out = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(exitCode, 0) << c.label;
        ASSERT_EQ(rides.size(), 1u) << c.label;
        const RideSeen& ride = rides.front();
        EXPECT_FALSE(simState().timingDemo) << c.label;
        EXPECT_EQ(simState().minFrameTime, 10) << c.label;
        EXPECT_EQ(std::filesystem::exists(demoFile), c.fileWritten) << c.label;
        EXPECT_FALSE(std::filesystem::exists(program.path / "timedemo.txt")) << c.label;
        if (c.rideFromMenu) {
            EXPECT_FALSE(ride.demoArmed) << c.label;
            EXPECT_EQ(ride.minFrameTime, 10) << c.label << ": paced as any ride";
            EXPECT_TRUE(ride.mouseTurnedTheView) << c.label;
            EXPECT_GE(ride.frames, c.escapeAtFrame) << c.label << ": 300 ms of riding, longer than the demo";
        } else {
            EXPECT_TRUE(ride.demoArmed) << c.label;
            EXPECT_FALSE(ride.mouseTurnedTheView) << c.label << ": the demo rides without the mouse";
        }
        if (c.fileWritten) {
            const std::string text = readFile(demoFile);
            EXPECT_EQ(text.rfind("Frames: ", 0), 0u) << text;
            EXPECT_EQ(countOf(text, "\nFPS: "), 1u) << text;
            EXPECT_EQ(out, text) << "the two lines on stdout as well";
        } else {
            EXPECT_EQ(out.find("Frames:"), std::string::npos) << c.label << "\n" << out;
        }
        setSimMenu(nullptr);
    }
}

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

} // namespace
