/*
 * Checks the loading window with its progress bar and the intro screen shown at the start, without
 * a real display or real waiting. A recording backend supplies the viewport and counts the drawing
 * calls, while a replaced clock lets the tests move time by hand. Progress reports go both to the
 * window, if there is one, and to a listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/ProgressBarView.h"
#include "engine/gui/Window.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/StartWindows.h"

namespace {

// The GUI on the recording backend with a 640 x 480 viewport.
class StartWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
        vx3d::gui::init(nullptr);
        // Sleeping only advances now, so the tests never really wait.
        setSimClock(SimClock{[this] { return now; }, [this](uint32_t ms) { now += ms; }});
    }
    // Also runs after tests that closed the loading window themselves, so destroying it twice has
    // to work. The clock and the listener are replaced because their functions refer to the
    // fixture or to a test's local variables, which are about to go.
    void TearDown() override {
        destroyLoadingWindow();
        setLoadingProgressListener(nullptr);
        setSimClock(SimClock{});
        vx3d::gui::shutdown();
    }
    vx3d::gl::RecordingBackend recording;
    uint32_t now = 1000;
};

TEST_F(StartWindowsTest, TheLoadingWindowPlacesItsBarAndShowsEveryReportAtOnce) {
    std::vector<std::string> heard;
    setLoadingProgressListener([&heard](const char* text, float value) {
        heard.push_back(std::string(text != nullptr ? text : "-") + " " + std::to_string(static_cast<int>(value * 100)));
    });
    createLoadingWindow();
    ASSERT_EQ(vx3d::gui::getWindowCount(), 1);
    vx3d::gui::Window* window = vx3d::gui::getWindow(0);
    EXPECT_EQ(window->getBounds(), vx3d::gui::Rect(0, 0, 640, 480));
    EXPECT_EQ(window->getRootView()->getBackgroundColour().a, 0);
    ASSERT_EQ(window->getRootView()->getChildCount(), 2);
    auto* label = static_cast<vx3d::gui::LabelView*>(window->getRootView()->getChild(0));
    auto* bar = static_cast<vx3d::gui::ProgressBarView*>(window->getRootView()->getChild(1));
    // The bar is centred across the viewport: (640 - 192) / 2 = 224.
    EXPECT_EQ(bar->getBounds(), vx3d::gui::Rect(224, 216, 192, 9));

    // Drops the calls made while the window was created, so the count below belongs to the report
    // alone.
    recording.clear();
    showLoadingProgress("Building the track", 0.25f);
    EXPECT_EQ(label->getText(), "Building the track");
    EXPECT_EQ(bar->getValue(), 0.25);
    EXPECT_GT(recording.totalCalls(), 0u) << "drawn at once";
    showLoadingProgress(nullptr, 0.5f);
    EXPECT_EQ(label->getText(), "Building the track") << "no text keeps the last one";
    const vx3d::gui::Rect placed = label->getBounds();
    // The tolerance of 1 allows for the halves lost in whole-number division.
    EXPECT_NEAR(placed.x + placed.width / 2, 320, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Building the track 25", "- 50"}));

    destroyLoadingWindow();
    EXPECT_EQ(vx3d::gui::getWindowCount(), 0);
    showLoadingProgress("after", 1.0f);  // no window: only the listener hears it
    EXPECT_EQ(heard.back(), "after 100");
}

TEST_F(StartWindowsTest, TheIntroCoversTheViewportInGreenForMoreThan3500Ms) {
    showIntroScreen();
    ASSERT_EQ(vx3d::gui::getWindowCount(), 1);
    const vx3d::gui::Colour& green = vx3d::gui::getWindow(0)->getRootView()->getBackgroundColour();
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.a, 255);
    // The intro ends only when more than the full time has passed, so the exact limit and one
    // millisecond beyond it are both tested.
    now += kIntroMilliseconds;
    EXPECT_FALSE(isIntroOver()) << "exactly 3500 ms is not over yet";
    now += 1;
    EXPECT_TRUE(isIntroOver());
    closeIntroScreen();
    EXPECT_EQ(vx3d::gui::getWindowCount(), 0);
}

} // namespace
