#pragma once
#include <cstdint>

namespace vx3d {

// The project's one random source, used wherever the system draws a random number. It yields
// 0..kRandomMax like the C library's rand() on the platform the data was tuned on, and the same
// sequence for the same seed on every machine. Main thread only.
inline constexpr int kRandomMax = 32767;

void seedRandom(uint32_t seed);
int randomNumber();  // 0..kRandomMax

} // namespace vx3d
