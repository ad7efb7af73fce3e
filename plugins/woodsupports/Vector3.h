#pragma once
#include <cmath>

namespace woodsupports {

// The plug-in's own single-precision vector (metres, y up); it links nothing of the engine.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Length of the part in the ground plane.
    float horizontalLength() const { return std::sqrt(x * x + z * z); }
};

// The point a fraction of the way from a to b.
inline Vector3 lerp(const Vector3& a, const Vector3& b, float fraction) {
    return a + (b - a) * fraction;
}

} // namespace woodsupports
