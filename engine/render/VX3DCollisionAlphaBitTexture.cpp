/*
 * Reduces an RGBA image to one opacity bit per texel at construction; lookups by texture
 * coordinate then wrap both axes to texel indices and share the bounds check of lookups by texel.
 */
#include "engine/render/VX3DCollisionAlphaBitTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// The texel index of a coordinate repeated over size texels.
int wrapToTexel(float coordinate, int size) {
    // fmod of an infinity is NaN, and converting NaN to int is undefined behaviour.
    if (!std::isfinite(coordinate)) {
        return 0;
    }
    float f = std::fmod(coordinate, 1.0f);
    if (f < 0.0f) {
        f += 1.0f;
    }
    const int texel = static_cast<int>(static_cast<float>(size) * f);
    // A tiny negative coordinate can round to exactly 1 after the addition above, which would give
    // index size.
    return std::clamp(texel, 0, size - 1);
}

} // namespace

VX3DCollisionAlphaBitTexture::VX3DCollisionAlphaBitTexture(int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return;
    }
    this->width = width;
    this->height = height;
    // Rounds up so each row starts on a fresh word: width 33 takes two.
    wordsPerRow = (width + 31) / 32;
    const size_t words = static_cast<size_t>(height) * static_cast<size_t>(wordsPerRow);
    bits = std::make_unique<uint32_t[]>(words);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bits.get() + static_cast<size_t>(y) * wordsPerRow;
        const uint8_t* texel = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, texel += 4) {
            if (texel[3] > 128) {
                row[x / 32] |= 1u << (x % 32);
            }
        }
    }
}

bool VX3DCollisionAlphaBitTexture::isOpaqueTexel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    return (bits[static_cast<size_t>(y) * wordsPerRow + x / 32] >> (x % 32)) & 1u;
}

bool VX3DCollisionAlphaBitTexture::isOpaqueAt(float u, float v) const {
    if (width <= 0) {
        return false;
    }
    return isOpaqueTexel(wrapToTexel(u, width), wrapToTexel(v, height));
}
