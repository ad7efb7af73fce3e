#pragma once
#include <cstdint>

namespace vx3d::system {

// The engine's millisecond clock and sleeping. The clock is monotonic: it never jumps with
// the wall clock, so frame pacing survives a clock change.

// Asks for 1 ms timer resolution; returns true. Here the clock and sleeps already have it.
bool beginTimerPeriod();
void endTimerPeriod();

// Milliseconds of the monotonic clock; wraps after about 49.7 days like every 32-bit count,
// so callers compare differences, never absolute values.
uint32_t getTimeMilliseconds();

void sleepMilliseconds(uint32_t ms);

// A calendar record of the local time.
struct LocalTime {
    int seconds = 0;
    int minutes = 0;
    int hours = 0;
    int dayOfMonth = 0;
    int month = 0;           // 0-11
    int yearsSince1900 = 0;
    int weekday = 0;         // 0 Sunday
    int dayOfYear = 0;       // 0-365
    int daylightSaving = 0;  // > 0 in effect, 0 not, < 0 unknown
};

void getLocalTime(LocalTime& out);

} // namespace vx3d::system
