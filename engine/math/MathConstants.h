#pragma once

#include <cmath>

namespace vx3d {

// The engine's two recurring tolerances. A squared length at or below kMinNormalFloat counts as
// zero (it is the smallest normal float, 2^-126); kGeometricEpsilon (2^-22) is the distance
// below which two geometric quantities count as equal, and the radius of an empty sphere.
inline constexpr float kMinNormalFloat = 1.1754944e-38f;
inline constexpr float kGeometricEpsilon = 2.3841858e-7f;

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// A radius computed in double and stored as float is rounded up, never down, so that a sphere
// built to hold another still holds it after the conversion.
inline float roundRadiusUp(double radius) {
    const float stored = static_cast<float>(radius);
    return double(stored) < radius ? std::nextafter(stored, INFINITY) : stored;
}

} // namespace vx3d
