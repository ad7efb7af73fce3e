#pragma once
#include "engine/math/MathConstants.h"

namespace vx3d {

// Degrees are what people type and read; the model keeps radians.
inline constexpr double degreesToRadians(double degrees) { return degrees * (kPi / 180.0); }
inline constexpr double radiansToDegrees(double radians) { return radians * (180.0 / kPi); }

} // namespace vx3d
