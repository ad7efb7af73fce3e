/*
 * Checks how ColorRGBA8 turns float channels into bytes and how those bytes lie in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/ColorRGBA8.h"

using namespace vx3d;

namespace {

TEST(ColorRGBA8, ChannelsClampAndTruncate) {
    // Values are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127. NaN needs its own
    // handling, because converting it to an integer is undefined.
    const std::pair<float, int> cases[] = {
        {1.5f, 255}, {1.0f, 255}, {0.999f, 254}, {0.5f, 127}, {0.0f, 0}, {-0.2f, 0}, {NAN, 0},
    };
    for (const auto& [x, byte] : cases) {
        ColorRGBA8 color;
        color.setAlpha(x);
        EXPECT_EQ(color.a, byte) << x;
    }
}

TEST(ColorRGBA8, BytesLieInRGBAOrder) {
    ColorRGBA8 color;
    color.setRed(1.0f);
    color.setGreen(0.5f);
    color.setBlue(0.0f);
    color.setAlpha(0.999f);
    unsigned char bytes[4];
    std::memcpy(bytes, &color, 4);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 127);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 254);
}

} // namespace
