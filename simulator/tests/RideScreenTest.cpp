/*
 * Checks the parts of the ride screen that work on plain values: screenshot names, the refusal of
 * an empty window, signed numbers with one decimal, and the G-force readout. Time, frame rate and
 * limits are handed in as arguments, so no result depends on the real clock. The meter keeps state
 * between updates, so the order and the times of its calls are part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/VX3DEngine.h"
#include "engine/image/BMPBitmap.h"
#include "simulator/app/RideScreen.h"

namespace {

// Months count from 0 and years from 1900, so 2 and 106 give March 2006, which reads 060305140709
// in a file name.
vx3d::system::LocalTime march5th2006() {
    vx3d::system::LocalTime time;
    time.yearsSince1900 = 106;
    time.month = 2;
    time.dayOfMonth = 5;
    time.hours = 14;
    time.minutes = 7;
    time.seconds = 9;
    return time;
}

TEST(RideScreenTest, ScreenshotNames) {
    const vx3d::system::LocalTime time = march5th2006();
    const std::string longName(140, 'x');
    // Only the last extension goes (a.b.c gives a.b), the base name is cut to 127 characters, and
    // the counter is kept to three digits, so 1000 is written 000.
    const struct {
        std::string lastTrack;
        uint32_t counter;
        std::string name;
    } cases[] = {
        {"tracks\\loop.vxtrack", 2, "loop-060305140709002.bmp"},
        {"tracks/sub\\loop.vxtrack", 2, "loop-060305140709002.bmp"},
        {"/home/u/loop.vxtrack", 1000, "loop-060305140709000.bmp"},
        {"noextension", 7, "noextension-060305140709007.bmp"},
        {"a.b.c", 0, "a.b-060305140709000.bmp"},
        {longName, 0, std::string(127, 'x') + "-060305140709000.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screenshotFileName(c.lastTrack, time, c.counter), c.name) << c.lastTrack;
    }
}

TEST(RideScreenTest, AnEmptyWindowTakesNoScreenshot) {
    ScreenshotTaker taker;
    // A refused size must leave the counter alone, so that failed attempts use up no number.
    EXPECT_FALSE(taker.take(0, 480, "loop.vxtrack"));
    EXPECT_FALSE(taker.take(640, -1, "loop.vxtrack"));
    EXPECT_EQ(taker.counter, 0u);
}

TEST(RideScreenTest, SignedTenthsIgnoreTheLocale) {
    EXPECT_EQ(formatSignedTenths(0.0), "+0.0");
    // 1.25 is exact in binary, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(formatSignedTenths(1.25), "+1.2");
    EXPECT_EQ(formatSignedTenths(-2.06), "-2.1");
}

struct GForceCase {
    const char* what;
    std::array<float, 3> g;
    std::array<std::string, 3> texts;
    std::array<uint32_t, 3> colours;
};

TEST(RideScreenTest, GValuesColouredByTheirLimits) {
    GForceLimits limits;
    // The first four are yellow and red for positive, then negative vertical G: -0.6 is past -0.5
    // and yellow, -1.2 is past -1.0 and red. The other two axes share 1.0 and 1.5 for both signs.
    // A value equal to the red limit is still yellow.
    limits.values = {4.0f, 5.0f, -0.5f, -1.0f, 1.0f, 1.5f, 1.0f, 1.5f};
    constexpr uint32_t R = GForceMeter::kRed, Y = GForceMeter::kYellow, G = GForceMeter::kGreen;
    const GForceCase cases[] = {
        {"at rest", {1.0f, 0.0f, 0.0f}, {"+1.0", "+0.0", "+0.0"}, {G, G, G}},
        {"near zero", {0.03f, -0.03f, -0.045f}, {"+0.0", "+0.0", "-0.0"}, {G, G, G}},
        {"exactly red is yellow", {5.0f, -1.5f, 1.5f}, {"+5.0", "-1.5", "+1.5"}, {Y, Y, Y}},
        {"beyond red", {5.1f, -1.6f, 1.6f}, {"+5.1", "-1.6", "+1.6"}, {R, R, R}},
        {"negative vertical", {-0.6f, 0.0f, 0.0f}, {"-0.6", "+0.0", "+0.0"}, {Y, G, G}},
        {"negative vertical red", {-1.2f, 0.0f, 0.0f}, {"-1.2", "+0.0", "+0.0"}, {R, G, G}},
    };
    for (const GForceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A meter holds its extremes for a while, so a shared one would carry values from one row
        // into the next.
        GForceMeter meter;
        const GForceDisplay display = meter.update(1000, 60, 0.0f, c.g, false, limits);
        EXPECT_EQ(display.g, c.texts);
        EXPECT_EQ(display.colours, c.colours);
    }
}

TEST(RideScreenTest, ExtremesHoldWithinEachWindowAndSpeedRefreshesFiveTimesASecond) {
    GForceLimits limits;
    limits.values = {4.0f, 5.0f, -0.5f, -1.0f, 1.0f, 1.5f, 1.0f, 1.5f};
    GForceMeter meter;
    // -1.5 m/s is -5.4 km/h, shown as -5.
    GForceDisplay d = meter.update(1000, 50, -1.5f, {1.0f, 0.0f, 0.0f}, false, limits);
    EXPECT_EQ(d.speed, "-5");
    EXPECT_EQ(d.fps, "50");
    d = meter.update(1050, 70, 30.0f, {3.0f, 0.0f, 0.0f}, false, limits);
    EXPECT_EQ(d.g[0], "+3.0");
    EXPECT_EQ(d.speed, "-5") << "within the window";
    d = meter.update(1100, 70, 30.0f, {2.0f, -0.8f, 0.0f}, false, limits);
    EXPECT_EQ(d.g[0], "+3.0") << "the highest of the window stays";
    EXPECT_EQ(d.g[1], "-0.8");
    // 201 ms after the first update a new window opens; 30 m/s is 67.1 mph.
    d = meter.update(1201, 70, 30.0f, {2.0f, 0.0f, 0.0f}, true, limits);
    EXPECT_EQ(d.g[0], "+2.0") << "a new window starts from the current value";
    EXPECT_EQ(d.speed, "67") << "mph";
    EXPECT_EQ(d.fps, "70");
}

} // namespace
