#include "engine/core/ColorRGBA8.h"

namespace vx3d {

uint8_t ColorRGBA8::toByte(float x) {
    if (x >= 1.0f) {
        return 255;
    }
    if (!(x > 0.0f)) {  // also NaN, which would otherwise convert to an undefined byte
        return 0;
    }
    return static_cast<uint8_t>(x * 255.0f);
}

} // namespace vx3d
