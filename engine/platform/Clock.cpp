/*
 * Puts the engine's clock, sleep and local-time calls on the standard library and localtime_r,
 * with the timer-period calls doing nothing.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace vx3d::system {

bool beginTimerPeriod() {
    return true;
}

void endTimerPeriod() {}

uint32_t getTimeMilliseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Keeping the low 32 bits lets unsigned differences survive the wrap: from 4294967290 to 5 is
    // 11 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void sleepMilliseconds(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void getLocalTime(LocalTime& out) {
    const std::time_t now = std::time(nullptr);
    std::tm calendar{};
    if (!::localtime_r(&now, &calendar)) {
        // A failed conversion hands back a zeroed record instead of leaving the caller's old
        // values.
        out = LocalTime{};
        return;
    }
    out.seconds = calendar.tm_sec;
    out.minutes = calendar.tm_min;
    out.hours = calendar.tm_hour;
    out.dayOfMonth = calendar.tm_mday;
    out.month = calendar.tm_mon;
    out.yearsSince1900 = calendar.tm_year;
    out.weekday = calendar.tm_wday;
    out.dayOfYear = calendar.tm_yday;
    out.daylightSaving = calendar.tm_isdst;
}

} // namespace vx3d::system
