#pragma once
#include "engine/math/Vector3.h"

namespace vx3d {

// A plane with normal (a, b, c) = normal and offset d = distance: the signed distance of a
// point p is normal . p + distance. The plane through a, b, c has the normal (b - a) x (c - a)
// (counter-clockwise points face the viewer), so the frustum's planes face out of the volume.
struct Plane {
    Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal), distance(distance) {}

    // With normalise set the normal becomes unit length; three points on one line give the
    // zero normal and distance 0 (every point then lies "on" the plane).
    void setFromPoints(const Vector3& a, const Vector3& b, const Vector3& c, bool normalise);
    double distanceTo(const Vector3& point) const;

    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

} // namespace vx3d
