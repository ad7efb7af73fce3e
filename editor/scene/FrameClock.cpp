#include "editor/scene/FrameClock.h"

#include "engine/platform/Clock.h"

namespace {

FrameClockFunction frameClock = nullptr;

} // namespace

void setFrameClock(FrameClockFunction clock) { frameClock = clock; }

uint32_t readFrameClock() { return frameClock != nullptr ? frameClock() : vx3d::system::getTimeMilliseconds(); }
