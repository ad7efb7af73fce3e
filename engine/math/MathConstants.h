#pragma once

namespace vx3d {

// The engine's two recurring tolerances. A squared length at or below kMinNormalFloat counts as
// zero (it is the smallest normal float, 2^-126); kGeometricEpsilon (2^-22) is the distance
// below which two geometric quantities count as equal, and the radius of an empty sphere.
inline constexpr float kMinNormalFloat = 1.1754944e-38f;
inline constexpr float kGeometricEpsilon = 2.3841858e-7f;

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

} // namespace vx3d
