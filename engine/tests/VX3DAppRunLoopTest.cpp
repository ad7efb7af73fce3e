/*
 * Runs the application shell's main loop against a fake window system and checks the order of its
 * callbacks, its return code and its error text. A pass calls step, then renders if a redraw was
 * requested and otherwise waits for a message. The tests also follow the window and its GL context
 * through creation, mode changes, failures and shut-down, where deinitGL has to match an initGL
 * that ran. The window system is a global set by setWindowSystem, so tests that install a fake of
 * their own must put the fixture's back before they end.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/GLSystem.h"
#include "engine/render/GLDispatch.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/FakeShellFixture.h"

namespace vx3d::testing {
namespace {

using namespace system;
using Calls = std::vector<std::string>;

using VX3DAppRunLoop = FakeShellTest;

TEST_F(VX3DAppRunLoop, WithoutARedrawRequestEveryPassWaitsForAMessage) {
    // The close request comes with the fifth wait. Step runs before each wait and not again after
    // the close, so both counts are 5.
    closeOnWait(5);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fake.waitCount, 5);
    EXPECT_EQ(app.steps, 5);
    EXPECT_EQ(app.only({"render"}).size(), 0u);
}

TEST_F(VX3DAppRunLoop, ARedrawFromStepIsDrawnInTheSamePassAndOneFromAMessageInTheNext) {
    app.recordMoves = false;
    // Passes count from 0. Only pass 1 asks for a redraw, so the later render can come only from
    // the paint message.
    app.onStep = [](RecordingApp& a, int pass) {
        if (pass == 1) {
            a.requestRedraw();
        }
    };
    fake.onWait = [&] {
        // The wait is written into the application's own list so that its place between step and
        // render can be compared.
        app.calls.push_back("wait");
        switch (fake.waitCount) {
        // This message only wakes the loop; it must not cause a drawing by itself.
        case 1: fake.queue(WM_MOUSEMOVE); break;
        case 2: fake.queue(WM_PAINT); break;
        default: fake.queue(WM_CLOSE); break;
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app.only({"step", "render", "wait"}),
              (Calls{"step", "wait",              // pass 0: nothing to draw, so the loop sleeps
                     "step", "render",            // pass 1: drawn at once, no message waiting
                     "step", "wait",              // pass 2: sleeps; the paint message arrives
                     "step", "render", "step", "wait"}));
}

TEST_F(VX3DAppRunLoop, ACloseRequestRunsDeinitGLAndReturnsZero) {
    closeOnWait(1);
    EXPECT_EQ(run(), 0);
    // "before" and "after" enclose the making of the window, while the deinitGL at shut-down
    // stands outside them.
    EXPECT_EQ(app.only({"initGL", "deinitGL", "before", "after"}),
              (Calls{"before", "initGL 640x480", "after", "deinitGL"}));
    EXPECT_FALSE(fake.hasWindow());
    EXPECT_FALSE(fake.hasContext());
}

TEST_F(VX3DAppRunLoop, InitGLGetsTheClientSizeAfterTheSizeMessageReachedTheShell) {
    closeOnWait(1);
    EXPECT_EQ(run(DisplayModeRequest{800, 600, 32, false, 8, 0}), 0);
    EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "initGL 800x600"), app.calls.end());
    // The size message sent while the window was made reached the shell before initGL.
    EXPECT_NE(getCollectedLogText().find("Calling resize: 800x600\n"), std::string::npos);
    // The application hears of the size once.
    EXPECT_EQ(app.only({"resize"}), Calls{"resize 800x600"});
    // The fake desktop is 1280x1024 and a window is centred on it, here at (240, 212).
    EXPECT_EQ(fake.lastRequest.x, (1280 - 800) / 2);
    EXPECT_EQ(fake.lastRequest.y, (1024 - 600) / 2);
    EXPECT_EQ(fake.lastRequest.depthBits, 24);
    EXPECT_EQ(fake.lastRequest.stencilBits, 8);
}

// The old context's resources can be released only while that context exists, so deinitGL runs
// before the new window's initGL. Both lie between one "before" and "after" pair, and the last
// deinitGL belongs to the second window.
TEST_F(VX3DAppRunLoop, AModeChangeRecreatesTheWindowWithDeinitGLBeforeInitGL) {
    app.onStep = [](RecordingApp& a, int pass) {
        if (pass == 0) {
            EXPECT_TRUE(a.changeDisplayMode(DisplayModeRequest{800, 600, 32, false, 8, 0}));
        }
    };
    closeOnWait(2);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app.only({"initGL", "deinitGL", "before", "after"}),
              (Calls{"before", "initGL 640x480", "after", "before", "deinitGL", "initGL 800x600", "after",
                     "deinitGL"}));
    EXPECT_EQ(fake.windowsCreated, 2);
    EXPECT_EQ(fake.contextsCreated, 2);
}

TEST_F(VX3DAppRunLoop, ARefusedModeChangeKeepsTheWindow) {
    app.onStep = [](RecordingApp& a, int pass) {
        if (pass == 0) {
            // The mode has to be looked up before the running window is touched. A refusal after
            // tearing it down would show as a second window or an extra deinitGL.
            EXPECT_FALSE(a.changeDisplayMode(DisplayModeRequest{1024, 768, 32, true, 8, 0}));
        }
    };
    closeOnWait(2);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fake.windowsCreated, 1);
    EXPECT_EQ(app.only({"initGL", "deinitGL"}), (Calls{"initGL 640x480", "deinitGL"}));
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "No suitable fullscreen mode found!");
}

// The mode list is consulted before anything else, so the application does not get even the
// "before" callback.
TEST_F(VX3DAppRunLoop, AFullscreenRequestForAnUnlistedModeReturnsOneWithoutAWindow) {
    EXPECT_EQ(run(DisplayModeRequest{1024, 768, 32, true, 8, 0}), 1);
    EXPECT_EQ(fake.windowsCreated, 0);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "No suitable fullscreen mode found!");
}

TEST_F(VX3DAppRunLoop, AFullscreenRequestForAListedModeIsRestoredAtShutDown) {
    closeOnWait(1);
    EXPECT_EQ(run(DisplayModeRequest{800, 600, 32, true, 8, 0}), 0);
    EXPECT_TRUE(fake.lastRequest.fullscreen);
    // A fullscreen window starts at the corner of the screen instead of being centred.
    EXPECT_EQ(fake.lastRequest.x, 0);
    // The desktop's mode must come back exactly once.
    EXPECT_EQ(fake.displayModeRestores, 1);
}

// Code 2 stands for a display that refuses a listed mode, as against 1 for a mode that is not in
// the list.
TEST_F(VX3DAppRunLoop, AModeTheDisplayRefusesReturnsTwo) {
    fake.fullscreenWorks = false;
    EXPECT_EQ(run(DisplayModeRequest{800, 600, 32, true, 8, 0}), 2);
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "Can't switch to 800x600x32, please set mode manually!");
    EXPECT_EQ(fake.windowsCreated, 0);
}

TEST_F(VX3DAppRunLoop, ASwitchRefusedWhenTheWindowAppearsReturnsTwoNotAPixelFormatError) {
    // The desktop's own mode needs no test beforehand; the switch fails with the window.
    fake.fullscreenWorks = false;
    EXPECT_EQ(run(DisplayModeRequest{1280, 1024, 32, true, 8, 0}), 2);
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "Can't switch to 1280x1024x32, please set mode manually!");
    // The request reached the window system, although no window came of it: this is what separates
    // a late refusal from one found beforehand.
    EXPECT_TRUE(fake.lastRequest.fullscreen);
    EXPECT_EQ(fake.windowsCreated, 0);
    EXPECT_FALSE(fake.hasWindow());
}

TEST_F(VX3DAppRunLoop, AFailedWindowSetUpReturnsOneWithItsErrorAndReleasesEverything) {
    struct FailureCase {
        bool window, context, makeCurrent;
        const char* error;
    };
    // Each case lets one later stage of the set-up fail: the window, then its context, then making
    // that context current. What the earlier stages made has to be released again.
    const FailureCase cases[] = {
        {false, true, true, "OpenGL Error...\nNo Pixelformat found!\nPlease update your graphics driver."},
        {true, false, true, "OpenGL Error...\nCan't create a rendering context!\nPlease update your graphics driver."},
        {true, true, false, "OpenGL Error...\nCan't activate the rendering context!\nPlease update your graphics driver."},
    };
    for (const FailureCase& c : cases) {
        // A fake for each case starts with no window and no context. It is declared before
        // failingApp and so destroyed after it.
        FakeWindowSystem failing;
        failing.windowWorks = c.window;
        failing.contextWorks = c.context;
        failing.makeCurrentWorks = c.makeCurrent;
        setWindowSystem(&failing);
        RecordingApp failingApp;
        failingApp.createDisplayModeList();
        EXPECT_EQ(failingApp.mainLoop(DisplayModeRequest{640, 480, 32, false, 8, 0}), 1) << c.error;
        EXPECT_STREQ(VX3DApp::getLastErrorText(), c.error);
        EXPECT_FALSE(failing.hasWindow()) << c.error;
        EXPECT_FALSE(failing.hasContext()) << c.error;
        EXPECT_FALSE(GLSystem::isGLReady()) << c.error;
        // initGL never ran, so neither may deinitGL.
        EXPECT_EQ(failingApp.only({"initGL", "deinitGL", "step"}), Calls{}) << c.error;
        // The state is cleared while this case's fake is still alive and installed.
        failingApp.clearWindowState();
    }
    // The last case's fake is gone by now, so the global would point to a dead object without
    // this.
    setWindowSystem(&fake);
}

TEST_F(VX3DAppRunLoop, AFailingMessageSourceEndsTheLoopWithOne) {
    // An error from the message source must end the loop; treating it as a message would make the
    // loop spin for ever.
    EXPECT_EQ(run(), 1);  // the fake's queue is empty and nothing refills it
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "GetMessage");
    EXPECT_NE(getCollectedLogText().find("FATAL ERROR: GetMessage CODE: -1 LASTERROR: 0\n"), std::string::npos);
}

// The display breaks inside a frame (a killed X server): the loop never gets back from the
// call, so the shell ends the program from there, deinitGL first with GL calls reaching
// nothing, then the application's onDisplayLost, then exit code 1.
TEST_F(VX3DAppRunLoop, ALostDisplayRunsDeinitGLOnStubsThenOnDisplayLostAndEndsWithOne) {
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, which is the safer choice when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The calls recorded in the child are lost with it, so this application writes to stderr,
    // which EXPECT_EXIT compares.
    struct LosingApp : RecordingApp {
        void deinitGL() override {
            // A default-constructed dispatch table holds the stubs, so an equal pointer shows that
            // GL calls no longer reach a driver.
            const bool stubbed = gl::dispatch.glGetError == gl::GLDispatch{}.glGetError;
            std::fprintf(stderr, "deinitGL with GL %s\n", stubbed ? "stubbed" : "live");
        }
        void onDisplayLost() override { std::fputs("onDisplayLost\n", stderr); }
    };
    const auto loseInAFrame = [this] {
        gl::RecordingBackend recording;
        LosingApp losing;
        // Without a redraw request the loop would wait for a message and never reach onRender,
        // where the display is lost.
        losing.onStep = [](RecordingApp& a, int) { a.requestRedraw(); };
        losing.onRender = [this](RecordingApp&) { fake.loseDisplay(":gone"); };
        losing.createDisplayModeList();
        losing.mainLoop(DisplayModeRequest{640, 480, 32, false, 8, 0});
    };
    // The exit code must come from inside mainLoop: if the lambda returned, the death test would
    // fail.
    EXPECT_EXIT(loseInAFrame(), ::testing::ExitedWithCode(1),
                ::testing::HasSubstr("The display \":gone\" was lost; ending the program.\n"
                                     "deinitGL with GL stubbed\nonDisplayLost\n"));
}

// The level is a position in the list of sample counts, with 0 for none: of {2, 4, 6}, level 1
// picks 2 and level 2 picks 4. Level 5 lies past the end and is held to the last, giving 6 samples
// and capability 3. A level above 0 costs a second context, because the counts are known only once
// a first one exists.
TEST_F(VX3DAppRunLoop, MultisampleLevelPicksFromTheProbedCounts) {
    struct LevelCase {
        int level;
        int samples;       // of the window finally created
        int contexts;      // contexts made
        int capability;    // getGLCapability(3)
    };
    const LevelCase cases[] = {{0, 0, 1, 0}, {1, 2, 2, 1}, {2, 4, 2, 2}, {5, 6, 2, 3}};
    for (const LevelCase& c : cases) {
        FakeWindowSystem display;
        display.sampleCounts = {2, 4, 6};
        setWindowSystem(&display);
        RecordingApp probing;
        // Neither start value is an expected result, so a case fails if initGL never runs.
        int capability = -1;
        bool multisampling = false;
        // The values are copied out during initGL, while the context they describe exists.
        probing.onInitGL = [&](RecordingApp& a, int, int) {
            capability = getGLCapability(3);
            multisampling = a.queryState(2);
        };
        display.onWait = [&] { display.queue(WM_CLOSE); };
        probing.createDisplayModeList();
        EXPECT_EQ(probing.mainLoop(DisplayModeRequest{640, 480, 32, false, 8, c.level}), 0);
        // The last request is the one for the window that stays, not the one used to find the
        // counts.
        EXPECT_EQ(display.lastRequest.samples, c.samples) << "level " << c.level;
        EXPECT_EQ(display.contextsCreated, c.contexts) << "level " << c.level;
        EXPECT_EQ(capability, c.capability) << "level " << c.level;
        EXPECT_TRUE(multisampling);
        EXPECT_EQ(probing.multisampleList(), (std::vector<int>{2, 4, 6}));
        probing.clearWindowState();
    }
    setWindowSystem(&fake);
}

TEST_F(VX3DAppRunLoop, WithoutMultisamplingTheListStaysEmpty) {
    closeOnWait(1);
    // It starts as true so that the false expected below proves the callback ran.
    bool multisampling = true;
    app.onInitGL = [&](RecordingApp& a, int, int) { multisampling = a.queryState(2); };
    EXPECT_EQ(run(DisplayModeRequest{640, 480, 32, false, 8, 3}), 0);
    EXPECT_FALSE(multisampling);
    // Level 3 is asked for, but with no counts to choose from the first window is kept and no
    // second context is made.
    EXPECT_EQ(fake.contextsCreated, 1);
    EXPECT_NE(getCollectedLogText().find("No FSAA support found!\n"), std::string::npos);
}

} // namespace
} // namespace vx3d::testing
