/*
 * Asks source on each call, falling back to getTimeMilliseconds when empty.
 */
#include "engine/platform/FrameClock.h"

#include "engine/platform/Clock.h"

namespace vx3d::system {

uint32_t FrameClock::now() const { return source ? source() : getTimeMilliseconds(); }

} // namespace vx3d::system
