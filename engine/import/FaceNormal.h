#pragma once
#include "engine/math/Vector3.h"

namespace vx3d {

// rawNormal := (p1 - p0) x (p2 - p0), always written (its length weighs the face in smoothing).
// For a usable length unitNormal gets the unit normal and the result is true; a degenerate
// triangle leaves unitNormal untouched and answers false. Counter-clockwise corners seen from
// the front give a normal towards the viewer.
bool faceNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2, Vector3& unitNormal,
                Vector3& rawNormal);

} // namespace vx3d
