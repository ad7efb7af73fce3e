#pragma once
// The pixel fixture of the GL tests of every module: one hidden window with a compatibility
// OpenGL context per test process (CTest runs each test in its own process), the dispatch
// table filled from the driver, and read-back of the back buffer. Each test starts with a
// clean slate: viewport over the whole window, identity matrices, black clear, no depth test,
// lighting or texturing. Draw, then readPixel; there is no need to swap.
//
//     class MyPixels : public vx3d::testing::GLContextTest {};
//     TEST_F(MyPixels, ...) { drawTriangle(); EXPECT_EQ(readPixel(32, 32), (Pixel{255, 0, 0, 255})); }
//
// Without a display the tests skip, but only outside CI: when the CI variable is set (CI runs
// under xvfb-run) or a display is named, a context that cannot be made fails the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/HiddenGLContext.h"
#include "engine/render/GL.h"

namespace vx3d::testing {

using Pixel = std::array<uint8_t, 4>;  // red, green, blue, alpha

class GLContextTest : public ::testing::Test {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    // The process's context, made on first use; null with the reason when it cannot be made.
    static system::HiddenGLContext* sharedContext(std::string& error) {
        // Never closed: closing would unload the driver before the leak check, which then
        // could no longer tell the driver's own allocations from ours.
        static auto* context = new system::HiddenGLContext;
        static std::string openError;
        static bool tried = false;
        if (!tried) {
            tried = true;
            if (context->open(kWidth, kHeight, openError)) {
                gl::loadDispatch();
            }
        }
        error = openError;
        return context->isOpen() ? context : nullptr;
    }

    static bool mustHaveDisplay() {
        const char* ci = std::getenv("CI");
        const char* display = std::getenv("DISPLAY");
        return (ci != nullptr && ci[0] != '\0') || (display != nullptr && display[0] != '\0');
    }

    // The pixel at (x, y) of the back buffer, y counted from the bottom.
    static Pixel readPixel(int x, int y) {
        Pixel pixel{0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // How many pixels of the back buffer differ from background by more than tolerance in
    // red, green or blue: what a test drew over its clear colour.
    static int countPixelsOtherThan(const Pixel& background, int tolerance = 0) {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int drawn = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) {
                if (std::abs(int(pixels[i + c]) - int(background[c])) > tolerance) {
                    ++drawn;
                    break;
                }
            }
        }
        return drawn;
    }

protected:
    void SetUp() override {
        std::string error;
        system::HiddenGLContext* context = sharedContext(error);
        if (context == nullptr) {
            if (mustHaveDisplay()) {
                FAIL() << "no GL context: " << error;
            }
            GTEST_SKIP() << "no display: " << error;
        }
        context->makeCurrent();
        resetState();
    }

    static void resetState() {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_CULL_FACE, GL_BLEND, GL_ALPHA_TEST, GL_FOG}) {
            glDisable(cap);
        }
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY}) {
            glDisableClientState(array);
        }
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
};

} // namespace vx3d::testing
