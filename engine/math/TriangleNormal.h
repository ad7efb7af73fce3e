#pragma once
#include "engine/math/Vector3.h"

namespace vx3d {

// The unit vector of (p1 - p2) x (p1 - p0): for a counter-clockwise triangle it points to the
// front. A degenerate triangle gives the zero vector.
inline Vector3& computeTriangleNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2, Vector3& out) {
    const Vector3 a(p1.x - p2.x, p1.y - p2.y, p1.z - p2.z);
    const Vector3 b(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z);
    crossProduct(a, b, out);
    out.normalizeOr(Vector3(0.0f, 0.0f, 0.0f));
    return out;
}

} // namespace vx3d
