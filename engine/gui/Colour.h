#pragma once
// GUI value types: an 8-bit RGBA colour and an integer pixel rectangle (origin bottom-left).
#include <cstdint>

namespace vx3d::gui {

struct Colour {
    uint8_t r, g, b, a;

    Colour() = default;  // bytes left unset, as plain value storage
    constexpr Colour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Packed 0xAARRGGBB: alpha in the top byte, blue in the lowest.
    void setARGB(uint32_t argb) {
        a = uint8_t(argb >> 24);
        r = uint8_t(argb >> 16);
        g = uint8_t(argb >> 8);
        b = uint8_t(argb);
    }
    bool operator==(const Colour&) const = default;

    static const Colour red, green, grey, black, white;
};

inline const Colour Colour::red{255, 0, 0};
inline const Colour Colour::green{0, 255, 0};
inline const Colour Colour::grey{190, 190, 190};
inline const Colour Colour::black{0, 0, 0};
inline const Colour Colour::white{255, 255, 255};

struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    constexpr Rect(int32_t x_, int32_t y_, int32_t w, int32_t h) : x(x_), y(y_), width(w), height(h) {}
    bool operator==(const Rect&) const = default;
};

}  // namespace vx3d::gui
