/*
 * Checks the millisecond clock against a real sleep, and the ranges of the fields that
 * getLocalTime fills in.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

using namespace vx3d::system;

namespace {

TEST(Clock, SleepingAdvancesTheMillisecondClock) {
    EXPECT_TRUE(beginTimerPeriod());
    const uint32_t before = getTimeMilliseconds();
    sleepMilliseconds(20);
    const uint32_t elapsed = getTimeMilliseconds() - before;  // differences survive the wrap
    EXPECT_GE(elapsed, 20u);
    // A sleep may overrun on a busy machine, so the bound is loose, but a clock counting
    // microseconds would read 20000 and fail.
    EXPECT_LT(elapsed, 2000u);
    endTimerPeriod();
}

TEST(Clock, LocalTimeIsACalendarRecord) {
    LocalTime now;
    getLocalTime(now);
    EXPECT_GE(now.yearsSince1900, 120);
    EXPECT_GE(now.month, 0);
    EXPECT_LE(now.month, 11);
    EXPECT_GE(now.dayOfMonth, 1);
    EXPECT_LE(now.dayOfMonth, 31);
    EXPECT_LE(now.hours, 23);
    EXPECT_LE(now.dayOfYear, 365);
}

} // namespace
