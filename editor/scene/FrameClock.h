#pragma once
#include <cstdint>

// The milliseconds the editor's frame timer reads: the engine's monotonic clock, unless a test
// put its own in.
using FrameClockFunction = uint32_t (*)();
// Null brings the engine's clock back.
void setFrameClock(FrameClockFunction clock);
uint32_t readFrameClock();
