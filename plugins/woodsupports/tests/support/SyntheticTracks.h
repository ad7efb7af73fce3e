#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/Vector3.h"

namespace woodsupports::testing {

class FakeHost;

// A track as the host serves it: vertex and segment records and whether it closes.
struct SyntheticTrack {
    std::vector<VertexRecord> vertices;
    std::vector<SegmentRecord> segments;
    bool closed = false;

    // Puts the track into the fake host (records, coaster information).
    void loadInto(FakeHost& host) const;
};

VertexRecord vertexAt(const Vector3& position, const Vector3& towardsPrevious, const Vector3& towardsNext,
                      float roll = 0.0f);

// Straight open track through the points, one segment between each pair, handles at thirds.
SyntheticTrack polyline(const std::vector<Vector3>& points, const std::vector<float>& rolls = {});
// A straight of the given length along the heading (radians from +x towards +z).
SyntheticTrack straight(float length, float height, float heading = 0.0f, int32_t segments = 1);
// A closed track along a smooth curve f(t), t in [0, 1), through count vertices.
SyntheticTrack curve(const std::function<Vector3(float)>& f, int32_t count, bool closed,
                     const std::function<float(float)>& roll = {});
SyntheticTrack circuit(float radius, float height, int32_t count);
SyntheticTrack bankedHelix(float radius, float climbPerTurn, float turns, float roll, int32_t count);
// Two loops whose paths cross at the origin, 6 m apart in height.
SyntheticTrack figureEight(float size, float height, int32_t count);
// Level, 10 m straight up, level again.
SyntheticTrack verticalClimb(float height);
// A straight whose middle segments are a station (section kind 1).
SyntheticTrack withStation(float length, float height, int32_t segments, int32_t firstStation, int32_t stationCount);
// A straight whose middle segments carry the tunnel flag.
SyntheticTrack withTunnel(float length, float height, int32_t segments, int32_t firstTunnel, int32_t tunnelCount);

} // namespace woodsupports::testing
