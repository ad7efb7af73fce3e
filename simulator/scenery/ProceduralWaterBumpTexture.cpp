/*
 * Animates a texture of signed offset pairs on the CPU: time becomes four scroll positions, each
 * output texel becomes the mean of two base samples read in opposite directions, and the result
 * replaces the texture's contents. The base pairs stay unchanged, so each update starts from them
 * and not from the last result.
 */
#include "simulator/scenery/ProceduralWaterBumpTexture.h"

#include <cmath>
#include <utility>

#include "engine/render/GL.h"
#include "engine/render/TextureLoading.h"

namespace {

// For size 256, t = 10 and rate 0.08 the fraction is 0.8, 256 x 1.8 rounds to 461, and 461 mod 256
// is 205. Adding 1 keeps negative rates positive: at -0.06 the fraction is -0.6 and the result
// 102.
int slide(double t, double rate, int size) {
    const double f = std::fmod(t * rate, 1.0);
    const double r = std::round(size * (f + 1.0));  // halves away from zero
    // Converting NaN or infinity to an integer is undefined, so this test must come before the
    // cast.
    if (!std::isfinite(r)) {
        return 0;
    }
    return static_cast<int>(static_cast<int64_t>(r) % size);
}

} // namespace

ProceduralWaterBumpTexture::ProceduralWaterBumpTexture(uint32_t name, int width, int height, std::vector<int8_t> base)
    : vx3d::Texture(name, width, height), base(std::move(base)) {
    // The parameter of the same name has been moved from, so the member must be named with this.
    animated = this->base;
}

WaterBumpIndices ProceduralWaterBumpTexture::computeIndices(double t, int width, int height, double a, double b,
                                                            double c, double d) {
    WaterBumpIndices out;
    if (width <= 0 || height <= 0) {
        return out;
    }
    out.x1 = slide(t, a, width);
    out.y1 = slide(t, b, height);
    // The second sample counts down from here. Starting at least width - 1 keeps x2 - j from going
    // negative, where % would give a negative index.
    out.x2 = slide(t, c, width) + width - 1;
    out.y2 = slide(t, d, height) + height - 1;
    return out;
}

void ProceduralWaterBumpTexture::computeOffsets(const WaterBumpIndices& n) {
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || base.size() < 2 * texels) {
        return;
    }
    animated.resize(2 * texels);
    for (int i = 0; i < height; ++i) {
        const size_t row1 = static_cast<size_t>((n.y1 + i) % height) * static_cast<size_t>(width);
        const size_t row2 = static_cast<size_t>((n.y2 - i) % height) * static_cast<size_t>(width);
        for (int j = 0; j < width; ++j) {
            const int8_t* first = &base[2 * (row1 + static_cast<size_t>((n.x1 + j) % width))];
            const int8_t* second = &base[2 * (row2 + static_cast<size_t>((n.x2 - j) % width))];
            int8_t* out = &animated[2 * (static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(j))];
            // The sum is an int, so -128 and -128 give -256 and then -128, which still fits. Odd
            // sums are cut towards zero: -3 becomes -1.
            out[0] = static_cast<int8_t>((first[0] + second[0]) / 2);
            out[1] = static_cast<int8_t>((first[1] + second[1]) / 2);
        }
    }
}

void ProceduralWaterBumpTexture::update(double t, double a, double b, double c, double d) {
    computeOffsets(computeIndices(t, width, height, a, b, c, d));
    vx3d::bindTexture(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Overwrites level 0 in place and allocates nothing, so the texture must already have storage
    // of this size.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_DSDT_NV, GL_BYTE, animated.data());
}
