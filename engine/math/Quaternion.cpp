/*
 * Converts rotations between quaternions, axis and angle, and matrices, and composes and
 * interpolates them. The member functions for matrices forward to the free functions below, and
 * slerpQuaternion hands close pairs to lerpQuaternion, which finishes with normalizeQuaternion.
 * Most of the formulas assume unit quaternions and do not check for them. Inputs that define no
 * rotation mostly end in the identity or are left as they are, rather than producing NaN.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"

namespace vx3d {

// An axis that is not unit length gives a quaternion that is not unit length either, since nothing
// is normalised here.
void Quaternion::setAxisAngle(float angle, const Vector3& axis) {
    const double half = angle * 0.5;
    const double s = std::sin(half);
    x = static_cast<float>(s * axis.x);
    y = static_cast<float>(s * axis.y);
    z = static_cast<float>(s * axis.z);
    w = static_cast<float>(std::cos(half));
}

void Quaternion::setFromMatrix(const Matrix4& matrix) {
    matrixToQuaternion(matrix, *this);
}

void Quaternion::toMatrix(Matrix4& matrix) const {
    quaternionToMatrix(*this, matrix);
}

void Quaternion::getAxisAngle(float& angle, Vector3& axis) const {
    axis.set(x, y, z);
    if (!axis.normalizeOr(Vector3(1.0f, 0.0f, 0.0f))) {
        angle = 0.0f;
        return;
    }
    // Rounding can leave w a hair above 1; acos would answer NaN there.
    angle = static_cast<float>(2.0 * std::acos(std::clamp(double(w), -1.0, 1.0)));
}

void Quaternion::setRotationBetween(const Vector3& from, const Vector3& to, bool unit) {
    Vector3 f = from;
    Vector3 t = to;
    // The zero fallback is never used as a direction, because a failed normalisation returns the
    // identity at once.
    if (!unit && (!f.normalizeOr(Vector3()) || !t.normalizeOr(Vector3()))) {
        *this = Quaternion();
        return;
    }
    Vector3 c;
    crossProduct(f, t, c);
    const double d = dotProduct(f, t);
    // For an angle theta between the directions, the root of 2(1 + cos theta) is 2 cos(theta/2).
    // Dividing the cross product, of length sin theta, by it leaves sin(theta/2) times the axis,
    // and half of it is w. Turning X to Y gives d = 0, root = 1.414 and (0, 0, 0.707, 0.707), with
    // no trigonometric call.
    const double twiceOnePlusD = 2.0 * (1.0 + d);
    if (twiceOnePlusD > kMinNormalFloat) {
        const double root = std::sqrt(twiceOnePlusD);
        x = static_cast<float>(c.x / root);
        y = static_cast<float>(c.y / root);
        z = static_cast<float>(c.z / root);
        w = static_cast<float>(root * 0.5);
        return;
    }
    // Opposite directions: any axis perpendicular to from turns it by pi.
    Vector3 axis(1.0f, 0.0f, 0.0f);
    // Each branch divides by a component known to be clear of zero and yields an axis whose dot
    // product with f is 0: for f = (1, 0, 0) it is (0, -1, 0).
    if (std::fabs(f.x) > kGeometricEpsilon) {
        axis.set(f.y / f.x, -1.0f, 0.0f);
    } else if (std::fabs(f.y) > kGeometricEpsilon) {
        axis.set(-1.0f, f.x / f.y, 0.0f);
    } else if (std::fabs(f.z) > kGeometricEpsilon) {
        axis.set(-1.0f, 0.0f, f.x / f.z);
    }
    axis.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    setAxisAngle(static_cast<float>(kPi), axis);
}

// Expects an unscaled rotation block and element 15 equal to 1, because that element is counted in
// the trace.
void matrixToQuaternion(const Matrix4& m, Quaternion& q) {
    // element(r, c) = m[c * 4 + r]
    auto at = [&m](int row, int column) { return double(m.m[column * 4 + row]); };
    // For a rotation this sum is 4w^2, so s below is 4|w|, and each difference of mirrored
    // elements is 4w times one component. The identity gives trace 4, s = 4 and w = 1.
    const double trace = at(0, 0) + at(1, 1) + at(2, 2) + at(3, 3);
    if (trace >= 1.0) {
        const double s = 2.0 * std::sqrt(trace);
        q.w = static_cast<float>(s / 4.0);
        q.x = static_cast<float>((at(2, 1) - at(1, 2)) / s);
        q.y = static_cast<float>((at(0, 2) - at(2, 0)) / s);
        q.z = static_cast<float>((at(1, 0) - at(0, 1)) / s);
        return;
    }
    // With w^2 below 1/4, the largest of x, y and z has a square above 1/4. Solving for that one
    // first keeps the divisor s well away from 0.
    int i = at(1, 1) >= at(0, 0) ? 1 : 0;
    if (at(2, 2) > at(i, i)) {
        i = 2;
    }
    // i, j, k stay in cyclic order, which gives the difference used for w its correct sign.
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    // This is four times the square of component i. A half turn about X has diagonal (1, -1, -1),
    // so i = 0, the radicand is 4, s = 4, x = 1 and w = 0.
    const double radicand = at(i, i) - at(j, j) - at(k, k) + 1.0;
    if (!(radicand > kMinNormalFloat)) {
        // No rotation can be read from this block (it is degenerate or not a rotation).
        q = Quaternion();
        return;
    }
    const double s = 2.0 * std::sqrt(radicand);
    float components[3];
    components[i] = static_cast<float>(s / 4.0);
    components[j] = static_cast<float>((at(i, j) + at(j, i)) / s);
    components[k] = static_cast<float>((at(i, k) + at(k, i)) / s);
    q.x = components[0];
    q.y = components[1];
    q.z = components[2];
    q.w = static_cast<float>((at(k, j) - at(j, k)) / s);
}

void multiplyQuaternion(const Quaternion& a, const Quaternion& b, Quaternion& out) {
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    out.x = static_cast<float>(aw * bx + ax * bw + ay * bz - az * by);
    out.y = static_cast<float>(aw * by - ax * bz + ay * bw + az * bx);
    out.z = static_cast<float>(aw * bz + ax * by - ay * bx + az * bw);
    out.w = static_cast<float>(aw * bw - ax * bx - ay * by - az * bz);
}

// Every term is a product of two components, so q and -q give the same matrix.
Matrix4& quaternionToMatrix(const Quaternion& q, Matrix4& m) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    m.m[0] = static_cast<float>(1.0 - (2 * y * y + 2 * z * z));
    m.m[1] = static_cast<float>(2 * x * y + 2 * z * w);
    m.m[2] = static_cast<float>(2 * x * z - 2 * y * w);
    m.m[4] = static_cast<float>(2 * x * y - 2 * z * w);
    m.m[5] = static_cast<float>(1.0 - (2 * x * x + 2 * z * z));
    m.m[6] = static_cast<float>(2 * y * z + 2 * x * w);
    m.m[8] = static_cast<float>(2 * x * z + 2 * y * w);
    m.m[9] = static_cast<float>(2 * y * z - 2 * x * w);
    m.m[10] = static_cast<float>(1.0 - (2 * x * x + 2 * y * y));
    m.m[3] = m.m[7] = m.m[11] = 0.0f;
    m.m[12] = m.m[13] = m.m[14] = 0.0f;
    m.m[15] = 1.0f;
    return m;
}

void normalizeQuaternion(Quaternion& q) {
    const double lengthSquared =
        double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    // The negated comparison also catches NaN. Squares of finite floats cannot overflow a double,
    // so an infinite sum means an infinite component.
    if (!(lengthSquared > kMinNormalFloat) || !std::isfinite(lengthSquared)) {
        return;
    }
    const double inverse = 1.0 / std::sqrt(lengthSquared);
    q.x = static_cast<float>(q.x * inverse);
    q.y = static_cast<float>(q.y * inverse);
    q.z = static_cast<float>(q.z * inverse);
    q.w = static_cast<float>(q.w * inverse);
}

// Does not choose the shorter way: halfway between q and -q the sum is zero, which
// normalizeQuaternion leaves as zero. Callers flip the sign first, as slerpQuaternion does.
void lerpQuaternion(const Quaternion& a, const Quaternion& b, float t, Quaternion& out) {
    out.x = static_cast<float>(a.x + (double(b.x) - a.x) * t);
    out.y = static_cast<float>(a.y + (double(b.y) - a.y) * t);
    out.z = static_cast<float>(a.z + (double(b.z) - a.z) * t);
    out.w = static_cast<float>(a.w + (double(b.w) - a.w) * t);
    normalizeQuaternion(out);
}

void slerpQuaternion(const Quaternion& a, const Quaternion& b, float t, Quaternion& out) {
    Quaternion to = b;
    double cosine = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    if (cosine < 0.0) {
        // Negating all four components keeps the rotation but reverses the path, so at t = 1 the
        // result may be -b rather than b.
        to = Quaternion(-b.x, -b.y, -b.z, -b.w);
        cosine = -cosine;
    }
    // A cosine rounded slightly above 1 is also taken here, so acos below stays within its domain.
    if (cosine >= 0.95f) {
        lerpQuaternion(a, to, t, out);
        return;
    }
    const double theta = std::acos(cosine);
    const double sinTheta = std::sin(theta);
    // sinTheta is at least about 0.31 here. The weights are 1 and 0 at t = 0; for theta = pi/2 and
    // t = 0.5 both are 0.707, so unit inputs give a unit result without normalising.
    const double wa = std::sin((1.0 - t) * theta) / sinTheta;
    const double wb = std::sin(t * theta) / sinTheta;
    out.x = static_cast<float>(a.x * wa + to.x * wb);
    out.y = static_cast<float>(a.y * wa + to.y * wb);
    out.z = static_cast<float>(a.z * wa + to.z * wb);
    out.w = static_cast<float>(a.w * wa + to.w * wb);
}

} // namespace vx3d
