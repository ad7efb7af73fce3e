/*
 * Sends each time read and sleep to the installed replacement, or to the engine when that half is
 * empty.
 */
#include "simulator/base/SimClock.h"

#include "engine/platform/Clock.h"

namespace {

// Built on first use, so even callers during static initialization find it ready.
SimClock& installed() {
    static SimClock clock;
    return clock;
}

} // namespace

uint32_t simTimeMilliseconds() {
    const SimClock& clock = installed();
    return clock.now ? clock.now() : vx3d::system::getTimeMilliseconds();
}

void simSleepMilliseconds(uint32_t ms) {
    const SimClock& clock = installed();
    if (clock.sleep) {
        clock.sleep(ms);
    } else {
        vx3d::system::sleepMilliseconds(ms);
    }
}

void setSimClock(SimClock clock) { installed() = std::move(clock); }
