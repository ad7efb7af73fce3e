#include "terraformer/texture/TextureCreator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/platform/Random.h"

namespace terraformer {

namespace {

constexpr int kLastTexel = kTextureSide - 1;

// The heights at a texel and its four diagonal neighbours; a neighbour past the texture's edge
// reads the texel's own height.
struct TexelHeights {
    float h, a, b, c, d;
};

TexelHeights heightsAround(const TerrainModel& terrain, float x, float z, int i, int j) {
    TexelHeights s;
    s.h = terrainHeightAt(terrain, x, z);
    s.a = i > 0 && j > 0 ? terrainHeightAt(terrain, x - 1.0f, z - 1.0f) : s.h;
    s.b = i < kLastTexel && j > 0 ? terrainHeightAt(terrain, x + 1.0f, z - 1.0f) : s.h;
    s.c = i > 0 && j < kLastTexel ? terrainHeightAt(terrain, x - 1.0f, z + 1.0f) : s.h;
    s.d = i < kLastTexel && j < kLastTexel ? terrainHeightAt(terrain, x + 1.0f, z + 1.0f) : s.h;
    return s;
}

int jitter() { return vx3d::randomNumber() % 10 - 5; }

// The limits the settings give, before the jitter of each texel.
struct ClassLimits {
    float slope;
    float sand;
    float snow;
};

TextureClass classify(const TexelHeights& s, const ClassLimits& limits) {
    const float slopeLimit = limits.slope + static_cast<float>(jitter()) * 0.05f;
    if (std::fabs(s.h - s.a) > slopeLimit || std::fabs(s.h - s.b) > slopeLimit || std::fabs(s.h - s.c) > slopeLimit ||
        std::fabs(s.h - s.d) > slopeLimit) {
        return kRockClass;
    }
    float sandLimit = limits.sand + static_cast<float>(jitter());
    if (limits.sand >= 0.0f && sandLimit < 0.5f) {
        sandLimit = 0.5f;
    }
    const float snowLimit = limits.snow + static_cast<float>(jitter());
    if (s.h < sandLimit) {
        return kSandClass;
    }
    return s.h > snowLimit ? kSnowClass : kGrassClass;
}

// 1 plus up to the variation in percent; when the second draw says so, a darker shade of half
// that amount instead.
float brightnessFactor(int variation) {
    if (variation <= 0) {
        return 1.0f;
    }
    float factor = 1.0f + static_cast<float>(vx3d::randomNumber() % variation) * 0.01f;
    if (vx3d::randomNumber() % 200 > 100) {
        factor = 1.0f - (factor - 1.0f) * 0.5f;
    }
    return factor;
}

uint8_t scaledByte(uint8_t value, float factor) {
    return static_cast<uint8_t>(std::min(static_cast<int>(static_cast<float>(value) * factor), 255));
}

} // namespace

void buildTerrainTexture(TerraImage& texture, const TerrainModel& terrain, const TextureSettings& settings,
                         uint32_t seed, const ProgressCallback& progress) {
    if (texture.width != kTextureSide || texture.height != kTextureSide || !texture.hasPreviewBitmap()) {
        allocatePreviewBitmap(texture, kTextureSide, kTextureSide);
    }
    const ClassLimits limits{settings.grassShift * 0.25f, settings.sandEnabled ? settings.sandHeight : -999.0f,
                             settings.snowEnabled ? settings.snowHeight : 999.0f};
    vx3d::seedRandom(seed);
    const float x0 = -static_cast<float>(terrain.width - 1) * terrain.cellSizeX / 2.0f;
    const float z0 = -static_cast<float>(terrain.depth - 1) * terrain.cellSizeZ / 2.0f;
    // Where the ground coordinates of one repeat show each texel: column c at u = c / width and,
    // the rows being mirrored, row r at v = (depth - 1 - r) / depth of the bottom-up image. So
    // texel i starts at grid column i x width / 1024 and texel row j ends at grid row
    // (j + 1) x depth / 1024 - 1, one cell before where its rows start: the texture spans width
    // x depth cells whatever their size, and a steep grid point finds its rock.
    const float texelX = static_cast<float>(terrain.width) * terrain.cellSizeX / kTextureSide;
    const float texelZ = static_cast<float>(terrain.depth) * terrain.cellSizeZ / kTextureSide;
    for (int j = 0; j < kTextureSide; ++j) {
        const float z = z0 - terrain.cellSizeZ + static_cast<float>(j + 1) * texelZ;
        uint8_t* row = texture.previewBitmap.data() + previewBitmapOffset(texture, 0, j);
        for (int i = 0; i < kTextureSide; ++i) {
            const float x = x0 + static_cast<float>(i) * texelX;
            const TextureClass kind = classify(heightsAround(terrain, x, z, i, j), limits);
            const float factor = brightnessFactor(settings.variations[kind]);
            const RgbColour& colour = settings.colours[kind];
            uint8_t* texel = row + static_cast<size_t>(i) * 3;
            texel[0] = scaledByte(colour.blue, factor);
            texel[1] = scaledByte(colour.green, factor);
            texel[2] = scaledByte(colour.red, factor);
        }
        reportProgress(progress, static_cast<int>(static_cast<float>(j + 1) * 0.09765625f));
    }
}

uint8_t texturePixelAt(const TerraImage& texture, int x, int y, int channel) {
    x = std::clamp(x, 0, texture.width - 1);
    y = std::clamp(y, 0, texture.height - 1);
    return texture.previewBitmap[(static_cast<size_t>(y) * static_cast<size_t>(texture.width) + static_cast<size_t>(x)) *
                                     static_cast<size_t>(texture.bytesPerPixel) +
                                 static_cast<size_t>(channel)];
}

void blurTerrainTexture(TerraImage& texture) {
    if (!texture.hasPreviewBitmap() || texture.width < 1 || texture.height < 1) {
        return;
    }
    const int width = texture.width;
    const int height = texture.height;
    const size_t stride = static_cast<size_t>(width) * 3;
    const uint8_t* source = texture.previewBitmap.data();
    std::vector<uint8_t> blurred(texture.previewBitmap.size());
    for (int y = 0; y < height; ++y) {
        const bool innerRow = y > 0 && y < height - 1;
        for (int x = 0; x < width; ++x) {
            const bool inner = innerRow && x > 0 && x < width - 1;
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                if (inner) {
                    // The texture's bulk: no clamping needed, read directly.
                    const uint8_t* p = source + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3 + channel;
                    const ptrdiff_t s = static_cast<ptrdiff_t>(stride);
                    sum = p[-s - 3] + 2 * p[-s] + p[-s + 3] + 2 * p[-3] + 2 * p[0] + 2 * p[3] + p[s - 3] + 2 * p[s] +
                          p[s + 3];
                } else {
                    const auto at = [&](int dx, int dy) { return texturePixelAt(texture, x + dx, y + dy, channel); };
                    sum = at(-1, -1) + 2 * at(0, -1) + at(1, -1) + 2 * at(-1, 0) + 2 * at(0, 0) + 2 * at(1, 0) +
                          at(-1, 1) + 2 * at(0, 1) + at(1, 1);
                }
                blurred[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3 + channel] =
                    static_cast<uint8_t>(std::clamp(sum / 14, 0, 255));
            }
        }
    }
    texture.previewBitmap.swap(blurred);
}

void fillColourSwatches(std::array<TerraImage, kTextureClassCount>& swatches,
                        const std::array<RgbColour, kTextureClassCount>& colours) {
    for (size_t k = 0; k < swatches.size(); ++k) {
        TerraImage& swatch = swatches[k];
        if (swatch.width != kSwatchSide || swatch.height != kSwatchSide || !swatch.hasPreviewBitmap()) {
            allocatePreviewBitmap(swatch, kSwatchSide, kSwatchSide);
        }
        for (size_t i = 0; i + 2 < swatch.previewBitmap.size(); i += 3) {
            swatch.previewBitmap[i] = colours[k].blue;
            swatch.previewBitmap[i + 1] = colours[k].green;
            swatch.previewBitmap[i + 2] = colours[k].red;
        }
    }
}

} // namespace terraformer
