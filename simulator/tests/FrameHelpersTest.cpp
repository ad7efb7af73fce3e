/*
 * Pins down the arithmetic of sampling a track and levelling its frames: how a distance splits
 * into equal steps, whether a stretch comes close to vertical, and what a banked frame becomes
 * when rebuilt from its forward direction. The results come back through reference arguments, so
 * several checks load those with a wrong value first. Steepness is read off loops, circles and
 * helices whose slope follows from their radius, and rebuilt frames are compared with ones
 * composed from known angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/document/TrackDocument.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/tests/support/AnalyticTracks.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

// The count is the distance divided by the nominal step, rounded down but at least one, and the
// step is then stretched to fit: 2.5 by 1.0 gives 2 steps of 1.25. Equal ends give no step at all.
struct StepCase {
    double a;
    double b;
    double nominal;
    int count;
    double step;
};

TEST(ComputeStepCount, StepsAreEqualNoShorterThanTheNominalAndSigned) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const StepCase cases[] = {
        {10.0, 4.0, 2.0, 3, -2.0},  {0.0, 2.5, 1.0, 2, 1.25},  {0.0, 0.8, 1.0, 1, 0.8},  {5.0, 5.0, 1.0, 0, 0.0},
        {0.0, 1.0, 1.0, 1, 1.0},    {0.0, 3.9, 1.0, 3, 1.3},
        // A step that is not positive or not finite gives one step over the whole distance.
        {0.0, 12.0, 0.0, 1, 12.0},  {0.0, 12.0, -1.0, 1, 12.0}, {0.0, 12.0, nan, 1, 12.0}, {0.0, 12.0, inf, 1, 12.0},
        // A distance that is not finite gives no step; a tiny step is capped.
        {0.0, nan, 1.0, 0, 0.0},    {0.0, inf, 1.0, 0, 0.0},    {0.0, 1e9, 1e-9, kMaxStepCount, 1e9 / kMaxStepCount},
    };
    for (const StepCase& c : cases) {
        // Neither value is a possible answer, so an output left unwritten fails the case.
        int count = -7;
        double step = -7.0;
        computeStepCount(c.a, c.b, c.nominal, count, step);
        EXPECT_EQ(count, c.count) << c.a << " .. " << c.b << " by " << c.nominal;
        EXPECT_NEAR(step, c.step, 1e-12) << c.a << " .. " << c.b << " by " << c.nominal;
    }
}

TEST(HasSteepSpot, FindsTheVerticalPartsOfALoopButNotOfAFlatCircle) {
    TrackDocument loop;
    analytic_tracks::buildLoop(loop, 10.0f);
    TrackDocument circle;
    analytic_tracks::buildCircle(circle, 10.0f, 8, true);
    const float loopLength = loop.spline().getTrackLength();
    ASSERT_GT(loopLength, 60.0f);

    TrackDocument helix;
    analytic_tracks::buildHelix(helix, 10.0f, 6.0f, 2);
    ASSERT_GT(helix.spline().getTrackLength(), 120.0f);
    Vector3 top;
    ASSERT_TRUE(helix.spline().getFrameAtDistance(helix.spline().getTrackLength(), nullptr, &top));
    EXPECT_NEAR(top.y, 13.0f, 0.2f) << "two turns of 6 m above the start at 1 m";
    // Preset to the opposite of the expected answer, since a call that never writes its result
    // would otherwise pass.
    bool steep = true;
    hasSteepSpot(circle, 0.0, circle.spline().getTrackLength(), steep);
    EXPECT_FALSE(steep);
    steep = true;
    hasSteepSpot(helix, 0.0, helix.spline().getTrackLength(), steep);  // climbs about 5 degrees
    EXPECT_FALSE(steep);
    hasSteepSpot(loop, 0.0, loopLength, steep);
    EXPECT_TRUE(steep);
    // The first eighth of the loop climbs only to 45 degrees.
    hasSteepSpot(loop, 0.0, loopLength / 8.0 - 0.5, steep);
    EXPECT_FALSE(steep);
    // Around the quarter point the track stands vertical.
    hasSteepSpot(loop, loopLength / 4.0 - 0.05, loopLength / 4.0 + 0.05, steep);
    EXPECT_TRUE(steep);
}

TEST(HasSteepSpot, ANonFiniteOrReversedRangeTakesOneSampleAtEachEnd) {
    TrackDocument loop;
    analytic_tracks::buildLoop(loop, 10.0f);
    const double quarter = loop.spline().getTrackLength() / 4.0;
    bool steep = false;
    // This start lies 5 m before the vertical point on a 10 m radius, half a radian short of
    // vertical, so about 61 degrees still does not count as steep.
    hasSteepSpot(loop, quarter - 5.0, 0.0, steep);  // reversed: only its two ends, both sloped
    EXPECT_FALSE(steep);
    hasSteepSpot(loop, quarter, 0.0, steep);  // the start sample stands vertical
    EXPECT_TRUE(steep);
    hasSteepSpot(loop, 0.0, std::numeric_limits<double>::infinity(), steep);  // no endless scan
    TrackDocument empty;
    hasSteepSpot(empty, 0.0, 10.0, steep);
    EXPECT_FALSE(steep);
}

// A frame turned to the heading, pitched and rolled (radians), placed at the origin given.
Matrix4 bankedFrame(float heading, float pitch, float roll, const Vector3& at) {
    // Heading, pitch and roll must follow in this order: the roll then turns about the frame's own
    // z axis and leaves its forward direction, -z, where it was.
    Matrix4 frame = Matrix4::makeTranslation(at.x, at.y, at.z);
    frame.rotateY(heading);
    frame.rotateX(pitch);
    frame.rotateZ(roll);
    return frame;
}

TEST(BuildFrameFromDirection, ABankedClimbKeepsItsOriginAndHeadingTiltsByTheForwardHeightAndDropsTheRoll) {
    const float heading = 0.7f;
    const float pitch = 0.4f;
    Matrix4 frame = bankedFrame(heading, pitch, 0.9f, Vector3(3.0f, 4.0f, -5.0f));
    // Taken before the call, which rewrites the frame in place.
    const Vector3 forwardBefore = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    buildFrameFromDirection(frame);

    EXPECT_EQ(frame[12], 3.0f);
    EXPECT_EQ(frame[13], 4.0f);
    EXPECT_EQ(frame[14], -5.0f);
    const Vector3 forward = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    const Vector3 across = frame.transformVector(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(std::atan2(-forward.x, -forward.z), std::atan2(-forwardBefore.x, -forwardBefore.z), 1e-6);
    // The tilt is smaller than the pitch: 0.4 rad gives a forward height of about 0.389 and a tilt
    // of about 0.371 rad.
    EXPECT_NEAR(std::asin(forward.y), std::atan(std::sin(pitch)), 1e-6);  // the tilt is atan(f.y)
    EXPECT_NEAR(across.y, 0.0f, 1e-6) << "no roll: the x axis stays level";
    const Matrix4 expected = bankedFrame(heading, std::atan(std::sin(pitch)), 0.0f, Vector3(3.0f, 4.0f, -5.0f));
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(frame[i], expected[i], 1e-6) << i;
    }
}

TEST(BuildFrameFromDirection, AVerticalFrameTakesItsHeadingFromTheTinyHorizontalPart) {
    // The pitch stops about 0.0001 rad short of vertical, so the forward direction keeps a
    // horizontal part of that length, just enough to hold the heading in floats; hence the wider
    // tolerance.
    Matrix4 frame = bankedFrame(-2.0f, 1.5707f, 0.3f, Vector3());
    buildFrameFromDirection(frame);
    const Vector3 forward = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(std::atan2(-forward.x, -forward.z), -2.0, 1e-3);
    EXPECT_NEAR(forward.y, std::sin(std::atan(1.0)), 1e-3);  // f.y = 1 tilts by 45 degrees
}

} // namespace
