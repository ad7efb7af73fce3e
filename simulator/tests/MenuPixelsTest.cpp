// The main screen drawn with the generated GUI font, read back from an off-screen buffer of
// the menu's own size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/DataFile.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Window.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/SimApp.h"
#include "simulator/tests/support/MenuFixture.h"

namespace {

// A colour buffer of the given size that GL draws into while it lives.
class OffScreenTarget {
public:
    // The new framebuffer stays bound after construction, so whatever is drawn next lands in this
    // buffer and not in the window. Binding a framebuffer leaves the viewport as it was, hence the
    // explicit glViewport to the same size.
    OffScreenTarget(int width, int height) : width(width), height(height) {
        glGenFramebuffersEXT(1, &framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glGenRenderbuffersEXT(1, &colour);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        // Only recorded here, because gtest's fatal assertions cannot be used in a constructor.
        // Each test asserts it before drawing.
        complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
        glViewport(0, 0, width, height);
    }
    ~OffScreenTarget() {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteRenderbuffersEXT(1, &colour);
        glDeleteFramebuffersEXT(1, &framebuffer);
    }
    // Returns four bytes per pixel in RGBA order with the bottom row first, so row y starts at y *
    // width * 4. It reads the framebuffer that is currently bound, so call it while this target
    // still is.
    std::vector<uint8_t> read() const {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    const int width, height;
    bool complete = false;

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
};

struct Caption {
    int red;
    int green;
};

// Pixels in rows [bottom, top) that carry the caption colour at full coverage.
int countCaptionPixels(const std::vector<uint8_t>& pixels, int width, int bottom, int top, Caption colour) {
    int count = 0;
    // Only the lower bound is clamped. The caller must keep top within the buffer's height, or the
    // index runs past the end of the pixels.
    for (int y = std::max(bottom, 0); y < top; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // A channel may be off by at most 11, so the green of orange, 128, matches from 117 to
            // 139. Blended glyph edges fall outside that and are not counted. Blue has no field in
            // Caption because it must be near zero for every colour used.
            count += std::abs(p[0] - colour.red) < 12 && std::abs(p[1] - colour.green) < 12 && p[2] < 12 ? 1 : 0;
        }
    }
    return count;
}

class MenuPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        createGlobalServices();
        registerDefaultTexts();
        live.setDefaults();
        live.mode = false;
        live.lasttrack.clear();
    }
    void TearDown() override {
        menu.menuDeinit();
        vx3d::gui::shutdown();
        destroyGlobalServices();
    }
    // Set the resolution in the live settings before calling this, since the mode selection goes
    // by it. The ASSERT leaves only this helper, so callers check HasFatalFailure afterwards.
    void start() {
        std::unique_ptr<vx3d::File> font =
            vx3d::openDataFile(test_folders::programFolder() + "/update16/newfont.vxfont");
        ASSERT_NE(font, nullptr) << "the build writes the GUI font";
        vx3d::gui::init(font.get());
        menu.menuInit(app, live, true);
        menu.selectCurrentModes();
    }

    VXSimApp app;
    SimSettings live;
    Menu menu;
};

} // namespace

TEST_F(MenuPixels, TheMainScreenButtonsSitAtTheirHeights) {
    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {1024, 768}};
    for (const auto& size : sizes) {
        OffScreenTarget target(size.width, size.height);
        ASSERT_TRUE(target.complete);
        live.reswidth = size.width, live.resheight = size.height;
        start();
        ASSERT_FALSE(HasFatalFailure());
        menu.render(true);
        const std::vector<uint8_t> pixels = target.read();
        const int H = size.height;
        // The large text height scales with the screen and is truncated: 23 pixels at 480 lines,
        // 36 at 768.
        const int large = H * 23 / 480;
        const Caption red{255, 0}, orange{255, 128}, darkRed{128, 0};
        const struct {
            double fraction;
            Caption colour;
        } rows[] = {{0.68, darkRed}, {0.60, red}, {0.52, red}, {0.44, red}, {0.36, red}, {0.28, orange}};
        for (const auto& row : rows) {
            const int bottom = int(row.fraction * H) - large / 2;
            const std::string where = std::to_string(H) + " lines at " + std::to_string(row.fraction);
            EXPECT_GT(countCaptionPixels(pixels, size.width, bottom, bottom + large, row.colour), 10) << where;
            // Nothing of it in the gap below, half way to the next button.
            const int gapTop = bottom;
            // Buttons are 0.08 of the height apart. For the first one at 480 lines this is 315 -
            // 38 + 23 = 300, just above the next button's rows 277 to 299, so rows 300 to 313 must
            // hold none of the colour.
            const int gapBottom = bottom - int(0.08 * H) + large;
            EXPECT_EQ(countCaptionPixels(pixels, size.width, gapBottom, gapTop - 1, row.colour), 0) << where;
        }
        // The next size calls start() again, which initialises both the toolkit and the menu anew.
        vx3d::gui::shutdown();
        menu.menuDeinit();
    }
}

TEST_F(MenuPixels, AClickOnQuitEndsTheMenuWithResultTwo) {
    OffScreenTarget target(640, 480);
    ASSERT_TRUE(target.complete);
    live.reswidth = 640, live.resheight = 480;
    start();
    ASSERT_FALSE(HasFatalFailure());
    menu.render(true);
    const auto [x, y] = menu_test::pointOf(menu.screens().quit, 5, 5, 480);
    EXPECT_TRUE(menu.mouseMove(x, y));
    menu.mouseButton(1, true);
    menu.mouseButton(1, false);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultQuit);
}
