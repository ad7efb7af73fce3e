/*
 * Checks what one frame of a ride does: the buffers it clears, the projection it sets, the wind
 * sound for a speed, and the overlay update ahead of the GUI drawing. GL calls go to a recording
 * backend, so tests can read back names and arguments. The frame tests change the application
 * state shared by the process, so they copy it first and put it back at the end. The screensaver
 * tests run the periodic checks on made-up times and see the outcome through a flag, hooks and a
 * fake media player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/Window.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/sound/MediaPlayback.h"
#include "model/sound/RCStaticSound.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimSettings.h"

namespace {

TEST(RideFrameTest, ClearMaskAndAspect) {
    // Depth is cleared in each case; the first flag adds colour, the second stencil.
    EXPECT_EQ(rideClearMask(false, false), static_cast<uint32_t>(GL_DEPTH_BUFFER_BIT));
    EXPECT_EQ(rideClearMask(true, false), static_cast<uint32_t>(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT));
    EXPECT_EQ(rideClearMask(false, true), static_cast<uint32_t>(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    EXPECT_FLOAT_EQ(rideProjectionAspect(800, 600, 1.0f), 800.0f / 600.0f);
    // The third argument scales the ratio: 800 / 600 * 0.75 = 1. A height of 0 gives 1 instead of
    // a division by zero.
    EXPECT_FLOAT_EQ(rideProjectionAspect(800, 600, 0.75f), 1.0f);
    EXPECT_FLOAT_EQ(rideProjectionAspect(800, 0, 0.75f), 1.0f);
}

TEST(RideFrameTest, WindVolumeAndPitchBySpeed) {
    // The sign of the speed does not matter, as -10 gives the values of 10. The pitches lie on a
    // line, 0.385 + 0.01768 * speed, so 10 gives 0.5618 and 40 gives 1.0922.
    const struct {
        float speed;
        int32_t volume;
        float pitch;
    } cases[] = {{0.0f, -10000, 0.385f}, {10.0f, -2086, 0.5618f}, {-10.0f, -2086, 0.5618f}, {40.0f, 0, 1.0922f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        const WindValues values = windSoundValues(c.speed);
        EXPECT_EQ(values.volume, c.volume);
        EXPECT_NEAR(values.pitch, c.pitch, 1e-4);
    }
    // Reference counted: made on the heap and released.
    RCStaticSound& sound = *new RCStaticSound(-10000, 1.0f, 100.0f, 22050);
    sound.fadingOut = true;
    applyWindSound(sound, vx3d::Vector3(1, 2, 3), 10.0f);
    EXPECT_EQ(sound.previousPosition, vx3d::Vector3(1, 2, 3));  // the first placement has no past
    EXPECT_FALSE(sound.firstPosition);
    EXPECT_EQ(sound.volume, -2086);
    // The pitch scales the sound's base rate of 22050 and the fraction is cut off: 12387.69
    // becomes 12387.
    EXPECT_EQ(sound.frequency, static_cast<int32_t>(0.5618f * 22050));
    EXPECT_FALSE(sound.fadingOut);
    applyWindSound(sound, vx3d::Vector3(4, 5, 6), 10.0f);
    // From the second placement on, the old position moves to previousPosition before the new one
    // is stored.
    EXPECT_EQ(sound.previousPosition, vx3d::Vector3(1, 2, 3));
    EXPECT_EQ(sound.position, vx3d::Vector3(4, 5, 6));
    sound.release();
}

TEST(RideFrameTest, ProjectionIsRebuiltOnlyWhenDirty) {
    SimAppState& s = simState();
    const SimAppState saved = s;
    s.settings = nullptr;
    s.windowWidth = 640;
    s.windowHeight = 0;
    s.projectionDirty = true;
    RideRenderer renderer;
    vx3d::gl::RecordingBackend recording;
    renderer.beginFrame();
    std::vector<std::string> calls;
    for (const auto& call : recording.calls()) {
        calls.push_back(call.text());
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "glViewport(0, 0, 640, 0)");
    // 256 is the depth bit alone; without settings neither colour nor stencil is added.
    EXPECT_EQ(calls[1], "glClear(256)");
    bool perspective = false;
    for (const auto& call : recording.calls()) {
        if (std::string(call.name) == "gluPerspective") {
            perspective = true;
            EXPECT_DOUBLE_EQ(call.real(1), 1.0);  // aspect of a window without height
        }
    }
    EXPECT_TRUE(perspective);
    EXPECT_FALSE(s.projectionDirty);
    // Emptied so that the loop below sees the second frame's calls alone, which must leave the
    // matrix of the first in place.
    recording.clear();
    renderer.beginFrame();
    for (const auto& call : recording.calls()) {
        EXPECT_STRNE(call.name, "gluPerspective");
        EXPECT_STRNE(call.name, "glLoadIdentity");
    }
    s = saved;
}

// The frame updates the overlay after the world and before the GUI is drawn: the help window
// it opens is drawn in the same frame, at the opacity of its first fade step, and the frame
// that ends a message still shows it.
TEST(RideFrameTest, TheOverlayIsUpdatedBeforeTheGuiIsDrawn) {
    SimAppState& s = simState();
    const SimAppState saved = s;
    s.settings = nullptr;
    s.windowWidth = 640;
    s.windowHeight = 480;
    vx3d::gl::RecordingBackend recording;
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    vx3d::gui::init(nullptr);
    {
        // The inner block ends the renderer and its overlay before the GUI is shut down.
        RideRenderer renderer;
        renderer.overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
        RideMessage message;
        message.active = true;
        // Already past at frame time 1000, so this frame's update ends the message.
        message.endTime = 900;
        renderer.message = &message;
        renderer.currentFrameTime = 1000;
        renderer.helpPage = 1;
        // Half of the 0.2 s fade: the window's alpha becomes 127, and its 153 black is drawn as
        // 76.
        renderer.simulationStep = 0.1f;
        renderer.framesPerSecond = 42.7f;
        renderer.renderRide();

        EXPECT_TRUE(renderer.overlay.helpWindow->isOpen());
        EXPECT_EQ(renderer.overlay.helpWindow->getAlpha(), 127);
        const std::vector<std::string> texts = recording.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "glColor4ub(0, 0, 0, 76)"), 1)
            << "the help window's 153 at half opacity, drawn once";
        EXPECT_FALSE(message.active);
        EXPECT_TRUE(renderer.overlay.messageLabel->isVisible());
        EXPECT_EQ(renderer.overlay.values[0]->getText(), "42");
        EXPECT_EQ(renderer.renderedFrames, 1u);
        renderer.overlay.destroyGuiWindows();
    }
    vx3d::gui::shutdown();
    s = saved;
}

// Plays nothing; answers what the test sets.
struct FakeMedia : vx3d::MediaPlayer {
    // Static, because the player object is handed over in SetUp and the tests have no pointer to
    // it afterwards.
    static inline std::vector<std::string> opened;
    static inline bool playing = false;
    bool open(const std::string& path) override {
        opened.push_back(path);
        // A piece counts as playing from its opening; a test clears the flag to let it end.
        playing = true;
        return true;
    }
    void setVolume(int) override {}
    void play() override {}
    void stop() override {}
    bool isPlaying() override { return playing; }
    void close() override {}
};

struct RideScreensaverTest : ::testing::Test {
    void SetUp() override {
        FakeMedia::opened.clear();
        FakeMedia::playing = false;
        vx3d::setMediaPlayer(std::make_unique<FakeMedia>());
        // Defaults first, then music and both change modes are switched off, so each test turns on
        // just what it examines.
        settings.setDefaults();
        settings.playmusic = false;
        settings.viewchangemode = 0;
        settings.trackchangemode = 0;
        hooks.switchView = [this] {
            ++switches;
            return true;
        };
        // Packs the command and its key state into one number: command 0 pressed is 1, command 2
        // released is 20.
        hooks.executeCommand = [this](int command, bool down) { commands.push_back(command * 10 + (down ? 1 : 0)); };
        hooks.stationStops = [this] { return stops; };
    }
    void TearDown() override {
        vx3d::mediaStop();
        vx3d::setMediaPlayer(nullptr);
    }
    void check(uint32_t now) { runScreensaverChecks(clock, settings, now, 0, nextTrack, hooks); }

    SimSettings settings;
    ScreensaverClock clock;
    RideFrameHooks hooks;
    bool nextTrack = false;
    int switches = 0;
    int stops = 0;
    std::vector<int> commands;
};

TEST_F(RideScreensaverTest, ChecksAreAtLeast3000MsApartAndViewsChangeAfterTheirTime) {
    settings.viewchangemode = 1;
    settings.timechangeviews = 10;
    std::vector<uint32_t> changes;
    // Steps of 7 ms do not divide 3000, so a check falls due at the earliest after 3003 ms. Four
    // such gaps make 12012, the first one past the 10 s and within the limits below.
    for (uint32_t now = 0; now <= 30000; now += 7) {
        const uint32_t before = clock.lastCheck;
        check(now);
        if (clock.lastCheck != before) {
            EXPECT_GT(clock.lastCheck - before, 3000u);
        }
        if (clock.lastViewChange == now && now != 0) {
            changes.push_back(now);
        }
    }
    ASSERT_FALSE(changes.empty());
    EXPECT_GT(changes[0], 10000u);
    EXPECT_LE(changes[0], 13100u);
    EXPECT_EQ(switches, static_cast<int>(changes.size()));
}

TEST_F(RideScreensaverTest, TrackChangeModes) {
    // 1: by ride time.
    settings.trackchangemode = 1;
    settings.timebasedseconds = 120;
    check(100000);
    EXPECT_FALSE(nextTrack);
    check(120001);
    EXPECT_TRUE(nextTrack);
    // One press of command 0 goes with the change, and the earlier check sent nothing.
    EXPECT_EQ(commands, (std::vector<int>{1}));

    // 2: only once a piece that was playing has ended.
    nextTrack = false;
    commands.clear();
    // A fresh clock, since the times start over at 4000 after 120001. The checks then lie 4000 ms
    // apart, over the 3000 ms minimum.
    clock = {};
    settings.trackchangemode = 2;
    settings.playmusic = true;
    settings.screensaverMusic = {"a.ogg"};
    settings.screensaverMusicPlayed = {0};
    check(4000);  // nothing open: the piece starts
    EXPECT_EQ(FakeMedia::opened, (std::vector<std::string>{"a.ogg"}));
    EXPECT_FALSE(nextTrack);
    check(8000);  // still playing
    EXPECT_FALSE(nextTrack);
    FakeMedia::playing = false;
    check(12000);
    EXPECT_TRUE(nextTrack);
    EXPECT_FALSE(vx3d::mediaIsOpen());

    // 3: a station stop of the selected train; none selected never ends the ride.
    nextTrack = false;
    clock = {};
    settings.playmusic = false;
    settings.trackchangemode = 3;
    // -1 is the answer when no train is selected.
    stops = -1;
    check(4000);
    EXPECT_FALSE(nextTrack);
    stops = 1;
    check(8000);
    EXPECT_TRUE(nextTrack);
}

} // namespace
