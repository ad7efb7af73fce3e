#pragma once
#include "engine/math/BoundingSphere.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// True when the origin lies in or on the sphere, or when the ray (direction taken as unit
// length) points towards the centre and passes within the radius; a grazing ray counts.
bool sphereIntersectsRay(const BoundingSphere& sphere, const Vector3& origin, const Vector3& direction);

// Unit normal of the quadrilateral a, b, c, d (the sum of the normals at corners b and d);
// a degenerate quad gives the fallback.
void quadNormal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                Vector3& out, const Vector3& fallback);

// True when the diagonals a-c and b-d cross, that is when a, b, c, d in outline order form a
// nearly flat convex quadrilateral: the unit normals at the four corners agree with their
// neighbours' by a dot product of at least 0.98 (about 11.5 degrees). A degenerate corner
// (two equal or collinear edges) answers false.
bool segmentsIntersect(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);

// The same test under the name the renderers use for it.
inline bool isFlatConvexQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    return segmentsIntersect(a, b, c, d);
}

// Squared distance from point to the segment start .. start + delta; t receives the parameter
// of the nearest point in [0, 1]. A zero-length segment measures to its start with t = 0.
double squaredDistanceToSegment(const Vector3& point, const Vector3& start, const Vector3& delta, float& t);

} // namespace vx3d
