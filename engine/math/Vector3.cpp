/*
 * Implements the vector arithmetic that the bounds, culling and normal code builds on. Products,
 * quotients and lengths are worked out in double and narrowed to float only when stored in a
 * vector, while difference and sum stay in float. Both normalizing methods share one length check,
 * so they reject the same inputs.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/MathConstants.h"

namespace vx3d {

Vector3 Vector3::difference(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vector3 Vector3::sum(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

Vector3 Vector3::scaled(float s) const {
    return Vector3(static_cast<float>(double(x) * s), static_cast<float>(double(y) * s),
                   static_cast<float>(double(z) * s));
}

Vector3 Vector3::divided(float s) const {
    // Only an exact zero, of either sign, is caught; a tiny divisor can still overflow to infinity
    // when narrowed.
    if (s == 0.0f) {
        return Vector3();
    }
    return Vector3(static_cast<float>(double(x) / s), static_cast<float>(double(y) / s),
                   static_cast<float>(double(z) / s));
}

double Vector3::lengthSquared() const {
    return double(x) * x + double(y) * y + double(z) * z;
}

double Vector3::length() const {
    return std::sqrt(lengthSquared());
}

// Squares in double cannot overflow for finite floats, so a finite squared length above the
// threshold means every component is finite and the division is safe.
static bool hasUsableLength(double lengthSquared) {
    // A NaN fails the comparison as well, so it is rejected along with infinities and tiny
    // lengths.
    return lengthSquared > kMinNormalFloat && std::isfinite(lengthSquared);
}

Vector3& Vector3::normalize() {
    if (!normalizeOr(Vector3())) {
        set(0.0f, 0.0f, 0.0f);
    }
    return *this;
}

// (3, 0, 4) has squared length 25 and inverse 0.2, giving (0.6, 0, 0.8). The fallback is stored as
// given, without being normalized, and the result tells the caller which case applied.
bool Vector3::normalizeOr(const Vector3& fallback) {
    const double lengthSquared = this->lengthSquared();
    if (!hasUsableLength(lengthSquared)) {
        *this = fallback;
        return false;
    }
    const double inverse = 1.0 / std::sqrt(lengthSquared);
    set(static_cast<float>(x * inverse), static_cast<float>(y * inverse),
        static_cast<float>(z * inverse));
    return true;
}

void subtractVector3(const Vector3& a, const Vector3& b, Vector3& out) {
    out = Vector3::difference(a, b);
}

// The order of operands sets the sign: x cross y gives +z, y cross x gives -z.
// computeTriangleNormal depends on this for the side its normal points to.
Vector3& crossProduct(const Vector3& a, const Vector3& b, Vector3& out) {
    // Computed into locals first so that out may alias a or b.
    const double cx = double(a.y) * b.z - double(a.z) * b.y;
    const double cy = double(a.z) * b.x - double(a.x) * b.z;
    const double cz = double(a.x) * b.y - double(a.y) * b.x;
    out.set(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz));
    return out;
}

double dotProduct(const Vector3& a, const Vector3& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace vx3d
