#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

// Where one update of the animated offsets reads its two base samples: output texel (i, j)
// averages base[(y1 + i) mod H][(x1 + j) mod W] and base[(y2 - i) mod H][(x2 - j) mod W].
struct WaterBumpIndices {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The NVIDIA water's offset texture: a normal map's red and green turned into signed (s, t)
// offsets, animated by sliding two copies of it across each other.
class ProceduralWaterBumpTexture : public vx3d::Texture {
public:
    // base: width x height (s, t) pairs, row by row.
    ProceduralWaterBumpTexture(uint32_t name, int width, int height, std::vector<int8_t> base);

    // x1 = R(W (frac(t a) + 1)) mod W, y1 likewise with H and b, x2 = (R(W (frac(t c) + 1))
    // mod W) + W - 1, y2 likewise with d; frac keeps the dividend's sign, R rounds halves
    // away from zero.
    static WaterBumpIndices computeIndices(double t, int width, int height, double a, double b, double c, double d);
    // The animated offsets for time t, uploaded into the texture.
    void update(double t, double a = 0.02, double b = 0.08, double c = -0.06, double d = 0.06);
    // Fills animated from base for the indices (integer division of each sum by 2).
    void computeOffsets(const WaterBumpIndices& indices);

    std::vector<int8_t> base;
    std::vector<int8_t> animated;
};
