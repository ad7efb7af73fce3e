/*
 * Checks the terrain texture generator on surfaces given as height functions. terrainOf builds the
 * surface, buildTerrainTexture colours each texel by height and slope with random draws from a
 * seed, and classAt turns a colour back into its class, so a whole texture can be compared as a
 * set of classes. That way back needs colours without variation, which flatColours provides.
 * Variation, progress reports, blurring and the swatches are checked on the bytes or reports
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/texture/TextureCreator.h"

namespace terraformer {
namespace {

// A fixed seed repeats the same draws in every run, so the sets and ranges checked below do not
// change by chance.
constexpr uint32_t kSeed = 99;
// On the default terrain (128 points of 8 units) texel columns from here on lie past the last
// grid point, where the surface falls to the outside's 0; texel rows before kFirstRowInside lie
// before the first grid row (the mirrored ground coordinates never show them).
constexpr int kInsideTexels = 1016;
constexpr int kFirstRowInside = 7;

TextureSettings flatColours() {
    TextureSettings settings;
    // Without variation a texel has exactly its class colour, which classAt needs for its match.
    settings.variations = {0, 0, 0, 0};
    return settings;
}

// The class whose colour the texel (i, j) has exactly; -1 for none.
int classAt(const TerraImage& texture, const TextureSettings& settings, int i, int j) {
    const uint8_t* p = &texture.previewBitmap[previewBitmapOffset(texture, i, j)];
    for (int kind = 0; kind < kTextureClassCount; ++kind) {
        const RgbColour& c = settings.colours[static_cast<size_t>(kind)];
        // The bytes lie in the order blue, green, red. If two classes shared a colour, the lower
        // number would be returned.
        if (p[0] == c.blue && p[1] == c.green && p[2] == c.red) {
            return kind;
        }
    }
    return -1;
}

// The classes of the texels above the grid.
std::set<int> classesInside(const TerraImage& texture, const TextureSettings& settings) {
    std::set<int> classes;
    // The 127 gaps between 128 points make 127 * 8 = 1016 texels a row. The step of 3 shares no
    // factor with the 8 texels of a cell, so the samples fall on each position within a cell in
    // turn.
    for (int j = kFirstRowInside; j < kTextureSide; j += 3) {
        for (int i = 0; i < kInsideTexels; i += 3) {
            // A colour of no class adds -1 to the set, so a single one makes the comparison fail.
            classes.insert(classAt(texture, settings, i, j));
        }
    }
    return classes;
}

TerrainModel terrainOf(const std::function<float(int column, int row)>& height) {
    TerrainModel terrain;
    resizeTerrain(terrain, 128, 128);
    for (int row = 0; row < terrain.depth; ++row) {
        for (int column = 0; column < terrain.width; ++column) {
            terrain.points[terrain.indexOf(column, row)].y = height(column, row);
        }
    }
    return terrain;
}

TEST(TextureCreator, TexelsTakeTheirClassFromHeightAndSlope) {
    struct Case {
        const char* what;
        std::function<float(int, int)> height;
        bool sand;
        std::set<int> classes;
    };
    // Columns alternate between 0 and 8 k, so every texel has a diagonal neighbour k lower or higher.
    const auto ridges = [](float k) { return [k](int column, int) { return column % 2 == 0 ? 0.0f : 8.0f * k; }; };
    // The flat cases bracket the snow limit: 70 is still grass, 79.5 is snow. With k = 1.21 the
    // columns alternate between 0 and 9.68 and come out as rock; with 0.74 they reach 5.92 and
    // stay grass. The ridges touch 0, where sand would be chosen, so they have it off.
    const Case cases[] = {
        {"flat at 0", [](int, int) { return 0.0f; }, true, {kSandClass}},
        {"flat at 0 without sand", [](int, int) { return 0.0f; }, false, {kGrassClass}},
        {"flat at 79.5", [](int, int) { return 79.5f; }, true, {kSnowClass}},
        {"flat at 70", [](int, int) { return 70.0f; }, true, {kGrassClass}},
        {"slopes of 1.21", ridges(1.21f), false, {kRockClass}},
        {"slopes of 0.74", ridges(0.74f), false, {kGrassClass}},
    };
    for (const Case& c : cases) {
        TextureSettings settings = flatColours();
        settings.sandEnabled = c.sand;
        TerraImage texture;
        // The empty last argument means that no progress is reported.
        buildTerrainTexture(texture, terrainOf(c.height), settings, kSeed, {});
        ASSERT_EQ(texture.width, kTextureSide);
        ASSERT_EQ(texture.previewBitmap.size(), size_t{kTextureSide} * kTextureSide * 3);
        EXPECT_EQ(classesInside(texture, settings), c.classes) << c.what;
    }
}

TEST(TextureCreator, TheSnowAndSandLimitsJitterWithinTheirBands) {
    struct Case { float height; bool mixed; };
    // The ground is flat, so two classes can come only from limits that shift from texel to texel.
    // 75 lies between the 70 that is grass and the 79.5 that is snow, and 2 lies a little above
    // the sand at 0.
    for (const Case c : {Case{75.0f, true}, Case{2.0f, true}}) {
        const TextureSettings settings = flatColours();
        TerraImage texture;
        buildTerrainTexture(texture, terrainOf([&](int, int) { return c.height; }), settings, kSeed, {});
        EXPECT_EQ(classesInside(texture, settings).size(), 2u) << c.height;
    }
}

TEST(TextureCreator, VariationBrightensUpToItsPercentOrDarkensByHalfOfIt) {
    TextureSettings settings;  // variation 20
    TerraImage texture;
    buildTerrainTexture(texture, terrainOf([](int, int) { return 0.0f; }), settings, kSeed, {});
    std::set<int> reds;
    for (int j = kFirstRowInside; j < kTextureSide; j += 7) {
        for (int i = 0; i < kInsideTexels; i += 7) {
            // Offset 2 within a texel is red.
            const int red = texture.previewBitmap[previewBitmapOffset(texture, i, j) + 2];
            // The bounds are cut to whole numbers: 193 * 0.905 gives 174 and 193 * 1.19 gives 229.
            // That is 19 percent up, or half of 19 down.
            ASSERT_GE(red, static_cast<int>(193 * 0.905f));
            ASSERT_LE(red, static_cast<int>(193 * 1.19f));
            reds.insert(red);
        }
    }
    EXPECT_GT(reds.size(), 20u);
    EXPECT_LT(*reds.begin(), 193) << "darker shades too";

    TerraImage again;
    buildTerrainTexture(again, terrainOf([](int, int) { return 0.0f; }), settings, kSeed, {});
    EXPECT_EQ(again.previewBitmap, texture.previewBitmap) << "the seed decides every draw";
}

TEST(TextureCreator, ProgressFollowsTheRows) {
    std::vector<int> reports;
    TerraImage texture;
    buildTerrainTexture(texture, terrainOf([](int, int) { return 0.0f; }), TextureSettings(), kSeed,
                        [&](int percent) { reports.push_back(percent); });
    // There is one report for each row. The values fit a count of finished rows: 1 * 100 / 1024 is
    // cut to 0, 512 rows give 50 and 1024 give 100.
    ASSERT_EQ(reports.size(), size_t{kTextureSide});
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports[511], 50);
    EXPECT_EQ(reports.back(), 100);
}

TEST(TextureCreator, TenBlursTurnASharpBorderIntoARampAndLeaveEvenAreasAsTheyAre) {
    TerraImage texture;
    // The left half stays as allocated, which the checks below take to be black, and the right
    // half becomes 240.
    allocatePreviewBitmap(texture, kTextureSide, kTextureSide);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = kTextureSide / 2; x < kTextureSide; ++x) {
            std::fill_n(&texture.previewBitmap[previewBitmapOffset(texture, x, y)], 3, uint8_t{240});
        }
    }
    for (int pass = 0; pass < 10; ++pass) {
        blurTerrainTexture(texture);
    }
    std::vector<int> row;
    // The border is at column 512, so this takes in 22 columns on each side, room for ten passes
    // to spread the step.
    for (int x = 490; x < 534; ++x) {
        row.push_back(texturePixelAt(texture, x, 300, 1));
    }
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    EXPECT_GT(std::set<int>(row.begin(), row.end()).size(), 12u) << "a ramp, not a step";
    // The even areas are read far from the border, in the corners. (-5, 2000) is brought to (0,
    // 1023), the black corner in the last row.
    EXPECT_EQ(texturePixelAt(texture, 0, 0, 0), 0);
    EXPECT_EQ(texturePixelAt(texture, -5, 2000, 2), 0) << "coordinates are kept to the image";
    // A blur of an even 240 sums to 3360 / 14 = 240: the edges, read repeated, stay even.
    EXPECT_EQ(texturePixelAt(texture, kTextureSide - 1, kTextureSide - 1, 2), 240);
    EXPECT_EQ(texturePixelAt(texture, kTextureSide - 1, 0, 0), 240);
}

TEST(TextureCreator, SwatchesShowTheirClassColours) {
    std::array<TerraImage, kTextureClassCount> swatches;
    const TextureSettings settings;
    fillColourSwatches(swatches, settings.colours);
    for (int kind = 0; kind < kTextureClassCount; ++kind) {
        const TerraImage& swatch = swatches[static_cast<size_t>(kind)];
        ASSERT_EQ(swatch.width, kSwatchSide);
        const RgbColour& c = settings.colours[static_cast<size_t>(kind)];
        // Blue is read inside the swatch and red at its corner, which checks the byte order and
        // that the colour reaches the edge.
        EXPECT_EQ(swatch.previewBitmap[previewBitmapOffset(swatch, 7, 7)], c.blue) << kind;
        EXPECT_EQ(swatch.previewBitmap[previewBitmapOffset(swatch, 0, 0) + 2], c.red) << kind;
    }
}

} // namespace
} // namespace terraformer
