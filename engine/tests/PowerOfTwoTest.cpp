/*
 * Checks the power-of-two helpers at the edges of the 32-bit range. Zero counts as a power of two
 * and is its own floor, and 0xFFFFFFFF must round down to 0x80000000, where doubling once more
 * would overflow to 0.
 */
#include <gtest/gtest.h>

#include "engine/util/PowerOfTwo.h"

using namespace vx3d;

namespace {

TEST(PowerOfTwo, ZeroAndOneCountAsPowersOfTwo) {
    const std::pair<uint32_t, bool> cases[] = {
        {0, true}, {1, true}, {2, true}, {3, false}, {6, false}, {64, true}, {96, false},
        {0x80000000u, true}, {0xFFFFFFFFu, false},
    };
    for (const auto& [n, result] : cases) {
        EXPECT_EQ(isPowerOfTwo(n), result) << n;
    }
}

TEST(PowerOfTwo, FloorIsTheLargestPowerNotAbove) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {1000, 512}, {1024, 1024}, {0x80000000u, 0x80000000u},
        {0xFFFFFFFFu, 0x80000000u},
    };
    for (const auto& [n, floor] : cases) {
        EXPECT_EQ(floorPowerOfTwo(n), floor) << n;
    }
}

} // namespace
