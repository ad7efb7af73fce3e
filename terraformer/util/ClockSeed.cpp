/*
 * Seeds from the wall clock, so two calls within the same second give the same seed.
 */
#include "terraformer/util/ClockSeed.h"

#include <ctime>

namespace terraformer {

uint32_t seedFromClock() { return static_cast<uint32_t>(std::time(nullptr)); }

} // namespace terraformer
