#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/MatrixTurns.h"

namespace {

// The series as one double at a time computes it: the spline's nodes and every frame lookup
// were made with these roundings, so the paired divisions must give exactly the same bits.
void plainSeries(double angle, double& cosine, double& sine) {
    const double a2 = angle * angle;
    sine = angle * (1.0 - a2 / 6.0 * (1.0 - a2 / 20.0 * (1.0 - a2 / 42.0 * (1.0 - a2 / 72.0))));
    cosine = 1.0 - a2 / 2.0 * (1.0 - a2 / 12.0 * (1.0 - a2 / 30.0 * (1.0 - a2 / 56.0 * (1.0 - a2 / 90.0))));
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MatrixTurns, SmallAnglesTakeThePlainSeriesBitForBitAndLargeOnesTheLibrary) {
    int checked = 0;
    for (int i = -100000; i <= 100000; ++i) {
        // Steps that are no round binary fractions, and their float roundings (node angles
        // are floats), up to just under the quarter radian where the series ends.
        for (const double angle : {i * 2.4999e-6, static_cast<double>(static_cast<float>(i * 2.4999e-6))}) {
            double cosine = 0.0, sine = 0.0, plainCosine = 0.0, plainSine = 0.0;
            vx3d::cosineAndSine(angle, cosine, sine);
            plainSeries(angle, plainCosine, plainSine);
            ASSERT_TRUE(sameBits(cosine, plainCosine) && sameBits(sine, plainSine)) << angle;
            EXPECT_NEAR(cosine, std::cos(angle), 1e-14) << angle;
            EXPECT_NEAR(sine, std::sin(angle), 1e-14) << angle;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 400002);
    for (const double angle : {0.25, -0.25, 1.0, -3.0, 10.0}) {
        double cosine = 0.0, sine = 0.0;
        vx3d::cosineAndSine(angle, cosine, sine);
        EXPECT_TRUE(sameBits(cosine, std::cos(angle)) && sameBits(sine, std::sin(angle))) << angle;
    }
}

} // namespace
