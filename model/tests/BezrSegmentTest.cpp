/*
 * Checks how a segment samples its curve into nodes, each with an unbanked frame, a distance, a
 * slope and a roll, and how getFrameAtDistance interpolates between them. The tests build a spline
 * vertex by vertex in a SplineFixture; where banking matters they set the vertex rolls and call
 * blendAllRolls before they read the node rolls or a frame. Later tests use a segment that counts
 * its updates, to follow how a change at one vertex runs on through segments whose start frame
 * depends on the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/tests/SplineFixture.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

const Vector3 kForward(0.0f, 0.0f, -1.0f);

// A straight segment of the given length along -z with its handles at the thirds, so the
// curve runs at constant speed and the length estimate is the length itself.
void makeStraight(SplineFixture& spline, float length, double startRoll = 0.0, double endRoll = 0.0) {
    // For a length of 6 the control points lie at z = 0, -2, -4 and -6; with this even spacing the
    // position is linear in the curve parameter.
    spline.addAlong(Vector3(0.0f, 10.0f, 0.0f), kForward, length / 3.0f, startRoll);
    spline.addAlong(Vector3(0.0f, 10.0f, -length), kForward, length / 3.0f, endRoll);
}

// A segment that turns, climbs and twists its tangent, so frames have work to do.
void makeCurve(SplineFixture& spline) {
    // The arguments are the handle before the vertex, its position and the handle after it. The
    // curve leaves level along -z and arrives heading along (-4, 8, -10), so both yaw and pitch
    // change on the way.
    spline.add(Vector3(0.0f, 10.0f, 4.0f), Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 10.0f, -4.0f));
    spline.add(Vector3(14.0f, 14.0f, -9.0f), Vector3(12.0f, 18.0f, -14.0f), Vector3(10.0f, 22.0f, -19.0f));
}

// The matrix is stored column by column: columns 0 to 2 are the axes and column 3, elements 12 to
// 14, is the position. Column 2 points backward, hence the minus signs where the forward direction
// is tested.
Vector3 axis(const Matrix4& m, int column) {
    return Vector3(m[column * 4], m[column * 4 + 1], m[column * 4 + 2]);
}

// Summed in double, so that rounding in the check itself stays far below the tolerances of 1e-5
// and 1e-6.
double dot(const Vector3& a, const Vector3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

void expectFramesNear(const Matrix4& actual, const Matrix4& expected, float tolerance, const char* what) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
    }
}

// A node keeps its frame without the bank and the roll beside it; turning a copy of the frame
// about its own z axis gives what getFrameAtDistance should answer at that node.
Matrix4 rolledFrame(const SplineNode& node) {
    Matrix4 frame = node.frame;
    frame.rotateZ(node.roll);
    return frame;
}

} // namespace

struct NodeCountCase {
    float length;
    int nodes;
};

TEST(BezrSegment, SamplesTwentyNodesPerMetreBetweenTwoAnd256) {
    // The count is 20 times the length cut to a whole number, then held within 2 to 256: 3.03 m
    // gives 60.6 and so 60, 0.099 m gives 1 and is lifted to 2, 12.79 m gives 255.
    const NodeCountCase cases[] = {
        {0.0f, 2}, {0.05f, 2}, {0.099f, 2}, {0.5f, 10}, {3.03f, 60}, {12.79f, 255}, {12.81f, 256}, {100.0f, 256},
    };
    for (const auto& c : cases) {
        SplineFixture spline;
        makeStraight(spline, c.length);
        const BezrSegment& segment = *spline.segment(0);
        EXPECT_EQ(segment.getNodeCount(), c.nodes) << c.length;
        EXPECT_NEAR(segment.length, c.length, 1e-4f) << c.length;
        EXPECT_FLOAT_EQ(segment.nodes.front().distance, 0.0f) << c.length;
        EXPECT_FLOAT_EQ(segment.nodes.back().distance, segment.length) << c.length;
    }
}

TEST(BezrSegment, FramesAreContinuousOrthonormalAndFollowTheCurve) {
    SplineFixture spline;
    makeCurve(spline);
    const BezrSegment& segment = *spline.segment(0);
    const int count = segment.getNodeCount();
    // With no nodes the loop would pass without testing anything, and with few of them
    // neighbouring frames would turn further than the bounds below allow.
    ASSERT_GT(count, 100);
    for (int i = 0; i < count; ++i) {
        const Matrix4& frame = segment.getNode(i).frame;
        // The step (a + 1) % 3 pairs the axes 0-1, 1-2 and 2-0, so each pair is tested for a right
        // angle once.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(dot(axis(frame, a), axis(frame, a)), 1.0, 1e-5) << "node " << i;
            EXPECT_NEAR(dot(axis(frame, a), axis(frame, (a + 1) % 3)), 0.0, 1e-5) << "node " << i;
        }
        if (i == 0) {
            continue;
        }
        // Neighbouring nodes 2-3 cm apart: no axis turns by more than a few degrees, and the
        // forward axis (-Z) points from the previous node to this one.
        const Matrix4& before = segment.getNode(i - 1).frame;
        // cos(0.05) is about 0.99875, a turn of 2.9 degrees. An axis that flipped over between two
        // nodes would give a negative product.
        for (int a = 0; a < 3; ++a) {
            EXPECT_GT(dot(axis(frame, a), axis(before, a)), std::cos(0.05)) << "node " << i << " axis " << a;
        }
        Vector3 step = Vector3::difference(axis(frame, 3), axis(before, 3));
        step.normalize();
        EXPECT_GT(-dot(axis(frame, 2), step), std::cos(0.05)) << "node " << i;
        // Distances are summed along the straight lines between nodes, not along the exact curve,
        // so each difference must equal the gap between the two positions.
        EXPECT_NEAR(segment.getNode(i).distance - segment.getNode(i - 1).distance,
                    Vector3::difference(axis(frame, 3), axis(before, 3)).length(), 1e-5)
            << "node " << i;
    }
    // The last frame runs along the end vertex's own tangent.
    const BezrVertex& end = *spline.vertex(1);
    Vector3 tangent = Vector3::difference(end.getControlPoint2(), end.getControlPoint1());
    tangent.normalize();
    // The bound allows about 0.0014 radians. The next segment sets out along this same tangent, so
    // a larger error would show as a kink at the join.
    EXPECT_GT(-dot(axis(segment.nodes.back().frame, 2), tangent), 1.0 - 1e-6);
    // Compared exactly: the last node has to sit on the vertex itself, not on a rounded curve
    // point.
    EXPECT_EQ(axis(segment.nodes.back().frame, 3), end.getPosition());
}

TEST(BezrSegment, SlopeIsTheSineOfTheClimb) {
    SplineFixture spline;
    // A unit vector that climbs as much as it advances. Slope is its vertical part, 0.7071, and
    // not rise over run, which would be 1.
    const Vector3 up45(0.0f, std::sqrt(0.5f), -std::sqrt(0.5f));
    spline.addAlong(Vector3(0.0f, 10.0f, 0.0f), up45, 2.0f);
    spline.addAlong(Vector3(0.0f, 16.0f, -6.0f), up45, 2.0f);
    for (const SplineNode& node : spline.segment(0)->nodes) {
        EXPECT_NEAR(node.slope, std::sqrt(0.5), 1e-5);
    }
}

TEST(BezrSegment, FrameAtANodeDistanceIsThatNodesRolledFrame) {
    SplineFixture spline;
    makeCurve(spline);
    spline.vertex(1)->setRoll(0.7);
    // Has to follow setRoll, so that the node rolls compared below take in the new value.
    spline.blendAllRolls();
    const BezrSegment& segment = *spline.segment(0);
    // A node's distance is the end of one interval and the start of the next, and both must lead
    // to the same frame. The first and last node have an interval on one side only.
    for (int i : {0, 1, 17, segment.getNodeCount() / 2, segment.getNodeCount() - 1}) {
        Matrix4 frame;
        float slope = 0.0f;
        float fraction = 0.0f;
        segment.getFrameAtDistance(segment.getNode(i).distance, frame, slope, fraction);
        expectFramesNear(frame, rolledFrame(segment.getNode(i)), 2e-5f, "node");
        EXPECT_NEAR(slope, segment.getNode(i).slope, 1e-6f) << i;
        EXPECT_FLOAT_EQ(fraction, segment.getNode(i).distance * segment.inverseLength) << i;
    }
}

TEST(BezrSegment, FrameBetweenNodesInterpolatesPositionAndRoll) {
    SplineFixture spline;
    makeStraight(spline, 2.0f, 0.0, 1.0);
    spline.blendAllRolls();
    const BezrSegment& segment = *spline.segment(0);
    const SplineNode& a = segment.getNode(10);
    const SplineNode& b = segment.getNode(11);
    Matrix4 frame;
    float slope = 0.0f;
    float fraction = 0.0f;
    // A quarter of the way from node 10 to node 11. The segment runs straight along -z, so z,
    // element 14, is the coordinate that moves.
    segment.getFrameAtDistance(a.distance + 0.25f * (b.distance - a.distance), frame, slope, fraction);
    EXPECT_NEAR(frame[14], a.frame[14] + 0.25f * (b.frame[14] - a.frame[14]), 1e-6f);
    EXPECT_NEAR(bankOf(frame), a.roll + 0.25 * (b.roll - a.roll), 1e-6);
}

// Between nodes the frame turns by a fraction of the next node's yaw and pitch, then banks;
// the short series for the small turns must give the frames of rotating by the angles.
TEST(BezrSegment, FramesBetweenNodesMatchRotatingByTheInterpolatedAngles) {
    SplineFixture spline;
    makeCurve(spline);
    spline.vertex(1)->setRoll(2.6);  // a bank far beyond the series' range
    // Re-samples the nodes before the blend writes their rolls; the other way round, the rolls
    // would be blended onto nodes that are then replaced.
    spline.segment(0)->update();
    spline.blendAllRolls();
    const BezrSegment& segment = *spline.segment(0);
    int checked = 0;
    for (int i = 0; i + 1 < segment.getNodeCount(); ++i) {
        const SplineNode& from = segment.getNode(i);
        const SplineNode& to = segment.getNode(i + 1);
        for (const float f : {0.0f, 0.3f, 0.77f}) {
            const float distance = from.distance + f * (to.distance - from.distance);
            Matrix4 frame;
            float slope = 0.0f;
            float fraction = 0.0f;
            segment.getFrameAtDistance(distance, frame, slope, fraction);
            // The sum above is rounded to float, so the share is worked out again from the
            // distance actually passed in rather than taken as f. Nodes within a millimetre of
            // each other take the middle, which avoids dividing by almost nothing.
            const float g = to.distance - from.distance > 0.001f
                                ? std::clamp((distance - from.distance) / (to.distance - from.distance), 0.0f, 1.0f)
                                : 0.5f;
            Matrix4 expected = from.frame;
            // The position is taken from the answer, so that this test compares the rotation
            // alone.
            expected[12] = frame[12];
            expected[13] = frame[13];
            expected[14] = frame[14];
            // Yaw and pitch are stored on the later node as the turn from the frame before it. The
            // order matters, as rotations do not commute: banking first would tilt the axes that
            // yaw and pitch turn about.
            expected.rotateY(g * to.yaw);
            expected.rotateX(g * to.pitch);
            expected.rotateZ(from.roll + g * (to.roll - from.roll));
            for (int k = 0; k < 16; ++k) {
                ASSERT_NEAR(frame[k], expected[k], 1e-6f) << "node " << i << " at " << f << " element " << k;
            }
            ++checked;
        }
    }
    // The ends lie some 20 m apart, which brings the segment to its 256 nodes and the loops to 255
    // * 3 = 765 checks.
    EXPECT_GT(checked, 500);
}

TEST(BezrSegment, DistancesOutsideTheSegmentGiveTheEndFrames) {
    SplineFixture spline;
    makeCurve(spline);
    spline.vertex(1)->setRoll(-0.4);
    spline.blendAllRolls();
    const BezrSegment& segment = *spline.segment(0);
    struct Case {
        float distance;
        const SplineNode* node;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances past either end are held to that end, infinities included. NaN has no side to fall
    // on and counts as the start.
    const Case cases[] = {
        {segment.length + 5.0f, &segment.nodes.back()}, {inf, &segment.nodes.back()},
        {-3.0f, &segment.nodes.front()}, {-inf, &segment.nodes.front()},
        {std::numeric_limits<float>::quiet_NaN(), &segment.nodes.front()},
    };
    for (const auto& c : cases) {
        Matrix4 frame;
        float slope = 0.0f;
        float fraction = 0.0f;
        segment.getFrameAtDistance(c.distance, frame, slope, fraction);
        expectFramesNear(frame, rolledFrame(*c.node), 2e-5f, "end");
        EXPECT_NEAR(slope, c.node->slope, 1e-6f) << c.distance;
    }
}

TEST(BezrSegment, ZeroLengthSegmentTakesTheMidpointOfItsNodes) {
    SplineFixture spline;
    const Vector3 p(5.0f, 20.0f, 5.0f);
    spline.add(p, p, p);
    spline.add(p, p, p);
    const BezrSegment& segment = *spline.segment(0);
    EXPECT_EQ(segment.getNodeCount(), 2);
    EXPECT_EQ(segment.length, 0.0f);
    // Zero in place of 1 / 0, so that distance times inverseLength gives a fraction of 0 and not
    // infinity or NaN.
    EXPECT_EQ(segment.inverseLength, 0.0f);
    // Without a direction the frame keeps its heading rather than turning round.
    EXPECT_EQ(segment.nodes.back().yaw, 0.0f);
    EXPECT_EQ(segment.nodes.back().pitch, 0.0f);
    // Elements 0 to 11 hold the three axes, so both nodes must have the same orientation.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(segment.nodes.back().frame[i], segment.nodes.front().frame[i]) << i;
    }
    for (float distance : {0.0f, 1.0f, -1.0f}) {
        Matrix4 frame;
        float slope = 1.0f;
        // Starts at 1 so that the 0 expected below must have been written by the call.
        float fraction = 1.0f;
        segment.getFrameAtDistance(distance, frame, slope, fraction);
        EXPECT_EQ(fraction, 0.0f);
        EXPECT_EQ(Vector3(frame[12], frame[13], frame[14]), p);
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(frame[i])) << i;
        }
    }
}

TEST(BezrSegment, UnlinkedSegmentHasNoNodesAndAnswersTheIdentity) {
    BezrSegment segment;
    segment.update();
    EXPECT_EQ(segment.getNodeCount(), 0);
    EXPECT_EQ(segment.length, 0.0f);
    Matrix4 frame;
    // Spoils the frame first; a call that returned early without writing to it would fail the
    // comparison with the identity.
    frame[0] = 5.0f;
    float slope = 1.0f;
    float fraction = 1.0f;
    segment.getFrameAtDistance(1.0f, frame, slope, fraction);
    EXPECT_EQ(frame, Matrix4());
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(fraction, 0.0f);
}

struct EndRollCase {
    double startRoll;
    double endRoll;
    double expected;  // roll added over the segment
};

TEST(BezrSegment, AbsoluteEndRollIsReachedByTheShortestTurn) {
    const double twoPi = 6.283185307179586;
    // Going from 3 to -3 is a difference of -6, which a full turn brings to +0.283. A difference
    // of 4.5 is kept although it exceeds half a turn, while 5 becomes -1.283, so the wrap sets in
    // somewhere between the two.
    const EndRollCase cases[] = {
        {0.0, 1.0, 1.0}, {0.5, -0.5, -1.0}, {3.0, -3.0, -6.0 + twoPi}, {-3.0, 3.0, 6.0 - twoPi},
        {0.0, 4.5, 4.5}, {0.0, 5.0, 5.0 - twoPi}, {0.0, -5.0, -5.0 + twoPi},
    };
    for (const auto& c : cases) {
        SplineFixture spline;
        makeStraight(spline, 5.0f, c.startRoll, c.endRoll);
        spline.blendAllRolls();
        const BezrSegment& segment = *spline.segment(0);
        EXPECT_NEAR(segment.endRoll, c.expected, 1e-6) << c.startRoll << " to " << c.endRoll;
        Matrix4 frame;
        float slope = 0.0f;
        float fraction = 0.0f;
        segment.getFrameAtDistance(segment.length, frame, slope, fraction);
        // Measured as an angle, because the bank may come out a full turn away from the vertex's
        // roll: 5 and 5 - 2 pi are the same attitude.
        EXPECT_LT(angleDistance(bankOf(frame), c.endRoll), 1e-5) << c.startRoll << " to " << c.endRoll;
    }
}

TEST(BezrSegment, RollStartsAndEndsFlatWithoutContinuousRoll) {
    SplineFixture spline;
    makeStraight(spline, 5.0f);
    // Handles of 5/3 match those makeStraight gives a 5 m segment, so this one is evenly sampled
    // too. With rolls of 0, 0.5 and 1 at the vertices each segment adds 0.5.
    spline.addAlong(Vector3(0.0f, 10.0f, -10.0f), kForward, 5.0f / 3.0f, 1.0);
    spline.vertex(1)->setRoll(0.5);
    spline.blendAllRolls();
    for (int s = 0; s < 2; ++s) {
        const BezrSegment& segment = *spline.segment(s);
        const int n = segment.getNodeCount();
        const double step = 1.0 / (n - 1);
        // With about 100 nodes and g = 0.5 the first step should be near 0.5 * 3 / 99^2 = 0.00015.
        // A linear roll would give 0.005 there, well outside the tolerance.
        const double g = segment.endRoll;
        EXPECT_NEAR(segment.nodes.front().roll, 0.0, 1e-7);
        EXPECT_NEAR(segment.nodes.back().roll, g, 1e-6);
        // Zero rate at both ends: the first and last steps are of second order in the spacing.
        EXPECT_NEAR(segment.getNode(1).roll, g * 3.0 * step * step, 1e-4);
        EXPECT_NEAR(g - segment.getNode(n - 2).roll, g * 3.0 * step * step, 1e-4);
    }
}

TEST(BezrSegment, ContinuousRollRunsAtAnEvenRateThroughTheVertices) {
    // Three equal straight segments each adding 0.6: with continuous vertices between them the
    // roll of the middle one grows linearly and its rate matches its neighbours' at the joins.
    SplineFixture spline;
    for (int i = 0; i < 4; ++i) {
        spline.addAlong(Vector3(0.0f, 10.0f, -6.0f * i), kForward, 2.0f, 0.6 * i);
    }
    spline.vertex(1)->setContinuousRoll(true);
    spline.vertex(2)->setContinuousRoll(true);
    for (int s = 0; s < 3; ++s) {
        spline.segment(s)->update();
    }
    spline.blendAllRolls();
    const BezrSegment& middle = *spline.segment(1);
    ASSERT_NEAR(middle.endRoll, 0.6, 1e-6);
    const int n = middle.getNodeCount();
    for (int j = 0; j < n; ++j) {
        EXPECT_NEAR(middle.getNode(j).roll, 0.6 * j / (n - 1), 2e-6) << j;
    }
    const BezrSegment& first = *spline.segment(0);
    // The roll of one step times the number of steps is the rate per whole segment. The segments
    // are equally long, so the middle one's n serves for both.
    const double rateIn = (first.nodes.back().roll - first.getNode(n - 2).roll) * (n - 1);
    const double rateOut = (middle.getNode(1).roll - middle.getNode(0).roll) * (n - 1);
    EXPECT_NEAR(rateOut, 0.6, 1e-3);
    // Looser than the line before: the first segment starts flat, so its roll still curves at the
    // end and a single step gives the rate there only roughly.
    EXPECT_NEAR(rateIn, rateOut, 0.01);

    // The same vertices without the flag start and end the middle roll flat.
    spline.vertex(1)->setContinuousRoll(false);
    spline.vertex(2)->setContinuousRoll(false);
    spline.blendAllRolls();
    // An even rate would add about 0.6 / 119 = 0.005 in the first step; a flat start stays below a
    // tenth of that.
    EXPECT_LT(middle.getNode(1).roll, 0.6 / (n - 1) * 0.1);
}

TEST(BezrSegment, BlendingZeroLengthNeighboursKeepsRollsFinite) {
    SplineFixture spline;
    const Vector3 p(0.0f, 10.0f, 0.0f);
    spline.add(p, p, p);
    spline.add(p, p, p, 0.5);
    spline.vertex(0)->setContinuousRoll(true);
    spline.vertex(1)->setContinuousRoll(true);
    // Calls the blend directly on a segment whose points coincide. Its length is 0, and dividing
    // by that would leave NaN or infinity in the node rolls.
    spline.segment(0)->blendRoll(true, 0.0, 1.0, true, 0.0, 1.0);
    for (const SplineNode& node : spline.segment(0)->nodes) {
        EXPECT_TRUE(std::isfinite(node.roll));
    }
}

namespace {

// Counts its re-samplings, to see how far a change cascades.
class CountingSegment : public BezrSegment {
public:
    void update() override {
        // Counted before the sampling, since the base update may pass the change on to further
        // segments and, in a ring, come back to this one.
        ++updates;
        BezrSegment::update();
    }
    int updates = 0;
};

} // namespace

TEST(BezrSegment, RelativeRollContinuesThePreviousFrameAndCascadesToTheNextAnchor) {
    SplineFixture spline;
    // Segment i joins vertex i to vertex i + 1 and is handed over with the latter. The test keeps
    // these pointers to read the counts and does not delete them.
    CountingSegment* segments[4] = {new CountingSegment, new CountingSegment, new CountingSegment,
                                    new CountingSegment};
    spline.add(Vector3(0, 10, 3), Vector3(0, 10, 0), Vector3(0, 10, -3), 0.2);
    spline.add(Vector3(2, 12, -7), Vector3(4, 13, -10), Vector3(6, 14, -13), 0.5, segments[0]);
    spline.add(Vector3(9, 14, -18), Vector3(10, 14, -22), Vector3(11, 14, -26), 0.3, segments[1]);
    spline.add(Vector3(12, 12, -30), Vector3(12, 10, -34), Vector3(12, 8, -38), 0.0, segments[2]);
    spline.add(Vector3(12, 8, -42), Vector3(12, 8, -46), Vector3(12, 8, -50), 0.0, segments[3]);
    spline.vertex(1)->setRelativeRoll(true);
    spline.vertex(2)->setRelativeRoll(true);
    // Updated from the start onwards, because a segment that begins at a relative vertex takes its
    // first frame from the last node of the one before.
    for (CountingSegment* segment : segments) {
        segment->update();
    }

    for (int s : {1, 2}) {
        const BezrSegment& before = *spline.segment(s - 1);
        // The vertex's roll is added to the unbanked end frame of the previous segment. That
        // segment's endRoll is the same value, so its banked end and the next start coincide and
        // the join shows no jump.
        Matrix4 expected = before.nodes.back().frame;
        expected.rotateZ(static_cast<float>(spline.vertex(s)->getRoll()));
        expectFramesNear(spline.segment(s)->nodes.front().frame, expected, 1e-5f, "start frame");
        EXPECT_DOUBLE_EQ(before.endRoll, spline.vertex(s)->getRoll());
    }
    // Vertex 3 has no flag: its segment starts from the vertex's own frame.
    Matrix4 own;
    spline.vertex(3)->getFrame(own);
    expectFramesNear(spline.segment(3)->nodes.front().frame, own, 0.0f, "anchored frame");

    for (CountingSegment* segment : segments) {
        segment->updates = 0;
    }
    // Moving vertex 0 re-samples segment 0, whose new end frame changes the start of segment 1 and
    // through it segment 2. Vertex 3 has a frame of its own, so segment 3 is left alone, and none
    // of the others may be sampled twice.
    ASSERT_TRUE(spline.vertex(0)->setPosition(Vector3(0.0f, 11.0f, 1.0f)));
    EXPECT_EQ(segments[0]->updates, 1);
    EXPECT_EQ(segments[1]->updates, 1);
    EXPECT_EQ(segments[2]->updates, 1);
    EXPECT_EQ(segments[3]->updates, 0);
    Matrix4 expected = segments[0]->nodes.back().frame;
    expected.rotateZ(0.5f);
    expectFramesNear(segments[1]->nodes.front().frame, expected, 1e-5f, "after the move");
}

TEST(BezrSegment, RelativeRollOnTheAnchorVertexCountsAsAbsolute) {
    SplineFixture spline;
    makeStraight(spline, 4.0f, 0.3, 0.0);
    spline.vertex(0)->setRelativeRoll(true);  // isFirst is set: the flag does not count
    spline.segment(0)->update();
    Matrix4 own;
    spline.vertex(0)->getFrame(own);
    expectFramesNear(spline.segment(0)->nodes.front().frame, own, 0.0f, "anchor");
}

TEST(BezrSegment, RelativeRollRingWithoutAnchorStopsCascading) {
    SplineFixture spline;
    spline.addAlong(Vector3(0, 10, 0), Vector3(1, 0, 0), 3.0f, 0.1);
    spline.addAlong(Vector3(20, 10, -20), Vector3(0, 0, -1), 3.0f, 0.1);
    spline.addAlong(Vector3(0, 10, -40), Vector3(-1, 0, 0), 3.0f, 0.1);
    spline.ring.insert(new CountingSegment, spline.ring.getCount());
    // Closing the ring links the segment just inserted from vertex 2 back to vertex 0.
    spline.ring.closeRing();
    // With the first mark cleared and each vertex relative, no segment has a start frame
    // independent of its predecessor, so nothing in the data ends the cascade.
    for (int v = 0; v < 3; ++v) {
        spline.vertex(v)->setFirst(false);
        spline.vertex(v)->setRelativeRoll(true);
    }
    auto* closing = static_cast<CountingSegment*>(spline.segment(2));
    closing->updates = 0;
    spline.vertex(1)->setRoll(0.2);  // would recurse round the ring forever without the guard
    EXPECT_GE(closing->updates, 1);
    // Vertex 1 touches segments 0 and 1, so the change can reach the closing segment along more
    // than one path; a second pass is allowed, a third is not.
    EXPECT_LE(closing->updates, 2);
    // Cutting the cascade short must still leave each segment sampled.
    for (int s = 0; s < 3; ++s) {
        EXPECT_GE(spline.segment(s)->getNodeCount(), 2);
    }
}
