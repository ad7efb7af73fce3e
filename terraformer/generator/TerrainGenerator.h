#pragma once
#include <cstdint>
#include <vector>

#include "terraformer/image/TerraImage.h"
#include "terraformer/ui/ProgressCallback.h"

namespace terraformer {

inline constexpr int kGeneratorSide = 128;

// The generator's own landscape: 128 x 128 values nominally 0..255 at row x 128 + column. While
// Plasma runs, 0 marks a value not yet set. Values below the water threshold become water.
struct TerrainGenerator {
    TerrainGenerator() : values(static_cast<size_t>(kGeneratorSide) * kGeneratorSide, 0.0f) {}

    float& at(int column, int row) { return values[static_cast<size_t>(row) * kGeneratorSide + column]; }
    float at(int column, int row) const { return values[static_cast<size_t>(row) * kGeneratorSide + column]; }

    std::vector<float> values;
    float low = 31.0f;
    float high = 224.0f;
    float threshold = 127.5f;
    int depth = 0;  // of the Plasma subdivision under way
};

enum class GeneratorMethod { Plasma, BlockSoften };

// What the dialog's controls tell the generation and erosion.
struct GeneratorSettings {
    GeneratorMethod method = GeneratorMethod::Plasma;
    int blockSize = 12;
    int softness = 10;  // erosion passes (three times as many for Block Soften)
    bool edgesAboveWater = true;
};

void clearGeneratorGrid(TerrainGenerator& generator);
// The four corners each get 1..254 from the random source; the depth starts at 0.
void seedPlasmaCorners(TerrainGenerator& generator);
// Midpoint displacement over the rectangle of corners (x0, y0) and (x1, y1), recursing into
// its four quarters until a side is shorter than 2.
void subdividePlasma(TerrainGenerator& generator, int x0, int y0, int x1, int y1);
// Sets the point m to the mean of a and b moved by a random offset that shrinks with the depth,
// kept to 1..250, and answers it.
float displaceMidpoint(TerrainGenerator& generator, int xa, int ya, int xm, int ym, int xb, int yb);
// The value with column and row wrapped around the grid (-1 reads 127, 128 reads 0).
float generatorValueAt(const TerrainGenerator& generator, int column, int row);
// Fills the size x size block from (column, row), clipped to the grid.
void fillGeneratorBlock(TerrainGenerator& generator, int column, int row, float value, int size);

// Both generations seed the random source with seed (the program passes the time), fill the
// grid between low and high, run the erosion passes and leave the preview to the caller.
void generatePlasma(TerrainGenerator& generator, const GeneratorSettings& settings, uint32_t seed,
                    const ProgressCallback& progress);
void generateBlockSoften(TerrainGenerator& generator, const GeneratorSettings& settings, uint32_t seed,
                         const ProgressCallback& progress);

// The softness's passes of edge raising (when asked) and smoothing, the progress told after
// each pass and 100 at the end; when asked, the edges are raised once more after the last pass,
// so none ends under water. Nothing at all for a softness of 0.
void runErosionPasses(TerrainGenerator& generator, const GeneratorSettings& settings, const ProgressCallback& progress);
// Every value becomes its 1 2 1 / 2 2 2 / 1 2 1 weighted mean, wrapping around the edges.
void smoothGeneratorGrid(TerrainGenerator& generator);
// Edge values under the threshold t rise to min(t + v x 0.25, 255), so the coast stays inland.
void raiseGeneratorEdges(TerrainGenerator& generator);

// The 128 x 128 map as the dialog shows it, in the preview bitmap (blue, green, red): land
// green 63..255 by height above the water, water blue from 128 (deepest) to nearly 255, grid
// row 0 at the top. The image is made when it is not 128 x 128 already.
void drawGeneratorPreview(const TerrainGenerator& generator, TerraImage& preview);

} // namespace terraformer
