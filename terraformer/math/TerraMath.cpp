/*
 * Small geometry helpers on the engine's vectors and matrices, without shared state; each result
 * depends on the arguments alone.
 */
#include "terraformer/math/TerraMath.h"

#include <cmath>

namespace terraformer {

// Turns a default-constructed matrix, so this and its two siblings rely on that being the
// identity.
Matrix4 rotationAboutX(float radians) {
    Matrix4 m;
    m.rotateX(radians);
    return m;
}

Matrix4 rotationAboutY(float radians) {
    Matrix4 m;
    m.rotateY(radians);
    return m;
}

Matrix4 rotationAboutZ(float radians) {
    Matrix4 m;
    m.rotateZ(radians);
    return m;
}

float distanceBetween(const Vector3& a, const Vector3& b) {
    return static_cast<float>(Vector3::difference(b, a).length());
}

Vector3 triangleNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    Vector3 normal;
    vx3d::crossProduct(Vector3::difference(p1, p0), Vector3::difference(p2, p0), normal);
    const double length = normal.length();
    // Exact test, needed only to avoid dividing by zero. Edges (2, 0, 0) and (0, 2, 0) give (0, 0,
    // 4), so the result is (0, 0, 1); swapping p1 and p2 flips it.
    if (length == 0.0) {
        return normal;
    }
    return Vector3(static_cast<float>(normal.x / length), static_cast<float>(normal.y / length),
                   static_cast<float>(normal.z / length));
}

Vector3 bezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float s = 1.0f - t;
    const float b0 = s * s * s;
    const float b1 = 3.0f * s * s * t;
    const float b2 = 3.0f * s * t * t;
    const float b3 = t * t * t;
    return Vector3(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y,
                   b0 * p0.z + b1 * p1.z + b2 * p2.z + b3 * p3.z);
}

} // namespace terraformer
