/*
 * Checks numeric helpers: matrix inversion, Gaussian random numbers, angles between vectors, a
 * point-in-triangle test and angle differences. The tests are independent, except that the random
 * ones share a generator and reseed it before drawing. Most use small tables that include the edge
 * cases, such as zero vectors and points on an edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathHelpers.h"
#include "engine/platform/Random.h"

using vx3d::Vector3;

TEST(InvertMatrix, InvertsMatricesThatNeedARowExchange) {
    // Zero in the top-left corner: the first pivot must come from a lower row.
    const double in[9] = {0, 2, 1, 1, 0, 0, 3, 1, 4};
    double out[9] = {};
    ASSERT_TRUE(vx3d::invertMatrix(3, in, out));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                // Multiplies the input by its inverse, which must give the identity. This avoids a
                // hand-written inverse.
                sum += in[r * 3 + k] * out[k * 3 + c];
            }
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
        }
    }
}

TEST(InvertMatrix, SingularOrEmptyMatrixLeavesTheOutputUntouched) {
    // The first matrix has no pivot in its first column. In the second, row two is twice row one,
    // so the failure shows only after elimination has begun. Results may therefore be written only
    // once the inversion has succeeded.
    const double zeroColumn[4] = {0, 1, 0, 2};
    const double dependentRows[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
    double out[9];
    for (double& v : out) {
        v = 42.0;
    }
    EXPECT_FALSE(vx3d::invertMatrix(2, zeroColumn, out));
    EXPECT_FALSE(vx3d::invertMatrix(3, dependentRows, out));
    EXPECT_FALSE(vx3d::invertMatrix(0, dependentRows, out));
    for (double v : out) {
        EXPECT_EQ(v, 42.0);
    }
}

TEST(RandomGaussian, TerminatesAndStaysInTheRangeTheAcceptedPairsAllow) {
    // |u| < 1 and 0.001 <= s < 1 bound the deviate by sqrt(-2 ln(0.001) / 0.001) ~ 117.6.
    const double bound = std::sqrt(-2.0 * std::log(0.001) / 0.001);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        vx3d::seedRandom(seed);
        double sum = 0;
        double sumSquares = 0;
        const int n = 500;
        for (int i = 0; i < n; ++i) {
            const double g = vx3d::randomGaussian(0.0, 1.0);
            ASSERT_TRUE(std::isfinite(g)) << seed;
            ASSERT_LT(std::fabs(g), bound) << seed;
            sum += g;
            sumSquares += g * g;
        }
        // The mean of 500 values has a standard error of about 0.045 and the mean square one of
        // about 0.063, so both limits leave roughly six times that.
        EXPECT_NEAR(sum / n, 0.0, 0.3) << seed;
        EXPECT_NEAR(sumSquares / n, 1.0, 0.4) << seed;
    }
    vx3d::seedRandom(7);
    const double a = vx3d::randomGaussian(10.0, 2.0);
    vx3d::seedRandom(7);
    // Needs exact equality, so the result must be the unit deviate scaled and then shifted. A
    // spare deviate kept across seedRandom would also break it.
    EXPECT_EQ(vx3d::randomGaussian(0.0, 1.0) * 2.0 + 10.0, a);
}

TEST(AngleBetweenVectors, Cases) {
    struct AngleCase {
        Vector3 a, b;
        // Tells the function that both inputs already have length 1. Without it the lengths are
        // divided out, and a zero or NaN length gives angle 0.
        bool unit;
        double expected;
    };
    const double pi = 3.141592653589793;
    const AngleCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, true, pi / 2},  {{2, 0, 0}, {0, 0, 3}, false, pi / 2},
        {{1, 0, 0}, {-4, 0, 0}, false, pi},    {{5, 5, 0}, {1, 1, 0}, false, 0.0},
        {{0, 0, 0}, {1, 0, 0}, false, 0.0},    {{NAN, 0, 0}, {1, 0, 0}, false, 0.0},
        {{1.0000001f, 0, 0}, {1, 0, 0}, true, 0.0},  // cosine above 1 is clamped
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(vx3d::angleBetweenVectors(c.a, c.b, c.unit), c.expected, 1e-7)
            << c.a.x << " " << c.b.x;
    }
}

TEST(IsPointInTriangle, EdgesCountAsInside) {
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    struct PointCase {
        Vector3 p;
        bool inside;
    };
    // The sloping edge is x + y = 2, so (1, 1) lies on it and counts as inside, while (1.1, 1) is
    // just beyond.
    const PointCase cases[] = {
        {{0.5f, 0.5f, 0}, true}, {{1, 1, 0}, true},  {{0, 0, 0}, true},  {{2, 0, 0}, true},
        {{1.1f, 1, 0}, false},   {{-0.1f, 1, 0}, false}, {{0.5f, 0.5f, 3}, true},  // projection
    };
    for (const auto& pc : cases) {
        EXPECT_EQ(vx3d::isPointInTriangle(a, b, c, pc.p), pc.inside) << pc.p.x << "," << pc.p.y;
    }
}

TEST(AngleDifference, FoldsIntoMinusPiToPi) {
    struct DifferenceCase {
        double from, to, expected;
    };
    // The result is the shorter way round. From 6.0 to 0.1 is about +0.38, not -5.9, and 3.2
    // exceeds pi, so it becomes about -3.08. The last row spans several turns: -40 plus six turns
    // is about -2.30.
    const DifferenceCase cases[] = {
        {6.0, 0.1, 0.1 + 6.283185307179586 - 6.0},
        {0.1, 6.0, -(0.1 + 6.283185307179586 - 6.0)},
        {-1.0, 1.0, 2.0},
        {0.0, 3.0, 3.0},
        {0.0, 3.2, 3.2 - 6.283185307179586},
        {20.0, -20.0, std::remainder(-40.0, 6.283185307179586)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(vx3d::angleDifference(c.from, c.to), c.expected, 1e-9) << c.from << " " << c.to;
    }
}
