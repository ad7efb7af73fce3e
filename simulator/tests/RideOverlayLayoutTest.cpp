/*
 * Checks the overlay's sizes, help pages, help fade and key hint as plain arithmetic, without a
 * GUI. The fade and the hint are advanced frame by frame with the time step.
 */
#include <gtest/gtest.h>

#include "simulator/app/RideOverlayLayout.h"

namespace {

TEST(RideOverlayLayoutTest, SizesByScreenHeight) {
    EXPECT_EQ(overlayFontHeight(480), 14);
    // The strip is a thirtieth of the screen height in both cases.
    EXPECT_EQ(statisticsStripHeight(480), 16);
    EXPECT_EQ(overlayFontHeight(600), 17);
    EXPECT_EQ(statisticsStripHeight(600), 20);
}

TEST(RideOverlayLayoutTest, ThirtyThreeBindingsMakeThreePages) {
    // Pages hold 13 rows, so 33 = 13 + 13 + 7, and 26 fills two without an empty third. Page
    // indices start at 0, titles at 1.
    EXPECT_EQ(helpPageCount(33), 3);
    EXPECT_EQ(helpPageRows(33, 0), 13);
    EXPECT_EQ(helpPageRows(33, 1), 13);
    EXPECT_EQ(helpPageRows(33, 2), 7);
    EXPECT_EQ(helpPageTitle("Helpscreen", 2, 3), "Helpscreen 2/3");
    EXPECT_EQ(helpPageCount(26), 2);
    EXPECT_EQ(helpPageCount(0), 0);
}

TEST(RideOverlayLayoutTest, HelpFadesInAndBackFromWhereItWas) {
    HelpFade fade;
    fade.advance(1, 0.1f);
    EXPECT_TRUE(fade.windowOpen);
    EXPECT_NEAR(fade.value, 0.5f, 1e-6f);
    fade.advance(1, 0.1f);
    EXPECT_FLOAT_EQ(fade.value, 1.0f) << "0.2 s to fade in";
    fade.advance(1, 0.1f);
    EXPECT_FLOAT_EQ(fade.value, 1.0f);
    // Out at the same rate: 0.06 / 0.2 = 0.3 less, then 0.02 / 0.2 = 0.1 more, and 0.8 * 255 =
    // 204.
    fade.advance(0, 0.06f);
    EXPECT_NEAR(fade.value, 0.7f, 1e-6f);
    fade.advance(2, 0.02f);  // help pressed during the fade-out
    EXPECT_NEAR(fade.value, 0.8f, 1e-6f);
    EXPECT_EQ(fade.alpha(), 204);
    fade.advance(0, 0.1f);
    fade.advance(0, 0.1f);
    EXPECT_FLOAT_EQ(fade.value, 0.0f);
    EXPECT_FALSE(fade.windowOpen);
}

TEST(RideOverlayLayoutTest, TheHintHidesAfterTwentySecondsSummedOverRides) {
    float helpTime = 0.0f;
    HelpHint first;
    // 150 frames of 0.1 s are 15 s; 60 more bring the shared time to 21 s, past the limit.
    for (int frame = 0; frame < 150; ++frame) {
        first.advance(helpTime, 0.1f, false);
    }
    EXPECT_TRUE(first.visible);
    HelpHint second;  // the next ride goes on from the time so far
    for (int frame = 0; frame < 60; ++frame) {
        second.advance(helpTime, 0.1f, false);
    }
    EXPECT_FALSE(second.visible);
    float fresh = 0.0f;
    HelpHint screensaver;
    screensaver.advance(fresh, 0.1f, true);
    EXPECT_FALSE(screensaver.visible);
}

} // namespace
