/*
 * Checks the spline that holds vertices and segments alternately: its indexing, its distances
 * along the track, its frames, the roll at the closing point, swapping and clearing, and the
 * search for a sampling step. Each test fills a spline from a list of positions, either open or
 * closed into a circuit, without a document. Distances run on from one segment to the next, and
 * the lookups by distance are checked against those stored bounds. Where two ways lead to the same
 * place, the tests compare their results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Matrix4.h"
#include "model/document/TrackSpline.h"
#include "model/tests/support/StandaloneSpline.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Three straight segments of 10 m along -z at height 1.
void fillStraight(TrackSpline& spline) {
    fillStandaloneSpline(spline, {{0, 1, 0}, {0, 1, -10}, {0, 1, -20}, {0, 1, -30}}, false);
}

} // namespace

TEST(TrackSpline, CountsAndCheckedAccessFollowTheAlternatingRing) {
    TrackSpline spline;
    fillStraight(spline);
    // Four vertices and the three segments between them share one list: vertex i is entry 2i and
    // segment i is entry 2i + 1.
    ASSERT_EQ(spline.getCount(), 7);
    EXPECT_EQ(spline.getVertexCount(), 4);
    EXPECT_EQ(spline.getSegmentCount(), 3);
    struct Case { int index; bool vertex; bool segment; };
    // An open track has one vertex more than it has segments, so index 3 is a valid vertex but no
    // segment. Indices outside the range must give null from the checked getters.
    const Case cases[] = {{-1, false, false}, {0, true, true}, {2, true, true}, {3, true, false}, {4, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(spline.getVertexChecked(c.index) != nullptr, c.vertex) << c.index;
        EXPECT_EQ(spline.getSegmentChecked(c.index) != nullptr, c.segment) << c.index;
        if (c.vertex) {
            EXPECT_EQ(spline.getVertexChecked(c.index), spline.get(2 * c.index)) << c.index;
        }
        if (c.segment) {
            EXPECT_EQ(spline.getSegmentChecked(c.index), spline.get(2 * c.index + 1)) << c.index;
        }
    }
}

TEST(TrackSpline, DistancesAddUpSegmentBySegmentAndTheFrameQueryFollowsThem) {
    TrackSpline spline;
    fillStraight(spline);
    float sum = 0.0f;
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        // Compared exactly, which works because the sum here is formed by the same float additions
        // in the same order.
        EXPECT_EQ(segment->startDistance, sum) << i;
        sum += segment->length;
        EXPECT_EQ(segment->endDistance, sum) << i;
        EXPECT_NEAR(segment->length, 10.0f, 0.05f) << i;
    }
    EXPECT_EQ(spline.getTrackLength(), sum);

    const float end0 = spline.getSegment(0)->endDistance;
    struct Case { const char* name; double distance; int segment; };
    // A distance equal to a segment's end still belongs to that segment, and the next float above
    // it to the following one. Distances off the track clamp to the first or last segment, and NaN
    // ends up in the last.
    const Case cases[] = {
        {"before the start", -5.0, 0}, {"the start", 0.0, 0}, {"a segment's end", end0, 0},
        {"just past that end", std::nextafter(end0, 100.0f), 1}, {"the middle", 15.0, 1},
        {"beyond the end", 1000.0, 2}, {"not a number", std::numeric_limits<double>::quiet_NaN(), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spline.getSegmentAtDistance(c.distance), spline.getSegment(c.segment)) << c.name;
    }
    for (const float distance : {0.0f, 5.0f, 12.5f, 29.0f}) {
        Matrix4 frame;
        Vector3 position;
        ASSERT_TRUE(spline.getFrameAtDistance(distance, &frame, &position)) << distance;
        EXPECT_NEAR(position.z, -distance, 0.05f) << distance;
        EXPECT_NEAR(position.y, 1.0f, 1e-3f) << distance;
        // Elements 12 to 14 of the frame hold the translation, so the separately returned position
        // must agree with them.
        EXPECT_EQ(position.x, frame[12]) << distance;
        // The near-segment search from any hint finds the same place.
        for (int32_t hint : {0, 2, -7, 99}) {
            Matrix4 near;
            float slope = 0.0f;
            float fraction = 0.0f;
            spline.getFrameNearSegment(distance, near, slope, hint, fraction);
            EXPECT_EQ(spline.getSegment(hint), spline.getSegmentAtDistance(distance)) << distance << " from " << hint;
            EXPECT_NEAR(near[14], frame[14], 1e-4f) << distance << " from " << hint;
        }
    }
}

TEST(TrackSpline, AnEmptySplineAnswersNothingAndLeavesTheOutputs) {
    TrackSpline spline;
    Matrix4 frame;
    // Marker values that the failing query has to leave alone.
    frame[12] = 42.0f;
    Vector3 position(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(spline.getFrameAtDistance(1.0f, &frame, &position));
    EXPECT_EQ(frame[12], 42.0f);
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_EQ(spline.getSegmentAtDistance(1.0), nullptr);
    EXPECT_EQ(spline.getTrackLength(), 0.0f);
    EXPECT_EQ(spline.measureDeviation(0.0, 10.0, 1.0), 0.0);
}

TEST(TrackSpline, TheRollBlendsThroughVertexZeroOnlyOnACircuit) {
    // A square circuit whose vertex 0 is banked: on the circuit the closing segment leans into
    // it, on the open track nothing comes before vertex 0.
    const std::vector<Vector3> square = {{0, 1, 0}, {20, 1, 0}, {20, 1, -20}, {0, 1, -20}};
    for (const bool closed : {true, false}) {
        TrackSpline spline;
        fillStandaloneSpline(spline, square, closed);
        spline.getVertex(0)->setRoll(0.5);
        // Runs after the vertex's roll has changed and before a frame is read, so that the
        // segments' roll takes the new value into account.
        spline.recomputeRoll();
        // On the circuit this is segment 3, which leads back to vertex 0. On the open track it is
        // segment 2, which ends at vertex 3.
        const TrackSegment* last = spline.getSegment(spline.getSegmentCount() - 1);
        Matrix4 end;
        float slope = 0.0f;
        float fraction = 0.0f;
        // The distance counts from the segment's own start here, so its length asks for the far
        // end.
        last->getFrameAtDistance(last->length, end, slope, fraction);
        // Turns a direction, so the translation stays out: on level track at height 1 the result
        // has y = 1, where a transformed point would have 2. A full roll of 0.5 rad would bring y
        // down to about cos 0.5 = 0.88, hence the limit of 0.95 below.
        const Vector3 up = end.transformVector(Vector3(0.0f, 1.0f, 0.0f));
        if (closed) {
            EXPECT_LT(up.y, 0.95f) << "the closing segment ends level although vertex 0 is banked";
        } else {
            EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        }
    }
}

TEST(TrackSpline, ClearAndSwapTakeTheClosedStateAndTheShuttleModeAlong) {
    TrackSpline circuit;
    fillStandaloneSpline(circuit, {{0, 1, 0}, {20, 1, 0}, {20, 1, -20}, {0, 1, -20}}, true);
    TrackSpline shuttle;
    fillStraight(shuttle);
    shuttle.setShuttleMode(1);
    // Kept to show that the swap hands over the segment objects themselves: the same pointer must
    // turn up in the other spline.
    const TrackSegment* circuitSegment = circuit.getSegment(0);

    circuit.swap(shuttle);
    EXPECT_FALSE(circuit.isClosed());
    EXPECT_EQ(circuit.getShuttleMode(), 1);
    EXPECT_EQ(circuit.getSegmentCount(), 3);
    EXPECT_TRUE(shuttle.isClosed());
    EXPECT_EQ(shuttle.getShuttleMode(), 0);
    EXPECT_EQ(shuttle.getSegment(0), circuitSegment);

    // After the swap this spline holds the shuttle's contents with mode 1, so the zero below shows
    // that clearing resets the mode as well.
    circuit.clear();
    EXPECT_EQ(circuit.getCount(), 0);
    EXPECT_EQ(circuit.getShuttleMode(), 0);
}

TEST(TrackSpline, TheStepSearchKeepsTheTurnBetweenSamplesBelowTheLimit) {
    // A circle of radius 20 m in eight vertices.
    std::vector<Vector3> circle;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 4.0f;
        circle.emplace_back(20.0f * std::cos(angle), 1.0f, -20.0f * std::sin(angle));
    }
    TrackSpline spline;
    fillStandaloneSpline(spline, circle, true);
    const double length = spline.getTrackLength();
    // Sampling every 5 m must show a larger turn between neighbouring samples than sampling every
    // 0.5 m, which is what the search relies on.
    EXPECT_GT(spline.measureDeviation(0.0, length, 5.0), spline.measureDeviation(0.0, length, 0.5));
    const double limit = 0.1;
    // The search starts from a step of 0.2 and may not return less. The result must stay below the
    // limit, while twice that step must reach it, so an overly cautious step fails as well.
    const double step = spline.findStepForDeviation(0.0, length, 0.2, limit);
    EXPECT_GE(step, 0.2);
    EXPECT_LT(spline.measureDeviation(0.0, length, step), limit);
    EXPECT_GE(spline.measureDeviation(0.0, length, step * 2.0), limit) << "a much longer step would have done";
}
