/*
 * Builds a 128 x 128 landscape by midpoint displacement or by random blocks, then smooths it in
 * erosion passes and draws it as a land and water map. Both methods reseed the shared random
 * source and clear the grid first, so the order of the random draws decides the landscape a seed
 * gives. Plasma works on raw values with 0 meaning unset and is scaled into low..high only
 * afterwards; blocks are drawn in that range directly. Erosion and the preview both compare values
 * with the threshold, which the caller must have set.
 */
#include "terraformer/generator/TerrainGenerator.h"

#include <algorithm>

#include "engine/platform/Random.h"

namespace terraformer {

namespace {

constexpr int kLast = kGeneratorSide - 1;

// Its value truncated; a point still unset is displaced from the two ends first.
int settledMidpoint(TerrainGenerator& generator, int xa, int ya, int xm, int ym, int xb, int yb) {
    // Neighbouring rectangles share sides, so the second to arrive must reuse the point the first
    // one set, or the landscape would tear there. Set values are at least 1, so truncation cannot
    // turn one into the 0 that marks an unset point.
    const int value = static_cast<int>(generator.at(xm, ym));
    if (value != 0) {
        return value;
    }
    return static_cast<int>(displaceMidpoint(generator, xa, ya, xm, ym, xb, yb));
}

void scaleIntoRange(TerrainGenerator& generator) {
    // For low 31 and high 224 the divisor is about 1.32, so 1 becomes about 31.8 and 250 about
    // 220.2.
    const float divisor = 255.0f / (generator.high - generator.low);
    for (float& value : generator.values) {
        value = value / divisor + generator.low;
    }
}

} // namespace

void clearGeneratorGrid(TerrainGenerator& generator) { std::fill(generator.values.begin(), generator.values.end(), 0.0f); }

void seedPlasmaCorners(TerrainGenerator& generator) {
    // The added 1 keeps a corner from being 0, which would read as unset.
    generator.at(0, 0) = static_cast<float>(vx3d::randomNumber() % 254 + 1);
    generator.at(kLast, 0) = static_cast<float>(vx3d::randomNumber() % 254 + 1);
    generator.at(0, kLast) = static_cast<float>(vx3d::randomNumber() % 254 + 1);
    generator.at(kLast, kLast) = static_cast<float>(vx3d::randomNumber() % 254 + 1);
    generator.depth = 0;
}

void subdividePlasma(TerrainGenerator& generator, int x0, int y0, int x1, int y1) {
    // Both sides must be under 2 to stop: a rectangle 1 wide and 2 high still has midpoints to
    // set. On the side of length 1 the midpoint falls on a corner that is already set.
    if (x1 - x0 < 2 && y1 - y0 < 2) {
        return;
    }
    ++generator.depth;
    const int cx = (x0 + x1) / 2;
    const int cy = (y0 + y1) / 2;
    const int top = settledMidpoint(generator, x0, y0, cx, y0, x1, y0);
    const int right = settledMidpoint(generator, x1, y0, x1, cy, x1, y1);
    const int bottom = settledMidpoint(generator, x0, y1, cx, y1, x1, y1);
    const int left = settledMidpoint(generator, x0, y0, x0, cy, x0, y1);
    if (generator.at(cx, cy) == 0.0f) {
        // The 2 added before the division lifts the mean by a half: four sides of 100 give 100.5.
        generator.at(cx, cy) = static_cast<float>(top + right + bottom + left + 2) * 0.25f;
    }
    subdividePlasma(generator, x0, y0, cx, cy);
    subdividePlasma(generator, cx, y0, x1, cy);
    subdividePlasma(generator, cx, cy, x1, y1);
    subdividePlasma(generator, x0, cy, cx, y1);
    // Undone on the way out, so all four quarters of a rectangle displace with the same depth.
    --generator.depth;
}

float displaceMidpoint(TerrainGenerator& generator, int xa, int ya, int xm, int ym, int xb, int yb) {
    // At depth 1 the offset reaches 254, at depth 7 only 36, so detail gets finer as rectangles
    // shrink. The max avoids a division by zero when called at depth 0.
    int offset = (vx3d::randomNumber() % 255) / std::max(generator.depth, 1);
    if (vx3d::randomNumber() % 2 == 0) {
        offset = -offset;
    }
    const float mean = (generator.at(xa, ya) + generator.at(xb, yb) + 1.0f) * 0.5f;
    // The lower bound of 1 keeps a displaced point distinct from an unset one.
    const float value = std::clamp(static_cast<float>(offset) + mean, 1.0f, 250.0f);
    generator.at(xm, ym) = value;
    return value;
}

float generatorValueAt(const TerrainGenerator& generator, int column, int row) {
    // The remainder of a negative number is negative in C++, so the side is added before the
    // second one: -1 becomes 127.
    const auto wrap = [](int i) { return ((i % kGeneratorSide) + kGeneratorSide) % kGeneratorSide; };
    return generator.at(wrap(column), wrap(row));
}

void fillGeneratorBlock(TerrainGenerator& generator, int column, int row, float value, int size) {
    // With size 12 the last block starts at 120 and is cut to 8 columns.
    const int columnEnd = std::min(column + size, kGeneratorSide);
    const int rowEnd = std::min(row + size, kGeneratorSide);
    for (int r = std::max(row, 0); r < rowEnd; ++r) {
        for (int c = std::max(column, 0); c < columnEnd; ++c) {
            generator.at(c, r) = value;
        }
    }
}

void generatePlasma(TerrainGenerator& generator, const GeneratorSettings& settings, uint32_t seed,
                    const ProgressCallback& progress) {
    vx3d::seedRandom(seed);
    clearGeneratorGrid(generator);
    seedPlasmaCorners(generator);
    subdividePlasma(generator, 0, 0, kLast, kLast);
    // Must wait until the subdivision is done, which relies on 0 as its mark, and come before
    // erosion, whose threshold is measured on the low..high scale.
    scaleIntoRange(generator);
    runErosionPasses(generator, settings, progress);
}

void generateBlockSoften(TerrainGenerator& generator, const GeneratorSettings& settings, uint32_t seed,
                         const ProgressCallback& progress) {
    vx3d::seedRandom(seed);
    // A step of 0 would keep the loops below from ever advancing.
    const int size = std::max(settings.blockSize, 1);
    // At least 1: a range under one would leave nothing to draw from.
    const int spread = std::max(static_cast<int>(generator.high - generator.low), 1);
    clearGeneratorGrid(generator);
    for (int row = 0; row < kGeneratorSide; row += size) {
        for (int column = 0; column < kGeneratorSide; column += size) {
            // One draw serves the whole block; low 31 and high 224 give 31 to 223.
            const float value = static_cast<float>(vx3d::randomNumber() % spread) + generator.low;
            fillGeneratorBlock(generator, column, row, value, size);
        }
    }
    runErosionPasses(generator, settings, progress);
}

void runErosionPasses(TerrainGenerator& generator, const GeneratorSettings& settings, const ProgressCallback& progress) {
    int passes = settings.softness;
    if (passes <= 0) {
        return;
    }
    if (settings.method == GeneratorMethod::BlockSoften) {
        // A softness of 10 therefore runs 30 passes for blocks.
        passes *= 3;
    }
    for (int pass = 0; pass < passes; ++pass) {
        if (settings.edgesAboveWater) {
            raiseGeneratorEdges(generator);
        }
        smoothGeneratorGrid(generator);
        // Counts from pass 0, so the loop starts at 0 and the final 100 comes from the call after
        // it.
        reportProgress(progress, static_cast<int>(static_cast<float>(pass) / static_cast<float>(passes) * 100.0f));
    }
    // Each pass smooths after it raised, which pulls the edges back toward the deep water inside
    // them: raised once more at the end, no edge point is left under water.
    if (settings.edgesAboveWater) {
        raiseGeneratorEdges(generator);
    }
    reportProgress(progress, 100);
}

void smoothGeneratorGrid(TerrainGenerator& generator) {
    // The means go to a second buffer so that each point is computed from old neighbours only, not
    // from ones already smoothed in this pass.
    std::vector<float> smoothed(generator.values.size());
    for (int row = 0; row < kGeneratorSide; ++row) {
        for (int column = 0; column < kGeneratorSide; ++column) {
            const auto v = [&](int dc, int dr) { return generatorValueAt(generator, column + dc, row + dr); };
            const float sum = v(-1, -1) + 2.0f * v(0, -1) + v(1, -1) + 2.0f * v(-1, 0) + 2.0f * v(0, 0) +
                              2.0f * v(1, 0) + v(-1, 1) + 2.0f * v(0, 1) + v(1, 1);
            // The weights add up to 14, four corners of 1 and five points of 2, so a flat grid
            // keeps its level.
            smoothed[static_cast<size_t>(row) * kGeneratorSide + column] = sum / 14.0f;
        }
    }
    generator.values.swap(smoothed);
}

void raiseGeneratorEdges(TerrainGenerator& generator) {
    const float t = generator.threshold;
    const auto raise = [t](float& v) {
        if (v < t) {
            // With a threshold of 127.5, an edge value of 40 rises to 137.5. Keeping a quarter of
            // the old value preserves some relief along the edge.
            v = std::min(t + v * 0.25f, 255.0f);
        }
    };
    // A raised value is at least t, so the corners, met twice, rise only once.
    for (int i = 0; i < kGeneratorSide; ++i) {
        raise(generator.at(i, 0));
        raise(generator.at(i, kLast));
        raise(generator.at(0, i));
        raise(generator.at(kLast, i));
    }
}

void drawGeneratorPreview(const TerrainGenerator& generator, TerraImage& preview) {
    if (preview.width != kGeneratorSide || preview.height != kGeneratorSide || !preview.hasPreviewBitmap()) {
        allocatePreviewBitmap(preview, kGeneratorSide, kGeneratorSide);
    }
    const float t = generator.threshold;
    // Spreads the land's span over 192 green steps above the base of 63; the test avoids dividing
    // by a span near zero, and the next line does the same for water.
    const float landScale = 255.0f - t >= 1.0f ? 192.0f / (255.0f - t) : 1.0f;
    const float waterScale = t >= 1.0f ? 128.0f / t : 1.0f;
    for (int row = 0; row < kGeneratorSide; ++row) {
        for (int column = 0; column < kGeneratorSide; ++column) {
            const float v = generator.at(column, row);
            uint8_t* pixel = preview.previewBitmap.data() + previewBitmapOffset(preview, column, row);
            pixel[0] = pixel[1] = pixel[2] = 0;
            if (v >= t) {
                pixel[1] = static_cast<uint8_t>(std::min(static_cast<int>(landScale * (v - t)) + 63, 255));
            } else {
                // The result runs from -128 upward and wraps into the upper half of a byte: at
                // threshold 127.5, v = 0 gives -128, stored as 128, and v = 100 gives -28, stored
                // as 228.
                pixel[0] = static_cast<uint8_t>(static_cast<int>(waterScale * v) - 128);
            }
        }
    }
}

} // namespace terraformer
