#pragma once
#include <cstdint>
#include <vector>

#include "engine/import/ModelLWO2.h"

namespace vx3d {

// Splits a polygon into triangles of its point indices, three per triangle, in the polygon's
// own corner order. A triangle stays as it is; larger polygons are ear-clipped against the
// normal of their first, second and last corners, so a convex polygon gives the fan (c0, c1,
// c2), (c0, c2, c3), ... A polygon whose clipping finds no further ear keeps the triangles found
// so far. Nothing for fewer than three corners or a corner outside the point list.
std::vector<int32_t> triangulateLWO2Polygon(const PointList_LWO2& points, const Poly_LWO2& polygon);

} // namespace vx3d
