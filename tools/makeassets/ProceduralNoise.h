#pragma once
#include <vector>

namespace makeassets {

// A random number in 0..1 from the project random source (the recipe's seeded sequence).
float randomUnit();

// Value noise on a square lattice of period x period cells over the unit square, drawn from
// the project random source when made. It wraps at the unit square's edges, so a picture
// sampled over 0..1 tiles without a seam. Values 0..1, smooth between lattice points.
class LatticeNoise {
public:
    explicit LatticeNoise(int period);
    float sample(float u, float v) const;

private:
    float value(int i, int j) const;
    int period;
    std::vector<float> values;
};

// Octaves of lattice noise, each of twice the period and `persistence` times the weight of
// the one before; values 0..1, tiling over the unit square like each octave.
class FractalNoise {
public:
    FractalNoise(int basePeriod, int octaves, float persistence = 0.5f);
    float sample(float u, float v) const;

private:
    std::vector<LatticeNoise> octaves;
    std::vector<float> weights;
};

} // namespace makeassets
