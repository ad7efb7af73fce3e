#pragma once
#include <cstdint>

namespace vx3d {

// True for 0, 1, 2 and every power of two. Texture loading relies on 0 counting as one.
bool isPowerOfTwo(uint32_t n);

// The largest power of two not above n; 0 for 0.
uint32_t floorPowerOfTwo(uint32_t n);

} // namespace vx3d
