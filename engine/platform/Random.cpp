#include "engine/platform/Random.h"

namespace vx3d {
namespace {
thread_local uint32_t g_state = 1;
} // namespace

void seedRandom(uint32_t seed) {
    g_state = seed;
}

int randomNumber() {
    // A 32-bit linear congruential step; the top 15 bits of the low word are the result.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

} // namespace vx3d
