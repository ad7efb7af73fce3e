#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VX3DObject.h"

// One bit per texel of an RGBA image, set where the texel is opaque (alpha above 128), so that
// collision rays pass through the cut-out parts of leaves and fences. Texel (x, y) is bit
// x mod 32 of word y * wordsPerRow + x / 32.
class VX3DCollisionAlphaBitTexture : public VX3DObject {
public:
    // pixels: width * height RGBA texels, row by row. A size <= 0 gives an empty texture that
    // is nowhere opaque.
    VX3DCollisionAlphaBitTexture(int width, int height, const uint8_t* pixels);

    // The texel at texture coordinates (u, v), wrapped into [0, 1) (the texture repeats).
    // A NaN or infinite coordinate samples row or column 0.
    bool isOpaqueAt(float u, float v) const;
    bool isOpaqueTexel(int x, int y) const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getWordsPerRow() const { return wordsPerRow; }
    const uint32_t* getBits() const { return bits.get(); }

private:
    int width = 0;
    int height = 0;
    int wordsPerRow = 0;
    std::unique_ptr<uint32_t[]> bits;
};
