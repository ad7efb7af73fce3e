#pragma once
#include <cstdint>

namespace rct2vx {

// A colour of the converted track: red, green, blue and an extra byte that is 0 in everything
// the converter writes. On disk it is stored extra, blue, green, red.
struct VXcolour {
    VXcolour() = default;
    VXcolour(uint8_t red, uint8_t green, uint8_t blue, uint8_t extra = 0)
        : red(red), green(green), blue(blue), extra(extra) {}

    // 0xRRGGBB, extra byte 0.
    static VXcolour fromRGB(uint32_t packed) {
        return {uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed), 0};
    }
    // 0xEERRGGBB: the top byte is the extra byte.
    static VXcolour fromPacked(uint32_t packed) {
        return {uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed), uint8_t(packed >> 24)};
    }

    bool operator==(const VXcolour& other) const = default;

    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t extra = 0;
};

} // namespace rct2vx
