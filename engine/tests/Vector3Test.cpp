/*
 * Checks vector products, normalising and division, mainly for inputs that would otherwise yield
 * infinities or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Vector3.h"

using vx3d::Vector3;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(Vector3, CrossProductIsRightHandedAndMayAliasItsInput) {
    Vector3 x(1, 0, 0), y(0, 1, 0), out;
    EXPECT_EQ(vx3d::crossProduct(x, y, out), Vector3(0, 0, 1));
    EXPECT_EQ(vx3d::crossProduct(y, x, out), Vector3(0, 0, -1));
    Vector3 a(1, 2, 3);
    // The output is also the first operand. Writing x early would spoil the rest: y is 3*4 - 1*6 =
    // 6, but with x already -3 it would be 30.
    vx3d::crossProduct(a, Vector3(4, 5, 6), a);
    EXPECT_EQ(a, Vector3(-3, 6, -3));
}

// For an unusable input, expected holds the fallback that normalizeOr writes into the vector while
// returning false.
struct NormalizeCase {
    Vector3 input;
    bool usable;
    Vector3 expected;
};

TEST(Vector3, NormalizeOrTakesTheFallbackForZeroTinyAndNonFiniteVectors) {
    const Vector3 fallback(0, 1, 0);
    const NormalizeCase cases[] = {
        {{3, 0, 4}, true, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, false, fallback},
        {{1e-20f, 0, 0}, false, fallback},           // squared length below 2^-126
        {{1e-18f, 0, 0}, true, {1, 0, 0}},           // squared 1e-36 is still usable
        {{3e38f, 3e38f, 0}, true, {0.70710677f, 0.70710677f, 0}},  // no overflow in the square
        {{kInf, 0, 0}, false, fallback},
        {{kNaN, 1, 0}, false, fallback},
    };
    for (const auto& c : cases) {
        Vector3 v = c.input;
        EXPECT_EQ(v.normalizeOr(fallback), c.usable) << c.input.x;
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.input.x;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.input.x;
        EXPECT_FLOAT_EQ(v.z, c.expected.z) << c.input.x;

        Vector3 plain = c.input;
        plain.normalize();
        EXPECT_TRUE(vx3d::isFinite(plain)) << c.input.x;
        // Plain normalize has no fallback to take, so unusable input becomes the zero vector, even
        // when it held NaN or infinity.
        if (!c.usable) {
            EXPECT_EQ(plain, Vector3(0, 0, 0)) << c.input.x;
        }
    }
}

TEST(Vector3, DividedByZeroGivesZeroNotInfinity) {
    EXPECT_EQ(Vector3(1, 2, 3).divided(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3(1, 2, 4).divided(2.0f), Vector3(0.5f, 1, 2));
    EXPECT_DOUBLE_EQ(Vector3(2, 3, 6).length(), 7.0);
}
