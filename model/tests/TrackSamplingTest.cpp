#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/document/TrackDocument.h"
#include "model/tests/support/TrackBuilder.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A flat circle of eight 20 m segments: the heading turns by 1 / radius per metre.
class TrackSamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        track_builder::buildTrack(document, std::vector<int>(8, kSectionTrack), 20.0f, true);
        radius = document.spline().getTrackLength() / (2.0 * 3.141592653589793);
    }

    TrackDocument document;
    double radius = 0.0;
};

TEST_F(TrackSamplingTest, DeviationIsTheTurnBetweenNeighbouringSamples) {
    const double step = 2.0;
    const double measured = document.spline().measureDeviation(10.0, 50.0, step);
    EXPECT_NEAR(measured, step / radius, 0.1 * step / radius);
    // Coarser samples see larger turns.
    EXPECT_GT(document.spline().measureDeviation(10.0, 50.0, 8.0), measured);
    // One sample straight to the end: the whole turn from a to b.
    EXPECT_NEAR(document.spline().measureDeviation(10.0, 14.0, 100.0), 4.0 / radius, 0.4 / radius);
}

TEST_F(TrackSamplingTest, ABadStepTakesOneSampleInsteadOfLoopingForever) {
    const double whole = document.spline().measureDeviation(10.0, 14.0, 100.0);
    for (double step : {0.0, -1.0, kNaN, kInfinity, 1e-300}) {
        EXPECT_DOUBLE_EQ(document.spline().measureDeviation(10.0, 14.0, step), whole) << step;
    }
    EXPECT_EQ(document.spline().measureDeviation(kNaN, 14.0, 1.0), 0.0);
    EXPECT_EQ(document.spline().measureDeviation(10.0, kInfinity, 1.0), 0.0);
}

TEST_F(TrackSamplingTest, TheStepSearchFindsTheLongestStepBelowTheLimit) {
    const double limit = 1.2 * 3.141592653589793 / 180.0;
    const double step = document.spline().findStepForDeviation(0.0, 20.0, 0.28, limit);
    EXPECT_GT(step, 0.28);
    EXPECT_LE(step, 20.0);
    EXPECT_LT(document.spline().measureDeviation(0.0, 20.0, step), limit);
    // About limit x radius; the search stops within 0.1 m of its best, so a little below.
    EXPECT_NEAR(step, limit * radius, 0.25 * limit * radius);
}

TEST_F(TrackSamplingTest, TheStepSearchKeepsMinStepWhenEvenThatTurnsTooMuch) {
    const double atMinStep = document.spline().measureDeviation(0.0, 20.0, 0.28);
    EXPECT_EQ(document.spline().findStepForDeviation(0.0, 20.0, 0.28, 1e-9), 0.28);
    EXPECT_EQ(document.spline().findStepForDeviation(0.0, 20.0, 0.28, atMinStep), 0.28)
        << "equal to the limit is too large";
    EXPECT_EQ(document.spline().findStepForDeviation(0.0, 0.1, 0.28, 1.0), 0.28) << "a range below minStep";
    EXPECT_EQ(document.spline().findStepForDeviation(0.0, kInfinity, 0.28, 1.0), 0.28);
    EXPECT_EQ(document.spline().findStepForDeviation(kNaN, 20.0, 0.28, 1.0), 0.28);
}

TEST_F(TrackSamplingTest, AStraightEnoughRangeIsSampledAtItsFullLength) {
    // A generous limit passes every step: the search ends at the range, never beyond it.
    EXPECT_DOUBLE_EQ(document.spline().findStepForDeviation(5.0, 17.0, 0.28, 1.0), 12.0);
}

TEST(TrackSamplingEmpty, AnEmptyTrackMeasuresNoTurn) {
    TrackDocument document;
    document.newTrack();
    EXPECT_EQ(document.spline().measureDeviation(0.0, 10.0, 1.0), 0.0);
    EXPECT_EQ(document.spline().findStepForDeviation(0.0, 10.0, 0.28, 0.02), 10.0);
}

} // namespace
