/*
 * Tests for powers of two and rounds down to one.
 */
#include "engine/util/PowerOfTwo.h"

namespace vx3d {

bool isPowerOfTwo(uint32_t n) {
    return (n & (n - 1)) == 0;
}

uint32_t floorPowerOfTwo(uint32_t n) {
    if (n == 0) {
        return 0;
    }
    uint32_t power = 1;
    // Comparing with n / 2 keeps the shift from overflowing; 10 gives 8.
    while (power <= n / 2) {
        power <<= 1;
    }
    return power;
}

} // namespace vx3d
