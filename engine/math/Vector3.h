#pragma once

namespace vx3d {

// Three floats: a point or a direction. Arithmetic is done in double and stored as float.
struct Vector3 {
    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    void set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    static Vector3 difference(const Vector3& a, const Vector3& b);  // a - b
    static Vector3 sum(const Vector3& a, const Vector3& b);         // a + b
    Vector3 scaled(float s) const;
    // v / s; a divisor of zero gives (0, 0, 0) rather than infinities.
    Vector3 divided(float s) const;
    double length() const;
    double lengthSquared() const;

    // Scales to unit length. A vector without a usable length (squared length at or below
    // kMinNormalFloat, or a non-finite component) becomes (0, 0, 0) instead of non-finite values.
    Vector3& normalize();
    // Scales to unit length and answers true; a vector without a usable length (as above)
    // becomes the fallback and the answer is false.
    bool normalizeOr(const Vector3& fallback);

    bool operator==(const Vector3&) const = default;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

void subtractVector3(const Vector3& a, const Vector3& b, Vector3& out);  // out = a - b
Vector3& crossProduct(const Vector3& a, const Vector3& b, Vector3& out);  // out = a x b
double dotProduct(const Vector3& a, const Vector3& b);
bool isFinite(const Vector3& v);

} // namespace vx3d
