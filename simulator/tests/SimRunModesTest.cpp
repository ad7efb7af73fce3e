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

} // namespace
