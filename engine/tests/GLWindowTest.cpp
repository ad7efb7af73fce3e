/*
 * Runs the application shell on a real window and GL context, from mainLoop to its return. Each
 * test hooks RecordingApp's callbacks, which mainLoop calls, and ends the loop by posting a close
 * message from inside one of them. Afterwards the recorded calls and the values captured in the
 * callbacks are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/GLSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/GL.h"
#include "engine/tests/RecordingApp.h"

namespace vx3d::testing {
namespace {

using Calls = std::vector<std::string>;

// The shell on the real window layer (SDL with Mesa under Xvfb). Windowed only: a display
// server without a window manager cannot switch modes.
class GLWindow : public ::testing::Test {
protected:
    // GoogleTest calls TearDown even when this skips, so the log is closed and the message box
    // handler reset in that case too.
    void SetUp() override {
        logOpen();
        // A handler that does nothing, so an error during a test does not wait for somebody to
        // answer a box.
        system::setMessageBoxHandler([](int, const std::string&, const std::string&) {});
        if (!system::getWindowSystem().startVideo()) {
            GTEST_SKIP() << "no video: " << system::getWindowSystem().getErrorText();
        }
        app.createDisplayModeList();
    }
    void TearDown() override {
        app.clearWindowState();
        system::setMessageBoxHandler(nullptr);
        logClose();
    }

    // Queues a close request that mainLoop handles after the current callback has returned. Every
    // test has to reach this, as it is how their loops end.
    static void postClose() { system::getWindowSystem().postMessage(system::WindowMessage{system::WM_CLOSE, 0, 0}); }

    RecordingApp app;
};

TEST_F(GLWindow, InitGLGetsTheClientSizeAndACloseRequestRunsDeinitGL) {
    std::string version;
    bool windowDuringInit = false;
    app.onInitGL = [&](RecordingApp& a, int, int) {
        // GL answers this only with a current context, so text here shows that the context was
        // ready inside initGL. It is copied into a std::string because the driver's pointer should
        // not outlive the context.
        const GLubyte* text = glGetString(GL_VERSION);
        version = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        windowDuringInit = a.getWindowHandle() != nullptr;
        postClose();
    };
    EXPECT_EQ(app.mainLoop(DisplayModeRequest{320, 240, 32, false, 8, 0}), 0) << VX3DApp::getLastErrorText();
    EXPECT_FALSE(version.empty());
    EXPECT_TRUE(windowDuringInit);
    EXPECT_EQ(app.only({"initGL", "deinitGL"}), (Calls{"initGL 320x240", "deinitGL"}));
    EXPECT_EQ(app.getWindowHandle(), nullptr);
    EXPECT_FALSE(GLSystem::isGLReady());
}

TEST_F(GLWindow, AModeChangeRecreatesTheContextWithDeinitGLBeforeInitGL) {
    std::vector<std::string> versions;
    app.onInitGL = [&](RecordingApp& a, int width, int) {
        const GLubyte* text = glGetString(GL_RENDERER);
        versions.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        // The first initGL asks for the other mode and the second, at width 400, closes. Without
        // the test on the width each new context would ask for another.
        if (width == 320) {
            EXPECT_TRUE(a.changeDisplayMode(DisplayModeRequest{400, 300, 32, false, 0, 0}));
        } else {
            postClose();
        }
    };
    EXPECT_EQ(app.mainLoop(DisplayModeRequest{320, 240, 32, false, 8, 0}), 0) << VX3DApp::getLastErrorText();
    // The change is requested inside the first initGL, yet the first "after" comes before the
    // second "before": the switch waits until the running set-up is complete.
    EXPECT_EQ(app.only({"initGL", "deinitGL", "before", "after"}),
              (Calls{"before", "initGL 320x240", "after", "before", "deinitGL", "initGL 400x300", "after",
                     "deinitGL"}));
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_FALSE(versions[1].empty());
}

TEST_F(GLWindow, APixelReadBackAfterAClearHasTheClearColour) {
    GLubyte pixel[4] = {0, 0, 0, 0};
    int stencil = -1;
    app.onInitGL = [&](RecordingApp& a, int, int) {
        // Read here because the context exists by now. The starting value of -1 makes the check at
        // the end fail if initGL never ran.
        stencil = getGLCapability(0);
        a.requestRedraw();
    };
    app.onRender = [&](RecordingApp&) {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The read must come before swapBuffers, since the contents of the back buffer are
        // undefined after a swap.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        swapBuffers();
        postClose();
    };
    EXPECT_EQ(app.mainLoop(DisplayModeRequest{64, 64, 32, false, 8, 0}), 0) << VX3DApp::getLastErrorText();
    // A colour part times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. The tolerance of 1
    // allows for the driver's rounding.
    EXPECT_NEAR(pixel[0], 51, 1);
    EXPECT_NEAR(pixel[1], 102, 1);
    EXPECT_NEAR(pixel[2], 153, 1);
    EXPECT_GE(stencil, 8);
}

} // namespace
} // namespace vx3d::testing
