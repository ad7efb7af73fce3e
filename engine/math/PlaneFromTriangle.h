#pragma once
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// The plane through three points: unit normal of (p1 - p0) x (p2 - p0) (counter-clockwise points
// face the viewer) and distance -(p0 . normal). A degenerate triangle (squared normal length
// not above the smallest normal float) takes the fallback normal, (1, 0, 0) by default, so the
// plane is always usable for distance tests.
void planeFromTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, Plane& out);
void planeFromTriangleOr(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& fallbackNormal,
                         Plane& out);

} // namespace vx3d
