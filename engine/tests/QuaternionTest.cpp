/*
 * Checks quaternions against matrices, axis and angle pairs, and direction vectors, mostly with a
 * tolerance of 1e-6. Components are stored as x, y, z, w, with w the cosine of half the angle, so
 * (0, 0, 0, 1) is the identity. Much of the file is about inputs where the plain formula breaks
 * down: half turns, opposite or zero directions, a w just above 1 and a zero quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

using vx3d::Matrix4;
using vx3d::Quaternion;
using vx3d::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

void expectSameRotation(const Quaternion& actual, const Quaternion& expected, const char* what) {
    // q and -q are the same rotation.
    const float sign = (actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                        actual.w * expected.w) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(actual.x * sign, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y * sign, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z * sign, expected.z, 1e-6f) << what;
    EXPECT_NEAR(actual.w * sign, expected.w, 1e-6f) << what;
}

} // namespace

// The trace of a rotation's 3x3 part is 1 + 2cos(angle). A half turn gives -1 and w = 0, so
// dividing by w is impossible and the largest diagonal element has to lead instead. The 135 degree
// case has a negative trace of about -0.41 with w still about 0.38, which checks w on that side
// too.
TEST(Quaternion, FromMatrixCoversTheTraceAndEveryDiagonalBranch) {
    struct MatrixCase {
        const char* name;
        void (Matrix4::*rotate)(float);
        float angle;
        Quaternion expected;
    };
    const float h = std::sqrt(0.5f);
    const MatrixCase cases[] = {
        {"identity", nullptr, 0, {0, 0, 0, 1}},
        {"half turn X", &Matrix4::rotateX, kPi, {1, 0, 0, 0}},  // diagonal branch, i = 0
        {"half turn Y", &Matrix4::rotateY, kPi, {0, 1, 0, 0}},  // i = 1
        {"half turn Z", &Matrix4::rotateZ, kPi, {0, 0, 1, 0}},  // i = 2
        {"quarter turn Y", &Matrix4::rotateY, kPi / 2, {0, h, 0, h}},
        {"three quarters about Z", &Matrix4::rotateZ, 3 * kPi / 4,
         {0, 0, std::sin(3 * kPi / 8), std::cos(3 * kPi / 8)}},
    };
    for (const auto& c : cases) {
        Matrix4 m;
        // A null rotate leaves the matrix as constructed, which is the identity that the first row
        // expects.
        if (c.rotate) {
            (m.*c.rotate)(c.angle);
        }
        Quaternion q;
        q.setFromMatrix(m);
        expectSameRotation(q, c.expected, c.name);

        Matrix4 back;
        back.m[12] = 99.0f;  // toMatrix writes every element
        q.toMatrix(back);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(back.m[i], m.m[i], 1e-6f) << c.name << " element " << i;
        }
    }
}

TEST(Quaternion, AxisAngleRoundTripAndTheIdentityFallback) {
    Quaternion q;
    q.setAxisAngle(1.2f, Vector3(0, 0, 1));
    float angle = 0;
    Vector3 axis;
    q.getAxisAngle(angle, axis);
    EXPECT_NEAR(angle, 1.2f, 1e-6f);
    EXPECT_EQ(axis, Vector3(0, 0, 1));

    // The identity has no vector part to normalise, so the X axis is returned with angle 0 and the
    // caller still gets a unit axis.
    Quaternion(0, 0, 0, 1).getAxisAngle(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3(1, 0, 0));

    // w rounded just above 1 must not give a NaN angle.
    Quaternion(1e-4f, 0, 0, 1.0000001f).getAxisAngle(angle, axis);
    EXPECT_TRUE(std::isfinite(angle));
}

TEST(Quaternion, RotationBetweenTurnsFromOntoTo) {
    // The unit flag tells setRotationBetween that both vectors already have length 1. It is true
    // just on the rows where that holds; the others need their lengths taken into account.
    struct BetweenCase {
        Vector3 from, to;
        bool unit;
    };
    const BetweenCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, true},   {{0, 0, 5}, {3, 0, 0}, false},
        {{1, 0, 0}, {-1, 0, 0}, true},  {{0, 1, 0}, {0, -1, 0}, true},
        {{0, 0, 2}, {0, 0, -2}, false}, {{1, 1, 0}, {1, 1, 0}, false},
    };
    for (const auto& c : cases) {
        Quaternion q;
        q.setRotationBetween(c.from, c.to, c.unit);
        Matrix4 m;
        q.toMatrix(m);
        Vector3 from = c.from, to = c.to;
        from.normalize();
        to.normalize();
        const Vector3 turned = m.transformVector(from);
        EXPECT_NEAR(turned.x, to.x, 1e-6f) << c.from.x << c.from.y << c.from.z;
        EXPECT_NEAR(turned.y, to.y, 1e-6f) << c.from.x << c.from.y << c.from.z;
        EXPECT_NEAR(turned.z, to.z, 1e-6f) << c.from.x << c.from.y << c.from.z;
    }
    // Opposite directions: a half turn about an axis perpendicular to from.
    Quaternion q;
    q.setRotationBetween(Vector3(1, 0, 0), Vector3(-1, 0, 0), true);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);

    // A zero direction has no rotation to offer: identity.
    q.setRotationBetween(Vector3(0, 0, 0), Vector3(0, 1, 0), false);
    EXPECT_EQ(q, Quaternion());
}

// The dot product of q and -q is -1, so one end has to be negated before blending. Otherwise the
// halfway point would be the zero quaternion, which is no rotation.
TEST(Quaternion, SlerpBetweenQAndMinusQStaysAtQ) {
    Quaternion q;
    q.setAxisAngle(0.8f, Vector3(0, 1, 0));
    const Quaternion minusQ(-q.x, -q.y, -q.z, -q.w);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        Quaternion out;
        vx3d::slerpQuaternion(q, minusQ, t, out);
        EXPECT_NEAR(out.y, q.y, 1e-6f) << t;
        EXPECT_NEAR(out.w, q.w, 1e-6f) << t;
    }
}

TEST(Quaternion, SlerpTakesTheLinearPathFromTheThresholdOn) {
    // Two unit quaternions whose dot product is exactly the single-precision 0.95: the linear
    // path (normalised) is taken. Just below it the spherical path gives a different midpoint.
    const float c = 0.95f;
    const float s = std::sqrt(1.0f - c * c);
    const Quaternion a(0, 0, 0, 1);
    const Quaternion atThreshold(s, 0, 0, c);
    // The test depends on this dot product being exactly the threshold, so a rounding difference
    // should stop it here and not show up as a wrong path below.
    ASSERT_EQ(a.w * atThreshold.w, 0.95f);
    Quaternion out, linear;
    vx3d::slerpQuaternion(a, atThreshold, 0.25f, out);
    vx3d::lerpQuaternion(a, atThreshold, 0.25f, linear);
    EXPECT_EQ(out, linear);

    const Quaternion below(std::sqrt(1.0f - 0.9f * 0.9f), 0, 0, 0.9f);
    vx3d::slerpQuaternion(a, below, 0.25f, out);
    vx3d::lerpQuaternion(a, below, 0.25f, linear);
    EXPECT_NE(out, linear);
    // The spherical path keeps equal angular steps: a quarter of the way is a quarter angle.
    const float fullAngle = 2.0f * std::acos(0.9f);
    // The factor 0.125 is a quarter of the angle, halved again because w holds the cosine of the
    // half angle. With acos(0.9) at about 0.451, w comes to about 0.9936.
    EXPECT_NEAR(out.w, std::cos(fullAngle * 0.125f), 1e-6f);
}

// A zero quaternion has length 0, and dividing by it would give NaN. The second case has length 5,
// so 3 and 4 become 0.6 and 0.8.
TEST(Quaternion, NormalizeLeavesAZeroQuaternionAlone) {
    Quaternion zero(0, 0, 0, 0);
    vx3d::normalizeQuaternion(zero);
    EXPECT_EQ(zero, Quaternion(0, 0, 0, 0));
    Quaternion q(0, 3, 0, 4);
    vx3d::normalizeQuaternion(q);
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
}
