#pragma once
#include <cstdint>

// Colours packed as 0x00BBGGRR (red in the lowest byte), as the colour controls keep them.
namespace vx3d {

inline uint32_t maskRGB(uint32_t colour) { return colour & 0xFFFFFFu; }

// red, green, blue from the low three bytes, alpha 255.
inline void rgbToRGBA(uint32_t colour, uint8_t out[4]) {
    out[0] = static_cast<uint8_t>(colour & 0xFFu);
    out[1] = static_cast<uint8_t>((colour >> 8) & 0xFFu);
    out[2] = static_cast<uint8_t>((colour >> 16) & 0xFFu);
    out[3] = 0xFF;
}

} // namespace vx3d
