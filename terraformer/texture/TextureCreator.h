#pragma once
#include <array>
#include <cstdint>

#include "terraformer/image/TerraImage.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/ui/ProgressCallback.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

// The terrain texture lies on the terrain as its ground coordinates of one repeat show it:
// texel (i, j) at x0 + i x width x cellSizeX / 1024, z0 - cellSizeZ + (j + 1) x depth x
// cellSizeZ / 1024 from the first grid point (x0, z0), so each grid point finds the texel made
// for it on a terrain of any cell size.
inline constexpr int kTextureSide = 1024;
inline constexpr int kSwatchSide = 8;

enum TextureClass : int { kGrassClass = 0, kRockClass = 1, kSandClass = 2, kSnowClass = 3, kTextureClassCount = 4 };

// What decides a texel's class and colour. Heights in world units; a variation is the most a
// texel's brightness may differ from its class colour, in percent.
struct TextureSettings {
    float grassShift = 4.0f;  // four times the height step to a diagonal neighbour that turns to rock
    bool sandEnabled = true;
    float sandHeight = 3.0f;
    bool snowEnabled = true;
    float snowHeight = 75.0f;
    std::array<RgbColour, kTextureClassCount> colours = {{{66, 90, 54}, {105, 84, 54}, {193, 181, 142}, {240, 240, 240}}};
    std::array<int, kTextureClassCount> variations = {20, 20, 20, 20};
};

// Paints the texture's preview bitmap (1024 x 1024, blue, green, red, bottom row first, so
// world row j is shown row j and the smallest z is the top row) from the terrain's heights:
// rock where a diagonal neighbour one world unit away differs by more than the slope limit, else
// sand below the sand height, snow above the snow height, grass between, each limit with its
// random jitter, and each texel's brightness varied at random. Seeds the random source with
// seed; the progress follows the rows.
void buildTerrainTexture(TerraImage& texture, const TerrainModel& terrain, const TextureSettings& settings,
                         uint32_t seed, const ProgressCallback& progress);
// One pass of the 1 2 1 / 2 2 2 / 1 2 1 blur over every channel, the edges repeated outward.
void blurTerrainTexture(TerraImage& texture);
// A byte of the preview bitmap: column x, bitmap row y (both kept to the image), channel 0 blue,
// 1 green, 2 red.
uint8_t texturePixelAt(const TerraImage& texture, int x, int y, int channel);
// Each swatch becomes an 8 x 8 preview bitmap of its class's colour.
void fillColourSwatches(std::array<TerraImage, kTextureClassCount>& swatches,
                        const std::array<RgbColour, kTextureClassCount>& colours);

} // namespace terraformer
