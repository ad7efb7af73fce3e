/*
 * Builds a plane from a triangle, substituting a given normal when the corners span no usable
 * area.
 */
#include "engine/math/PlaneFromTriangle.h"

namespace vx3d {

void planeFromTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, Plane& out) {
    planeFromTriangleOr(p0, p1, p2, Vector3(1.0f, 0.0f, 0.0f), out);
}

void planeFromTriangleOr(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& fallbackNormal,
                         Plane& out) {
    crossProduct(Vector3::difference(p1, p0), Vector3::difference(p2, p0), out.normal);
    out.normal.normalizeOr(fallbackNormal);
    // Uses the final normal, so a fallback plane still passes through p0.
    out.distance = static_cast<float>(-dotProduct(out.normal, p0));
}

} // namespace vx3d
