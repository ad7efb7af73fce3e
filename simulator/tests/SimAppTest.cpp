/*
 * Exercises the simulator from its command line up to whole program runs, with no real display,
 * clock or user settings. Small tests call one function and check its result or the settings it
 * changed. The state-machine tests feed keys and steps to an app whose commands and rides are
 * recorded instead of run. The program tests go through start-up, menu and exit on a fake window
 * system and then read back the log, the message boxes and the stored state. Time is a counter in
 * the fixture that sleeping moves forward, so waits of seconds pass at once and can be measured
 * exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/core/GameObjects.h"
#include "engine/core/VX3DGameObject.h"
#include "engine/files/MemoryFile.h"
#include "engine/gui/GuiManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowMessage.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/FakeWindowSystem.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/tests/support/TrackBuilder.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimMenu.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/tests/support/FakeProgramRun.h"

namespace {

// Arguments as the entry hands them over; argv[0] is the program.
SimArguments parse(std::vector<std::string> words) {
    // The words are passed by value because argv will point into their own buffers. The vector
    // must not grow once those pointers are taken, so the program name goes in first.
    words.insert(words.begin(), "TarvelonSimulator");
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    // No null entry closes argv here, so the parser has to stop at the count it is given.
    return parseSimArguments(static_cast<int>(argv.size()), argv.data());
}

// The rows pin down these rules: a later track name replaces an earlier one, "-t" keeps timing on
// even when "-s" then names another track, an option without its value is accepted and leaves the
// track empty, and case matters. In the "-S" row the first unknown word is reported and neither
// "a" nor the later "-NOSTATS" takes effect.
TEST(SimArguments, TheTableOfTheCommandLine) {
    const struct {
        std::vector<std::string> words;
        std::string track;
        bool timing, screensaver, nostats;
        std::string unknown = "";  // the first word that is no option
    } cases[] = {
        {{}, "", false, false, false},
        {{"-s", "a.vxtrack"}, "a.vxtrack", false, false, false},
        {{"-s"}, "", false, false, false},
        {{"-nostats", "-t"}, "", false, false, true},
        {{"-s", "a", "-s", "b"}, "b", false, false, false},
        {{"-t", "a", "-s", "b"}, "b", true, false, false},
        {{"-S", "a", "-Screensaver", "-NOSTATS"}, "", false, false, false, "-S"},
        {{"-screensaver", "-t", "demo"}, "demo", true, true, false},
    };
    for (const auto& c : cases) {
        // The joined words label a failure. The first row has no words at all, so words.back(),
        // which the second table uses, would not be valid here.
        std::string shown;
        for (const std::string& w : c.words) {
            shown += w + " ";
        }
        const SimArguments a = parse(c.words);
        EXPECT_EQ(a.pendingTrack, c.track) << shown;
        EXPECT_EQ(a.timingDemo, c.timing) << shown;
        EXPECT_EQ(a.screensaverMode, c.screensaver) << shown;
        EXPECT_EQ(a.hideStatistics, c.nostats) << shown;
        EXPECT_FALSE(a.helpRequested) << shown;
        EXPECT_EQ(a.unknownArgument, c.unknown) << shown;
    }
    // Help and an unknown word are separate outcomes: the help rows leave the unknown word empty,
    // and the others leave help off. With "-screensaver extra -x" the first stray word, "extra",
    // is the one reported, not the last.
    const struct {
        std::vector<std::string> words;
        bool help;
        std::string unknown;
    } mistakes[] = {
        {{"-h"}, true, ""},
        {{"-s", "a", "--help"}, true, ""},
        {{"--nostats"}, false, "--nostats"},
        {{"-screensaver", "extra", "-x"}, false, "extra"},
        {{"a.vxtrack"}, false, "a.vxtrack"},
    };
    for (const auto& c : mistakes) {
        const SimArguments a = parse(c.words);
        EXPECT_EQ(a.helpRequested, c.help) << c.words.back();
        EXPECT_EQ(a.unknownArgument, c.unknown) << c.words.back();
    }
}

// Settings in a store of their own, the GL on the recording backend, a clock the test moves.
class SimAppTest : public ::testing::Test {
protected:
    // The folders are set before the log is opened, because the log file is placed under
    // XDG_STATE_HOME. Settings go to "tarvelon" directly below the temporary folder, which lets a
    // test delete them without touching the log.
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.path / "state").c_str(), 1);
        ::unsetenv("XDG_PICTURES_DIR");
        vx3d::logOpen();
        // Sleeping records the length and moves the clock by the same amount, so a loop that waits
        // for a time to pass does end. Code that waits without sleeping sees time stand still
        // unless the test advances it.
        setSimClock(SimClock{[this] { return now; }, [this](uint32_t ms) {
                                 sleeps.push_back(ms);
                                 now += ms;
                             }});
        // Boxes are kept as "title: text" in the order shown, and nothing waits for a user.
        vx3d::system::setMessageBoxHandler([this](int, const std::string& title, const std::string& text) {
            boxes.push_back(title + ": " + text);
        });
    }
    // The clock and the message handler capture this fixture, and a derived fixture's menu is one
    // of its members. All three are taken out here, while the objects they refer to still exist.
    void TearDown() override {
        setSimMenu(nullptr);
        setSimClock(SimClock{});
        vx3d::system::setMessageBoxHandler(nullptr);
        vx3d::logClose();
    }

    TempFolder folder{"simapp"};
    uint32_t now = 100000;
    std::vector<uint32_t> sleeps;
    std::vector<std::string> boxes;
};

// Stored values 2 and 3 bring the graphics defaults back and leave 0 in the store. A 4 is not
// treated as a crash and stays as it is. The value -1 stands for a store that does not exist.
TEST_F(SimAppTest, ACrashMarkerOfTwoOrThreeResetsTheGraphics) {
    const struct { int stored; bool reset; int after; } cases[] = {
        {2, true, 0}, {3, true, 0}, {4, false, 4}, {0, false, 0}, {-1, false, 1},
    };
    for (const auto& c : cases) {
        {
            SimSettings writer;
            writer.setDefaults();
            // 1600 differs from the default of 800, so the width read later tells whether the
            // saved graphics settings survived.
            writer.reswidth = 1600;
            writer.save();
            if (c.stored >= 0) {
                writer.writeAppState(c.stored);
            } else {
                // Removing the folder also removes the saved width. That is why this case expects
                // 800 although no reset takes place.
                std::filesystem::remove_all(folder.path / "tarvelon");
            }
        }
        SimSettings settings;
        settings.setDefaults();
        settings.load();
        EXPECT_EQ(checkApplicationState(settings), c.reset) << c.stored;
        EXPECT_EQ(settings.reswidth, c.reset || c.stored < 0 ? 800 : 1600) << c.stored;
        // A second object reads the marker from the store, so the check covers what was written
        // and not just what is in memory.
        SimSettings reader;
        EXPECT_EQ(reader.readAppState(), c.after) << c.stored << ": absent reads as 1";
    }
}

TEST_F(SimAppTest, TheRequestedSizeIsRaisedTo256AndFullscreenTakesTheNearestListedMode) {
    vx3d::system::FakeWindowSystem fake;
    // The fake is installed before the mode list is built. It is a local object, so the global
    // pointer to it must be cleared before the test returns.
    vx3d::system::setWindowSystem(&fake);
    VXSimApp app;
    app.createDisplayModeList();
    SimSettings settings;
    settings.setDefaults();
    // Both sides lie below the minimum and are raised separately: 100 by 40 becomes 256 by 256,
    // without keeping the shape. The new width is also written back to the settings.
    settings.reswidth = 100;
    settings.resheight = 40;
    settings.mode = false;
    settings.fsaa = 2;
    vx3d::DisplayModeRequest request = chooseDisplayMode(app, settings, false);
    EXPECT_EQ(request.width, 256);
    EXPECT_EQ(request.height, 256);
    EXPECT_FALSE(request.fullscreen);
    EXPECT_EQ(request.multisampleLevel, 2);
    EXPECT_EQ(request.stencilBits, 0);
    EXPECT_EQ(settings.reswidth, 256);

    settings.mode = true;
    // 790 by 600 is above the minimum, so the change to 800 comes from matching the mode list. The
    // third argument is false, meaning not in screensaver mode, and the match is therefore stored
    // in the settings.
    settings.reswidth = 790;
    settings.resheight = 600;
    settings.bpp = 32;
    request = chooseDisplayMode(app, settings, false);
    EXPECT_TRUE(request.fullscreen);
    EXPECT_EQ(request.width, 800) << "the nearest listed mode";
    EXPECT_EQ(settings.reswidth, 800) << "written back outside screensaver mode";
    app.clearWindowState();
    vx3d::system::setWindowSystem(nullptr);
}

// With neither buffer objects nor compiled arrays available, each listed setting must end as 0
// with plain arrays chosen, including 0 itself. The capabilities are global, so the real ones are
// saved first and put back at the end for the tests that follow.
TEST(SimVertexEngine, FallsBackToPlainArraysAndZero) {
    createSimGlobals();
    vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    vx3d::RendererCapabilities none = saved;
    none.hasVertexBufferObject = false;
    none.hasCompiledVertexArray = false;
    vx3d::setRendererCapabilities(none);
    const struct { int setting; int after; } cases[] = {{2, 0}, {254, 0}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        vx3d::logOpen();
        SimSettings settings;
        settings.vertexengine = c.setting;
        chooseVertexEngine(settings);
        EXPECT_EQ(settings.vertexengine, c.after) << c.setting;
        EXPECT_EQ(vx3d::getVertexArrayKind(), vx3d::kEngineOptionPlainVertexArrays) << c.setting;
        EXPECT_NE(vx3d::getCollectedLogText().find("Using Vertex Arrays\n"), std::string::npos) << c.setting;
        vx3d::logClose();
    }
    vx3d::setRendererCapabilities(saved);
    destroySimGlobals();
}

// A menu that answers scripted results and counts what it was asked.
class ScriptedMenu : public SimMenu {
public:
    void init(VXSimApp&, SimSettings&, bool) override { ++inits; }
    void deinit() override { ++deinits; }
    // A press is stored as the code and a release as its negative, so key 2 gives 2 and then -2.
    // The scripted answer goes into resultCode, where the app looks for it after the event. It is
    // given again on each key until the test changes nextResult.
    bool keyEvent(int code, bool down) override {
        keys.push_back(code * (down ? 1 : -1));
        resultCode = nextResult;
        return true;
    }
    bool mouseButton(int, bool) override { return false; }
    bool mouseMove(int, int) override { return false; }
    bool mouseWheel(int, int, int) override { return false; }
    void render(bool) override {}
    int inits = 0, deinits = 0, nextResult = kResultNone;
    std::vector<int> keys;
};

// Counts the commands and the ride operations instead of running them.
class ProbeApp : public VXSimApp {
public:
    // A release is stored as -100 minus the command. A plain sign change would not do, since the
    // exit command is 0 and its release would look like its press; here it becomes -100, and the
    // release of command 5 becomes -105.
    void executeCommand(int command, bool down) override { commands.push_back(down ? command : -100 - command); }
    void applyOnTheFlySettings() override { ++appliedOnTheFly; }
    // The base method is not called, so no track is loaded and the run state stays as it was.
    // Tests that expect a ride therefore check the counter and not the state.
    void startRide(const std::string& track) override {
        ++ridesStarted;
        ridden = track;
    }
    std::vector<int> commands;
    std::string ridden;
    int appliedOnTheFly = 0;
    int ridesStarted = 0;
};

// Builds the global state around the probe app and takes it down in the opposite order, with the
// base fixture set up first and torn down last. The state is global, so run state, pending track
// and held keys are put back to known values for each test; a key left down by an earlier test
// could otherwise change what the next key does.
class SimStateMachineTest : public SimAppTest {
protected:
    void SetUp() override {
        SimAppTest::SetUp();
        vx3d::system::setWindowSystem(&fake);
        createGlobalServices();
        createSimGlobals();
        simState().settings->setDefaults();
        simState().settings->mode = false;
        simState().runState = AppState::InMenu;
        simState().mouseCaptured = true;
        simState().screensaverMode = false;
        simState().pendingTrack.clear();
        simState().keyDown.fill(0);
        setSimMenu(&menu);
        vx3d::gui::init(nullptr);
    }
    void TearDown() override {
        vx3d::gui::shutdown();
        destroySimGlobals();
        destroyGlobalServices();
        vx3d::system::setWindowSystem(nullptr);
        SimAppTest::TearDown();
    }
    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    ScriptedMenu menu;
    ProbeApp app;
};

// Quit, new window and ride close the menu, while applying on the fly keeps it open and marks its
// result as idle. An unknown result such as 7 changes nothing and is not cleared. The ride row
// still expects InMenu because the probe only counts the ride.
TEST_F(SimStateMachineTest, MenuResultsQuitRestartApplyAndRide) {
    const struct { int result; AppState state; int deinits, applied, rides; } cases[] = {
        {SimMenu::kResultQuit, AppState::Closing, 1, 0, 0},
        {SimMenu::kResultNewWindow, AppState::Intro, 1, 0, 0},
        {SimMenu::kResultApplyOnTheFly, AppState::InMenu, 0, 1, 0},
        {SimMenu::kResultRide, AppState::InMenu, 1, 0, 1},
        {7, AppState::InMenu, 0, 0, 0},
    };
    for (const auto& c : cases) {
        simState().runState = AppState::InMenu;
        menu.deinits = 0;
        app.appliedOnTheFly = 0;
        app.ridesStarted = 0;
        menu.nextResult = c.result;
        // Which key is sent does not matter: the scripted menu answers nextResult to any key, and
        // the app acts on that answer.
        app.onKey(2, true);
        EXPECT_EQ(simState().runState, c.state) << c.result;
        EXPECT_EQ(menu.deinits, c.deinits) << c.result;
        EXPECT_EQ(app.appliedOnTheFly, c.applied) << c.result;
        EXPECT_EQ(app.ridesStarted, c.rides) << c.result;
        const int expectedCode = c.result == SimMenu::kResultApplyOnTheFly ? SimMenu::kResultIdle
                                 : c.result == 7                          ? 7
                                                                          : SimMenu::kResultNone;
        EXPECT_EQ(menu.resultCode, expectedCode) << c.result;
    }
}

TEST_F(SimStateMachineTest, CtrlF10TogglesTheCaptureAndF10AloneGoesToTheMenu) {
    app.onKey(146, true);
    EXPECT_EQ(menu.keys, (std::vector<int>{146}));
    EXPECT_TRUE(simState().mouseCaptured);
    // The Ctrl key is pressed and not released, so the app still counts it as held when F10
    // follows. The Ctrl press itself does reach the menu, which is why 128 appears in the list and
    // a second 146 does not.
    app.onKey(128, true);
    app.onKey(146, true);
    EXPECT_FALSE(simState().mouseCaptured);
    EXPECT_FALSE(fake.cursorVisible == false) << "the system cursor shows again";
    EXPECT_EQ(menu.keys, (std::vector<int>{146, 128})) << "the toggle does not reach the menu";
    app.onMouseButton(2, true);
    EXPECT_TRUE(simState().mouseCaptured) << "a right click captures the mouse again";
}

// The binding list is walked in order and the walk ends after a matching exit binding. Pressing
// 'a' runs 5 and then 0, and 7 is not reached; the release takes the same path and gives -105 and
// -100. While waiting or in the menu the same key runs no command.
TEST_F(SimStateMachineTest, KeysReachTheBindingsOnlyWhileRiding) {
    KeyBindingList& bindings = simState().settings->bindings;
    bindings.clear();
    bindings.emplace_back(5, 'a', 0, 0, false);
    bindings.emplace_back(0, 1, 'a', 0, false);  // exit on Esc or a
    bindings.emplace_back(7, 'a', 0, 0, false);  // after the exit: never reached by 'a'
    simState().runState = AppState::Waiting;
    app.onKey('a', true);
    simState().runState = AppState::InMenu;
    menu.nextResult = SimMenu::kResultNone;
    app.onKey('a', true);
    EXPECT_TRUE(app.commands.empty());

    simState().runState = AppState::Riding;
    app.onKey('a', true);
    app.onKey('a', false);
    EXPECT_EQ(app.commands, (std::vector<int>{5, 0, -105, -100}));
    EXPECT_EQ(simState().keyDown['a'], 0);
}

// With exitkeypress on, a key that triggers no exit binding still ends the screensaver, and this
// exit is sent as a press even when the key was released: 'z' gives 0, not -100. If the walk has
// already met the exit binding, as for key 1, no second exit is added. With exitkeypress off, an
// unbound key does nothing.
TEST_F(SimStateMachineTest, TheScreensaverEndsOnAnyKeyEvenOnARelease) {
    KeyBindingList& bindings = simState().settings->bindings;
    bindings.clear();
    bindings.emplace_back(5, 'q', 0, 0, false);
    bindings.emplace_back(0, 1, 0, 0, false);
    simState().runState = AppState::Riding;
    simState().screensaverMode = true;
    simState().settings->exitkeypress = true;
    app.onKey('z', false);
    EXPECT_EQ(app.commands, (std::vector<int>{0})) << "a release of an unbound key";
    app.commands.clear();
    app.onKey('q', true);
    EXPECT_EQ(app.commands, (std::vector<int>{5, 0}));
    app.commands.clear();
    app.onKey(1, false);
    EXPECT_EQ(app.commands, (std::vector<int>{-100})) << "the walk ran the exit already";
    simState().settings->exitkeypress = false;
    app.commands.clear();
    app.onKey('z', true);
    EXPECT_TRUE(app.commands.empty());
}

TEST_F(SimStateMachineTest, TheIntroHolds3500MsUnlessATrackIsPending) {
    for (bool pending : {false, true}) {
        simState().runState = AppState::Intro;
        simState().pendingTrack = pending ? "tracks/a.vxtrack" : "";
        sleeps.clear();
        menu.inits = 0;
        app.ridesStarted = 0;
        // The clock is not set back between the two rounds, so the wait is measured from here.
        const uint32_t start = now;
        // The pass limit turns an intro that does not end into a failed check instead of a hang.
        // The ride counter is tested as well, because the probe's ride does not change the run
        // state.
        for (int pass = 0; pass < 2000 && simState().runState != AppState::InMenu && app.ridesStarted == 0; ++pass) {
            app.step();
        }
        if (pending) {
            EXPECT_TRUE(sleeps.empty());
            EXPECT_EQ(app.ridesStarted, 1);
            EXPECT_EQ(app.ridden, "tracks/a.vxtrack");
            EXPECT_TRUE(simState().pendingTrack.empty());
        } else {
            EXPECT_EQ(simState().runState, AppState::InMenu);
            EXPECT_EQ(menu.inits, 1);
            // The wait must go past 3500 ms, not just reach it. With sleeps of 5 ms, 700 of them
            // give exactly 3500, and the 701st gives 3505, the highest value allowed.
            EXPECT_GT(now - start, 3500u);
            EXPECT_LE(now - start, 3505u);
            EXPECT_EQ(sleeps.front(), 5u);
        }
    }
}

int runOnFakeWindows(VXSimApp& app, vx3d::system::FakeWindowSystem& fake, const TempFolder& program,
                     std::vector<std::string> words) {
    return fake_program::run(app, fake, program.path, std::move(words));
}

// For tests that need no app of their own. The recording backend is declared before the app, so it
// is destroyed after it and is there for the whole run.
int runOnFakeWindows(vx3d::system::FakeWindowSystem& fake, std::vector<std::string> words) {
    vx3d::gl::RecordingBackend recording;
    TempFolder program("simapp_run");
    VXSimApp app;
    return runOnFakeWindows(app, fake, program, std::move(words));
}

// The whole program on the scripted window layer: start-up, intro, the menu, quit.
TEST_F(SimAppTest, TheProgramStartsShowsTheMenuAndQuitsFromIt) {
    {
        // The marker 3 makes the coming start-up take the crash path, which the log check below
        // looks for. The inner scope ends before the program opens the same store.
        SimSettings writer;
        writer.setDefaults();
        writer.mode = false;
        writer.reswidth = 640;
        writer.resheight = 480;
        writer.save();
        writer.writeAppState(3);
    }
    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    TempFolder program("simapp_program");
    struct ArrayWatchingApp : VXSimApp {
        void enterMenu() override {
            // The arrays are sampled right after the real menu entry. Once the program has ended
            // it is too late, because shutting down the GL switches them off.
            VXSimApp::enterMenu();
            auto* backend = vx3d::gl::RecordingBackend::active();
            arraysOn = backend->isEnabled(GL_VERTEX_ARRAY) && backend->isEnabled(GL_NORMAL_ARRAY);
        }
        bool arraysOn = false;
    } app;
    EXPECT_EQ(runOnFakeWindows(app, fake, program, {}), 0);
    EXPECT_EQ(simState().runState, AppState::ShutDown);
    EXPECT_TRUE(app.arraysOn) << "the world's vertex-array drawing needs both client arrays on";
    EXPECT_FALSE(recording.isEnabled(GL_VERTEX_ARRAY)) << "deinitGL switches them off again";

    std::ifstream file(folder.path / "state/tarvelon/log.txt");
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    EXPECT_FALSE(std::filesystem::exists(program.path / "log.txt")) << "the program folder may be read-only";
    // Each search starts where the previous text was found, so the list checks order as well as
    // presence. Other lines may stand in between, and two entries may lie on the same log line.
    const char* inOrder[] = {
        "Tarvelon 1.6 full release ", "Compiled on ", "Basepath: \"", "Loading settings.\n",
        "Invalid application state detected. Crash assumed. Resetting graphics\n", "Creating App-SubSystem...\n",
        "Log, timing demo: \"", "state/tarvelon\"\nScreenshots: \"", "Entering mainLoop...\n", "VXSimApp::initGL...\n", "Using ", "Disable VBL-Sync\n", "Showing IntroScreen.\n",
        "Saving settings.\n", "Shutting down subsystem....\n", "VXSimApp::deinitGL...\n", "mainLoop...success!\n",
        "Quitting application.\n",
    };
    size_t at = 0;
    for (const char* line : inOrder) {
        const size_t found = log.find(line, at);
        // This must stop the test: carrying on from npos would make each later entry look missing
        // too.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    SimSettings reader;
    EXPECT_EQ(reader.readAppState(), 0) << "a normal end leaves 0";
    // The empty program folder lacks every required folder: each is named, and the program
    // goes on.
    ASSERT_EQ(boxes.size(), 6u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // box text begins with the title.
    EXPECT_EQ(boxes[0].rfind("File Not Found Error: ", 0), 0u) << boxes[0];
}

// The single 3000 ms sleep shows that the intro's own 5 ms sleeps were not used. A track that
// cannot be loaded still counts as a normal end, with code 0, and the demo flag is cleared.
TEST_F(SimAppTest, TheTimingDemoWaits3000MsAndRidesWithoutTheIntroMinimum) {
    vx3d::system::FakeWindowSystem fake;
    EXPECT_EQ(runOnFakeWindows(fake, {"-t", "tracks/demo.vxtrack"}), 0);
    ASSERT_FALSE(sleeps.empty());
    EXPECT_EQ(sleeps.front(), 3000u);
    EXPECT_EQ(sleeps.size(), 1u) << "a pending track ends the wait at once";
    // The track is missing: the demo ends with the ride that never started, and the name
    // that did not load is not remembered.
    EXPECT_EQ(simState().minFrameTime, 10);
    EXPECT_FALSE(simState().timingDemo);
    SimSettings reader;
    reader.load();
    EXPECT_EQ(reader.lasttrack, "");
}

TEST_F(SimAppTest, AScreensaverWithoutTracksSaysSoAndEndsWithItsOwnCode) {
    vx3d::system::FakeWindowSystem fake;
    EXPECT_EQ(runOnFakeWindows(fake, {"-screensaver"}), 3);
    EXPECT_EQ(fake.windowsCreated, 0);
    // Start-up may already have shown other boxes, so the last one is compared, after making sure
    // there is one.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Tarvelon Screensaver: No tracks specificied in the sceensaver settings");
}

// The display breaks under a ride, as when the X server is killed: the window layer reports
// the loss from inside the frame's swap and the program must end from there. It is run in a
// fresh process of its own, as the program is, so the exit's static destructors meet the
// ride's objects in the program's order.
class DisplayLosingApp : public VXSimApp {
public:
    // A game object of the ride's, registered as the scene registers its controllers.
    struct Probe : VX3DGameObject {
        // The message goes to stderr because that is the stream a death test captures and matches.
        ~Probe() override { std::fputs("probe released\n", stderr); }
    };
    // The probe is added after the real ride has started. The test gives up its own reference at
    // once, so the time of the release message depends on the registry letting go of the object.
    void startRide(const std::string& track) override {
        VXSimApp::startRide(track);
        auto* probe = new Probe;
        vx3d::registerGameObject(probe);
        probe->release();
    }
    void deinitGL() override {
        std::fputs("deinitGL\n", stderr);
        // The backend's call list keeps growing, so the difference in size gives the calls made by
        // the real shutdown alone. After a lost display this has to be 0.
        const size_t before = vx3d::gl::RecordingBackend::active()->calls().size();
        VXSimApp::deinitGL();
        std::fprintf(stderr, "GL calls after the loss: %zu\n",
                     vx3d::gl::RecordingBackend::active()->calls().size() - before);
    }
    // Reports what the base method has left behind, since the process ends soon afterwards and the
    // test cannot look at it then. The stored track and state are read through a new settings
    // object, and this has to come before the folders are deleted. Ending the process does not
    // unwind the stack, so the temporary folders' destructors do not run and the removal is done
    // here, with errors ignored.
    void onDisplayLost() override {
        VXSimApp::onDisplayLost();
        SimSettings reader;
        reader.load();
        std::fprintf(stderr, "ride let go: %d, game objects: %d, saved track: %s, state: %d\n",
                     simRide().document == nullptr ? 1 : 0, vx3d::getGameObjectCount(), reader.lasttrack.c_str(),
                     reader.readAppState());
        // The process ends without the test's tear-down.
        std::error_code ignored;
        for (const std::filesystem::path& folder : folders) {
            std::filesystem::remove_all(folder, ignored);
        }
    }
    std::vector<std::filesystem::path> folders;
};

// Runs in the child process and is not expected to return; if it did, the death test would fail.
// The clock comes in by reference because it belongs to the fixture, and the frame swap has to
// move it or the ride's pacing would not go on.
void rideUntilTheDisplayIsLost(const std::filesystem::path& settingsFolder, uint32_t& now) {
    fake_program::saveQuickRideSettings();
    TempFolder program("simapp_lost");
    const std::string track = program.file("lost.vxtrack");
    fake_program::writeRideableTrack(track);

    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    DisplayLosingApp app;
    app.folders = {program.path, settingsFolder};
    int rideFrames = 0;
    fake.onSwap = [&] {
        now += 10;  // the ride's pacing waits for its clock
        // The counter is reached only while riding, so swaps during the intro do not count. The
        // display goes away inside the third swap of the ride.
        if (simState().runState == AppState::Riding && ++rideFrames == 3) {
            fake.loseDisplay(":lost");
        }
    };
    runOnFakeWindows(app, fake, program, {"-s", track});
}

// Counts matches that do not overlap. The word must not be empty, because the search moves on by
// its length and would never end.
size_t countOf(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
        ++count;
    }
    return count;
}

TEST_F(SimAppTest, ALostDisplayMidRideEndsTheProgramInOrderWithCode1) {
    // In this style the child starts the test program anew and runs this test from its beginning,
    // SetUp included, instead of continuing from a copy of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using ::testing::HasSubstr;
    using ::testing::Not;
    // A substring matcher would also accept a second shutdown or a second release, so the
    // occurrences are counted.
    const auto onceEach = ::testing::Truly([](const std::string& err) {
        return countOf(err, "deinitGL\n") == 1 && countOf(err, "probe released\n") == 1;
    });
    // The saved track is matched in two pieces because the temporary path between them differs
    // from run to run. State 0 means the loss is stored as a normal end, so the next start does
    // not reset the graphics. The last two matchers make a sanitizer report during exit fail the
    // test.
    EXPECT_EXIT(rideUntilTheDisplayIsLost(folder.path, now), ::testing::ExitedWithCode(1),
                ::testing::AllOf(HasSubstr("The display \":lost\" was lost; ending the program.\n"), onceEach,
                                 HasSubstr("GL calls after the loss: 0\n"),
                                 HasSubstr("ride let go: 1, game objects: 0, saved track: "),
                                 HasSubstr("lost.vxtrack, state: 0\n"), Not(HasSubstr("Sanitizer")),
                                 Not(HasSubstr("runtime error"))));
}

} // namespace
