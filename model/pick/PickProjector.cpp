#include "model/pick/PickProjector.h"

#include <cmath>

float StdPickProjector::getDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dz * dz + dy * dy + dx * dx));
}

const StdPickProjector& getStdPickProjector() {
    // Built on first use, so no other static initialiser can see it unconstructed.
    static const StdPickProjector projector;
    return projector;
}
