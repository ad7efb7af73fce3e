#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

// The offset from one point to another, worked out in double so that points far apart (a
// handle dragged far outside the world box, an odd file) neither overflow nor lose the
// direction, and short sampling steps keep their precision.
struct PointOffset {
    double x, y, z;
    double length() const { return std::sqrt(x * x + y * y + z * z); }
};

// to - from.
inline PointOffset offsetBetween(const vx3d::Vector3& to, const vx3d::Vector3& from) {
    return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y,
            static_cast<double>(to.z) - from.z};
}
