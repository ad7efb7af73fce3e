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
// An open track through the points with smooth handles (each a sixth of the way between its
// neighbours).
SyntheticTrack through(const std::vector<Vector3>& points);
// A descent from 24 m through a hairpin of radius 6 m around the origin, then round and back
// along the x axis 3.5 m up, under the hairpin's inside, its apex and the ground outside it,
// where the wide supports of the hairpin stand.
SyntheticTrack hairpinDescent();
// A closed circuit of 1000 segments 1.0 x 0.65 km across (times scale; the heights stay), 5 to
// 60 m up, banked up to 50 degrees either way, a station every 50 segments.
SyntheticTrack parkCircuit(float scale);

} // namespace woodsupports::testing
