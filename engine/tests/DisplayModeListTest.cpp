/*
 * Checks how a list of display modes is filled from the window system and how it is searched. The
 * first two tests run the app on the scripted window layer of FakeShellTest: createDisplayModeList
 * reads the scripted modes, and the outcome shows in the app's accessors, the collected log and
 * the last error text. The other tests build a list by hand through listOf and need no shell.
 * findNearest takes the wish and gives the answer in the same variable, so a test sets that
 * variable before each call and compares it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/DisplayModeList.h"
#include "engine/tests/FakeShellFixture.h"

namespace vx3d::testing {
namespace {

using system::PlatformDisplayMode;

using DisplayModeListFromDisplay = FakeShellTest;

TEST_F(DisplayModeListFromDisplay, KeepsSixteenAndThirtyTwoBitModesOnceSorted) {
    // Eight entries shrink to three. 640x480x8 and 800x600x24 drop out by depth, and entries that
    // differ only in the fourth number merge, as 1024x768x32 does for 60, 75 and 85. The expected
    // order puts 800x600x16 before 640x480x32, so depth sorts ahead of size.
    fake.modes = {
        {1024, 768, 32, 60}, {1024, 768, 32, 75}, {800, 600, 16, 60}, {640, 480, 8, 60},
        {800, 600, 24, 60},  {640, 480, 32, 85},  {1024, 768, 32, 85}, {800, 600, 16, 72},
    };
    app.createDisplayModeList();
    const DisplayMode expected[] = {{800, 600, 16}, {640, 480, 32}, {1024, 768, 32}};
    ASSERT_EQ(app.getDisplayModeCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(app.getDisplayMode(i), expected[i]) << i;
    }
    // One past the end and one before the start both answer a default mode instead of reading
    // outside the list.
    EXPECT_EQ(app.getDisplayMode(3), DisplayMode{});
    EXPECT_EQ(app.getDisplayMode(-1), DisplayMode{});
    const std::string log = getCollectedLogText();
    // The 75 entry repeats a mode already seen with 60 and is still logged as suitable, so the log
    // reports the depth check and not whether the list grew.
    EXPECT_NE(log.find("Suitable mode found: 1024x768x32 (75)\n"), std::string::npos);
    EXPECT_NE(log.find("Non-suitable mode found: 640x480x8 (60)\n"), std::string::npos);
    EXPECT_NE(log.find("current mode: 1280x1024x32\n"), std::string::npos);
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "no error");
}

TEST_F(DisplayModeListFromDisplay, ADisplayWithoutModesIsAFatalError) {
    fake.videoWorks = false;
    app.createDisplayModeList();
    EXPECT_EQ(app.getDisplayModeCount(), 0);
    EXPECT_STREQ(VX3DApp::getLastErrorText(), "EnumDisplaySettings returned no mode!");
}

DisplayModeList listOf(std::initializer_list<DisplayMode> modes) {
    DisplayModeList list;
    for (const DisplayMode& mode : modes) {
        list.add(mode);
    }
    return list;
}

struct NearestCase {
    const char* what;
    DisplayMode wish;
    bool found;
    DisplayMode expected;
};

TEST(DisplayModeList, NearestModePrefersExactThenDepthThenSize) {
    const DisplayModeList list =
        listOf({{800, 600, 32}, {1280, 1024, 32}, {1024, 768, 16}, {200, 150, 32}, {1152, 864, 32}});
    // At 32 bits the wish 1024x768 is 128 + 96 = 224 away from 1152x864, against 392 for 800x600
    // and 512 for 1280x1024. 1024x768x16 has the very size but loses on depth. In the last row
    // even an exact match is passed over, because 200x150 lies below the 256x256 minimum.
    const NearestCase cases[] = {
        {"nearest size at equal depth", {1024, 768, 32}, true, {1152, 864, 32}},
        {"exact match", {1280, 1024, 32}, true, {1280, 1024, 32}},
        {"depth before size", {1152, 864, 16}, true, {1024, 768, 16}},
        {"too small is never chosen", {200, 150, 32}, true, {800, 600, 32}},
    };
    for (const NearestCase& c : cases) {
        DisplayMode mode = c.wish;
        EXPECT_EQ(list.findNearest(mode, 256, 256), c.found) << c.what;
        EXPECT_EQ(mode, c.expected) << c.what;
    }
}

TEST(DisplayModeList, NearestOfTheTwoModesOfTheExample) {
    // 1024 x 768 wished: 800 x 600 is |-224| + |-168| = 392 away, 1280 x 1024 is 256 + 256 = 512.
    const DisplayModeList list = listOf({{800, 600, 32}, {1280, 1024, 32}});
    DisplayMode mode{1024, 768, 32};
    EXPECT_TRUE(list.findNearest(mode, 256, 256));
    EXPECT_EQ(mode, (DisplayMode{800, 600, 32}));
}

TEST(DisplayModeList, OnATieTheEarlierModeStaysAndNothingBigEnoughGivesZero) {
    // Both modes are 100 + 100 = 200 away from 800x600, so a later mode must be strictly nearer to
    // replace an earlier one.
    const DisplayModeList list = listOf({{700, 500, 32}, {900, 700, 32}});
    DisplayMode tie{800, 600, 32};
    EXPECT_TRUE(list.findNearest(tie, 256, 256));
    EXPECT_EQ(tie, (DisplayMode{700, 500, 32}));

    DisplayMode none{800, 600, 32};
    // A minimum width of 1000 rules out both 700 and 900. The wish is then overwritten with a
    // default mode, so a caller that still needs it must keep a copy.
    EXPECT_FALSE(list.findNearest(none, 1000, 256));
    EXPECT_EQ(none, DisplayMode{});
}

TEST(DisplayModeList, ExactSearchNeedsAllThreeFields) {
    const DisplayModeList list = listOf({{800, 600, 32}, {800, 600, 16}});
    DisplayMode found;
    EXPECT_TRUE(list.findExact(800, 600, 16, found));
    EXPECT_EQ(found, (DisplayMode{800, 600, 16}));
    EXPECT_FALSE(list.findExact(800, 600, 24, found));
    // Width and height swapped is a different mode.
    EXPECT_FALSE(list.findExact(600, 800, 32, found));
}

} // namespace
} // namespace vx3d::testing
