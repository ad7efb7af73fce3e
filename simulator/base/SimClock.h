#pragma once
#include <cstdint>
#include <functional>

// The simulator's one clock-and-sleep seam: every wait of the program (the intro's minimum
// time, the timing demo's start delay, the waiting state's passes, the ride's frame pacing)
// reads the millisecond clock and sleeps through here, so tests can run the state machine on a
// clock of their own. By default the engine's monotonic clock and sleep.
struct SimClock {
    std::function<uint32_t()> now;
    std::function<void(uint32_t ms)> sleep;
};

uint32_t simTimeMilliseconds();
void simSleepMilliseconds(uint32_t ms);
// Installs a replacement; an empty function brings that half's default back.
void setSimClock(SimClock clock);
