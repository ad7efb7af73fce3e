#pragma once
#include <cstdint>

#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

enum class Side { kLeft, kRight };

// Samples the track, places the rail and outer points, samples the vertices and fills the
// occupancy grid, in this order.
void prepareTrackSamples(SupportBuild& build);

// The point the track heads for after track sample i: the next sample; past the last one the
// sample after the start on a circuit, else the straight continuation.
Vector3 nextPointOfSample(const TrackData& data, int32_t i);
// The point the track heads for from vertex v (at position): the sample after the first of its
// segment.
Vector3 nextPointOfVertex(const TrackData& data, int32_t vertex, const Vector3& position);

// The unit horizontal perpendicular of a - b for the angles -pi/2 (left) and pi/2 (right).
Vector3 horizontalPerpendicular(const Vector3& a, const Vector3& b, float angle);
// The point of one side at half-width w beside centre c heading towards next: the roll moves
// it inwards and lifts the right side (lowers the left) for a positive roll.
Vector3 sidePoint(const Vector3& centre, const Vector3& next, float roll, float halfWidth, Side side);
// Both rail points of a sample at the given half-width.
void railPoints(TrackSample& sample, const Vector3& next, float halfWidth);
Vector3 outerPoint(const TrackSample& sample, const Vector3& next, float width, Side side);

// Width table index of one side from its raw index (14 -/+ roll / bank step), clamped and
// widened; steep is set when the raw index lies below 4.
int32_t sideWidthIndex(float rawIndex, bool* steep);
float widthOfIndex(int32_t index);
float rawWidthIndex(float roll, Side side);

} // namespace woodsupports
