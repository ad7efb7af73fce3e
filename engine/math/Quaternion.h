#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// A rotation as four floats, w last. A unit quaternion is (sin(a/2) axis, cos(a/2)).
struct Quaternion {
    Quaternion() = default;
    Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // The axis is taken as unit length.
    void setAxisAngle(float angle, const Vector3& axis);
    void setFromMatrix(const Matrix4& matrix);
    // Writes all sixteen elements: the rotation block, zero translation and fourth row, m15 = 1.
    void toMatrix(Matrix4& matrix) const;
    // angle = 2 acos(w) and the normalised (x, y, z); a quaternion without a usable axis gives
    // angle 0 and axis (1, 0, 0).
    void getAxisAngle(float& angle, Vector3& axis) const;
    // The shortest-arc rotation turning direction from into direction to. With unit false both
    // are normalised first; a zero-length direction gives the identity.
    void setRotationBetween(const Vector3& from, const Vector3& to, bool unit);

    bool operator==(const Quaternion&) const = default;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

void matrixToQuaternion(const Matrix4& m, Quaternion& q);
// out = a x b, the Hamilton product: the rotation b followed by a. out may be a or b.
void multiplyQuaternion(const Quaternion& a, const Quaternion& b, Quaternion& out);
// Not normalised first: a non-unit quaternion gives a scaled, sheared block.
Matrix4& quaternionToMatrix(const Quaternion& q, Matrix4& m);
// Left unchanged when its squared length is at or below kMinNormalFloat.
void normalizeQuaternion(Quaternion& q);
void lerpQuaternion(const Quaternion& a, const Quaternion& b, float t, Quaternion& out);
// Takes the shorter way (b negated when a . b < 0); at a . b >= 0.95 it falls back to the
// normalised linear path, where sin(theta) would lose precision.
void slerpQuaternion(const Quaternion& a, const Quaternion& b, float t, Quaternion& out);

} // namespace vx3d
