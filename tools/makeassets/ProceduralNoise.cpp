/*
 * Makes tiling noise from square tables of random values, blended smoothly between their points
 * and summed at doubling periods. The tables are filled in the constructors and sampling draws
 * nothing, so the order of construction decides which random numbers each table gets.
 */
#include "tools/makeassets/ProceduralNoise.h"

#include <cmath>

#include "engine/platform/Random.h"

namespace makeassets {

namespace {

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease; 0.25 gives 0.15625.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

int wrap(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

} // namespace

float randomUnit() {
    return static_cast<float>(vx3d::randomNumber()) / static_cast<float>(vx3d::kRandomMax);
}

LatticeNoise::LatticeNoise(int period) : period(period > 0 ? period : 1) {
    values.resize(static_cast<size_t>(this->period) * static_cast<size_t>(this->period));
    for (float& v : values) {
        v = randomUnit();
    }
}

float LatticeNoise::value(int i, int j) const {
    return values[static_cast<size_t>(wrap(j, period)) * static_cast<size_t>(period) + static_cast<size_t>(wrap(i, period))];
}

float LatticeNoise::sample(float u, float v) const {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    // floor, not truncation, keeps the fraction in range below zero: x = -0.4 gives cell -1 and
    // fraction 0.6, and value() wraps the cell.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int i = static_cast<int>(fx);
    const int j = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const float a = value(i, j) + (value(i + 1, j) - value(i, j)) * tx;
    const float b = value(i, j + 1) + (value(i + 1, j + 1) - value(i, j + 1)) * tx;
    return a + (b - a) * ty;
}

FractalNoise::FractalNoise(int basePeriod, int octaveCount, float persistence) {
    float weight = 1.0f;
    int period = basePeriod;
    for (int k = 0; k < octaveCount; ++k) {
        octaves.emplace_back(period);
        weights.push_back(weight);
        weight *= persistence;
        period *= 2;
    }
}

float FractalNoise::sample(float u, float v) const {
    float sum = 0.0f;
    float total = 0.0f;
    for (size_t k = 0; k < octaves.size(); ++k) {
        sum += octaves[k].sample(u, v) * weights[k];
        total += weights[k];
    }
    // Dividing by the summed weights, such as 1.75 for 1, 0.5 and 0.25, restores the range 0..1;
    // without octaves the result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace makeassets
