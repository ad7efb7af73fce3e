#pragma once
#include <cstdint>

namespace terraformer {

// The seed of a random generation when the user starts one: the time in seconds.
uint32_t seedFromClock();

} // namespace terraformer
