#pragma once
#include <cstdint>

namespace vx3d {

// The project's one random source, used wherever the system draws a random number. It yields
// 0..kRandomMax like the C library's rand() on the platform the data was tuned on, and the same
// sequence for the same seed on every machine. Each thread has its own state (seeded 1 until
// it calls seedRandom), so work spread over threads draws the same numbers in any order.
inline constexpr int kRandomMax = 32767;

void seedRandom(uint32_t seed);
int randomNumber();  // 0..kRandomMax

} // namespace vx3d
