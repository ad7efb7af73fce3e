/*
 * Builds a plane from three points and evaluates signed distances to it.
 */
#include "engine/math/Plane.h"

namespace vx3d {

void Plane::setFromPoints(const Vector3& a, const Vector3& b, const Vector3& c, bool normalise) {
    crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), normal);
    if (normalise) {
        normal.normalize();
    }
    // Computed after any normalising, so the offset matches the stored normal's length.
    distance = static_cast<float>(-dotProduct(normal, a));
}

double Plane::distanceTo(const Vector3& point) const {
    return dotProduct(normal, point) + distance;
}

} // namespace vx3d
