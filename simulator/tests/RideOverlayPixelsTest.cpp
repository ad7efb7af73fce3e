// The ride's overlay drawn by the GUI manager over a white frame and read back.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GuiManager.h"
#include "engine/gui/Window.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/GuiPixelSupport.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/RideOverlay.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/StatisticsView.h"
#include "simulator/base/KeyBinding.h"

namespace {

using vx3d::testing::Pixel;

class RideOverlayPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        createGlobalServices();
        vx3d::gui::init(nullptr);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        overlay.destroyGuiWindows();
        vx3d::gui::shutdown();
        destroyGlobalServices();
    }
    static std::string show(const Pixel& p) {
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }
    // White darkened by black at alpha a (0..1).
    static int overWhite(double a) { return static_cast<int>(255.0 * (1.0 - a) + 0.5); }

    RideOverlay overlay;
};

// The strip is opaque black at its top edge, 80 % at its middle line and clear at the bottom.
TEST_F(RideOverlayPixels, TheStatisticsStripFadesFromBlackAtTheTopToClearAtTheBottom) {
    auto* window = new vx3d::gui::Window(0);
    window->setBounds(0, 0, kWidth, kHeight);
    window->getRootView()->setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    auto* strip = new StatisticsView;
    strip->setBounds(0, 0, kWidth, kHeight);
    window->getRootView()->addChild(strip);
    strip->release();
    vx3d::gui::openWindow(window);
    vx3d::gui::render(0, 0, 0);
    vx3d::gui::closeWindow(window);
    window->release();

    // Alpha at a pixel's centre: 255 -> 204 over the upper half, 204 -> 0 over the lower.
    const struct {
        int y;
        double alpha;
    } rows[] = {{63, (204 + 51 * 31.5 / 32) / 255}, {40, (204 + 51 * 8.5 / 32) / 255},
                {32, (204 + 51 * 0.5 / 32) / 255},  {16, 204 * 16.5 / 32 / 255},
                {0, 204 * 0.5 / 32 / 255}};
    for (const auto& row : rows) {
        for (const int x : {1, 32, 62}) {
            const Pixel p = readPixel(x, row.y);
            const int grey = overWhite(row.alpha);
            EXPECT_TRUE(vx3d::testing::isColour(p, grey, grey, grey))
                << "at " << x << "," << row.y << ": " << show(p) << ", expected " << grey;
        }
    }
}

// The help window's 60 % black darkens the frame in proportion to its fade.
TEST_F(RideOverlayPixels, TheHelpWindowDarkensTheFrameByItsFade) {
    overlay.createHelpScreen(kWidth, kHeight, makeDefaultBindings(), false);
    overlay.statistics->setVisible(false);
    RideMessage message;
    RideOverlayFrame frame;
    frame.statisticsVisible = false;
    frame.helpPage = 1;
    frame.dt = 0.1f;  // half way in
    overlay.update(frame, message);
    ASSERT_TRUE(overlay.helpWindow->isOpen());
    vx3d::gui::render(0, 0, 0);
    // Inside the window (x 4..56, y 7..55) away from its texts; outside it stays white.
    const int half = overWhite(153.0 * 128 / 256 / 255);
    Pixel p = readPixel(6, 9);
    EXPECT_TRUE(vx3d::testing::isColour(p, half, half, half)) << show(p) << ", expected " << half;
    p = readPixel(60, 60);
    EXPECT_TRUE(vx3d::testing::isColour(p, 255, 255, 255)) << show(p);

    glClear(GL_COLOR_BUFFER_BIT);
    overlay.update(frame, message);  // fully in
    vx3d::gui::render(0, 0, 0);
    const int full = overWhite(153.0 / 255);
    p = readPixel(6, 9);
    EXPECT_TRUE(vx3d::testing::isColour(p, full, full, full)) << show(p) << ", expected " << full;
}

} // namespace
