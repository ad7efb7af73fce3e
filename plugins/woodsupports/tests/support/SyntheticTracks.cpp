/*
 * Builds tracks of known shape for the tests and loads them into a fake host. The shapes come down
 * to three builders: one joins points with straight segments, one samples a function of t, and one
 * lays a smooth track through given points. Each gives a vertex its position and two handles in
 * absolute coordinates and adds plain segments, one fewer than the vertices on an open track and
 * as many on a closed one. Station and tunnel variants then change single segments of a finished
 * track.
 */
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

#include <cmath>
#include <numbers>

#include "plugins/woodsupports/tests/support/FakeHost.h"

namespace woodsupports::testing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void put(float (&words)[3], const Vector3& v) {
    words[0] = v.x;
    words[1] = v.y;
    words[2] = v.z;
}

std::vector<SegmentRecord> plainSegments(size_t count) {
    return std::vector<SegmentRecord>(count, SegmentRecord{0, VX_SECTION_TRACK, 0});
}

} // namespace

// Copies the records, so one track can be loaded into several hosts. The coaster information is
// reset first, which keeps values of an earlier track from staying behind.
void SyntheticTrack::loadInto(FakeHost& host) const {
    host.vertices = vertices;
    host.segments = segments;
    host.coaster = CoasterInfo{};
    host.coaster.closedCircuit = closed ? 1 : 0;
    host.coaster.wooden = 1;
    host.coaster.carsPerTrain = 6;
    host.coaster.trainCount = 1;
}

VertexRecord vertexAt(const Vector3& position, const Vector3& towardsPrevious, const Vector3& towardsNext, float roll) {
    VertexRecord vertex{};
    put(vertex.position, position);
    put(vertex.controlPoint1, towardsPrevious);
    put(vertex.controlPoint2, towardsNext);
    vertex.roll = roll;
    return vertex;
}

SyntheticTrack polyline(const std::vector<Vector3>& points, const std::vector<float>& rolls) {
    SyntheticTrack track;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The end vertices have no neighbour on one side, so that handle falls on the vertex
        // itself. From x 0 to x 9 the handles lie at 3 and 6. Rolls missing from a shorter list
        // count as 0.
        const Vector3 before = i > 0 ? lerp(points[i], points[i - 1], 1.0f / 3.0f) : points[i];
        const Vector3 after = i + 1 < n ? lerp(points[i], points[i + 1], 1.0f / 3.0f) : points[i];
        track.vertices.push_back(vertexAt(points[i], before, after, i < rolls.size() ? rolls[i] : 0.0f));
    }
    track.segments = plainSegments(n > 0 ? n - 1 : 0);
    return track;
}

SyntheticTrack straight(float length, float height, float heading, int32_t segments) {
    std::vector<Vector3> points;
    const Vector3 direction{std::cos(heading), 0.0f, std::sin(heading)};
    for (int32_t i = 0; i <= segments; ++i) {
        // Needs at least 1 segment because of the division. A length of 30 in 3 segments puts
        // vertices at 0, 10, 20 and 30.
        points.push_back(Vector3{0.0f, height, 0.0f} + direction * (length * float(i) / float(segments)));
    }
    return polyline(points);
}

SyntheticTrack curve(const std::function<Vector3(float)>& f, int32_t count, bool closed,
                     const std::function<float(float)>& roll) {
    SyntheticTrack track;
    track.closed = closed;
    // A closed track leaves out t = 1, which is its first vertex again: 4 closed vertices lie at
    // 0, 0.25, 0.5 and 0.75. An open one includes both ends, so 5 vertices have the same spacing,
    // and count must be at least 2.
    const float dt = 1.0f / float(closed ? count : count - 1);
    for (int32_t i = 0; i < count; ++i) {
        const float t = float(i) * dt;
        const float e = dt * 0.01f;
        // Central difference over a hundredth of a step to either side. f is therefore also called
        // slightly below 0 and, on an open track, slightly above 1, and has to continue smoothly
        // there.
        const Vector3 derivative = (f(t + e) - f(t - e)) * (1.0f / (2.0f * e));
        const Vector3 p = f(t);
        // A cubic Bezier leaves its end at three times the handle's offset, so a third of the
        // derivative over one step makes the segment follow f in direction and speed.
        track.vertices.push_back(
            vertexAt(p, p - derivative * (dt / 3.0f), p + derivative * (dt / 3.0f), roll ? roll(t) : 0.0f));
    }
    track.segments = plainSegments(size_t(closed ? count : count - 1));
    return track;
}

SyntheticTrack circuit(float radius, float height, int32_t count) {
    return curve(
        [=](float t) {
            return Vector3{radius * std::cos(2 * kPi * t), height, radius * std::sin(2 * kPi * t)};
        },
        count, true);
}

SyntheticTrack bankedHelix(float radius, float climbPerTurn, float turns, float roll, int32_t count) {
    return curve(
        [=](float t) {
            const float angle = 2 * kPi * turns * t;
            // Starts 5 up and spreads the whole climb evenly over t: a climb of 4 per turn over 2
            // turns ends at 13.
            return Vector3{radius * std::cos(angle), 5.0f + climbPerTurn * turns * t, radius * std::sin(angle)};
        },
        count, false, [=](float) { return roll; });
}

SyntheticTrack figureEight(float size, float height, int32_t count) {
    return curve(
        [=](float t) {
            const float a = 2 * kPi * t;
            // x and z are both 0 at a = 0 and a = pi, where the cosine puts the heights at 3 above
            // and 3 below the given one.
            return Vector3{size * std::sin(a), height + 3.0f * std::cos(a), size * std::sin(a) * std::cos(a)};
        },
        count, true);
}

SyntheticTrack verticalClimb(float height) {
    // The handles lie on the chords, so the corners stay sharp and x is exactly 5 all along the
    // climb.
    return polyline({{0.0f, height, 0.0f}, {5.0f, height, 0.0f}, {5.0f, height + 10.0f, 0.0f},
                     {10.0f, height + 10.0f, 0.0f}});
}

SyntheticTrack withStation(float length, float height, int32_t segments, int32_t firstStation, int32_t stationCount) {
    SyntheticTrack track = straight(length, height, 0.0f, segments);
    // The range is not checked against the track: first 2 and count 3 change segments 2 to 4 and
    // need at least 5 segments.
    for (int32_t i = firstStation; i < firstStation + stationCount; ++i) {
        track.segments[size_t(i)].sectionKind = VX_SECTION_STATION;
    }
    return track;
}

SyntheticTrack withTunnel(float length, float height, int32_t segments, int32_t firstTunnel, int32_t tunnelCount) {
    SyntheticTrack track = straight(length, height, 0.0f, segments);
    for (int32_t i = firstTunnel; i < firstTunnel + tunnelCount; ++i) {
        track.segments[size_t(i)].flags |= 1u;
    }
    return track;
}

SyntheticTrack through(const std::vector<Vector3>& points) {
    SyntheticTrack track;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3& before = points[i > 0 ? i - 1 : i];
        const Vector3& after = points[i + 1 < n ? i + 1 : i];
        // At an end the vertex stands in for its missing neighbour, which shortens the tangent.
        // For x 0, 12 and 24 the middle handles lie at 8 and 16, while the first vertex has a
        // tangent of 2.
        const Vector3 tangent = (after - before) * (1.0f / 6.0f);
        track.vertices.push_back(vertexAt(points[i], points[i] - tangent, points[i] + tangent));
    }
    track.segments = plainSegments(n > 0 ? n - 1 : 0);
    return track;
}

SyntheticTrack hairpinDescent() {
    // The five points from z -6 to z 6 lie on the half circle, 45 degrees apart, and drop 0.5 each
    // from 21 to 19; d, about 4.24, is both coordinates of the diagonal ones.
    const float d = 6.0f * std::sqrt(0.5f);
    return through({{-40.0f, 24.0f, -6.0f},
                    {-20.0f, 23.0f, -6.0f},
                    {0.0f, 21.0f, -6.0f},
                    {d, 20.5f, -d},
                    {6.0f, 20.0f, 0.0f},
                    {d, 19.5f, d},
                    {0.0f, 19.0f, 6.0f},
                    {-20.0f, 16.0f, 6.0f},
                    {-40.0f, 13.0f, 6.0f},
                    {-55.0f, 11.0f, 12.0f},
                    {-65.0f, 9.0f, 0.0f},
                    {-55.0f, 6.0f, -12.0f},
                    {-40.0f, 4.0f, 0.0f},
                    {-20.0f, 3.5f, 0.0f},
                    {0.0f, 3.5f, 0.0f},
                    {20.0f, 3.5f, 0.0f},
                    {40.0f, 3.5f, 0.0f}});
}

SyntheticTrack parkCircuit(float scale) {
    constexpr int32_t kSegments = 1000;
    constexpr int32_t kStationEvery = 50;
    SyntheticTrack track = curve(
        [=](float t) {
            // All the frequencies are whole numbers, so position and roll meet again at t = 1 and
            // the circuit closes without a step. The x terms peak together at 470 + 30 = 500 and
            // the z terms at 300 + 25 = 325, before scaling.
            const float a = 2 * kPi * t;
            return Vector3{scale * (470.0f * std::cos(a) + 30.0f * std::cos(7 * a)), 32.5f + 27.5f * std::sin(6 * a),
                           scale * (300.0f * std::sin(a) + 25.0f * std::sin(5 * a))};
        },
        kSegments, true, [](float t) { return (50.0f * kPi / 180.0f) * std::sin(2 * kPi * 8 * t); });
    for (size_t i = 0; i < track.segments.size(); i += kStationEvery) {
        track.segments[i].sectionKind = VX_SECTION_STATION;
    }
    return track;
}

} // namespace woodsupports::testing
