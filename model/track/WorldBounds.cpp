#include "model/track/WorldBounds.h"

#include <cmath>

namespace {

// fmax/fmin pass the bound through for NaN, where std::clamp would keep the NaN.
float clampCoordinate(float value, float low, float high) {
    return std::fmin(std::fmax(value, low), high);
}

} // namespace

void clampToWorldBounds(vx3d::Vector3& point, float margin) {
    const float horizontal = kWorldHalfExtent - margin;
    point.x = clampCoordinate(point.x, -horizontal, horizontal);
    point.y = clampCoordinate(point.y, margin, kWorldHeight - margin);
    point.z = clampCoordinate(point.z, -horizontal, horizontal);
}
