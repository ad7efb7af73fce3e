#pragma once
#include <cstdint>

namespace vx3d {

// Four colour bytes in R, G, B, A order in memory, so a colour can go to OpenGL as
// GL_UNSIGNED_BYTE RGBA. The float setters clamp to 0..1 and truncate x * 255 (0.5 gives 127).
struct ColorRGBA8 {
    void setRed(float x) { r = toByte(x); }
    void setGreen(float x) { g = toByte(x); }
    void setBlue(float x) { b = toByte(x); }
    void setAlpha(float x) { a = toByte(x); }

    static uint8_t toByte(float x);

    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

static_assert(sizeof(ColorRGBA8) == 4);

} // namespace vx3d
