#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// An axis-aligned box: minimum x, y, z then maximum x, y, z.
struct BoundingBox {
    Vector3 minimum;
    Vector3 maximum;
};

// The box of count points (each through the matrix when one is given), read as three floats
// every strideBytes bytes from first. Returns maximum. With count 0 or less neither output is
// written: callers handle the empty case.
Vector3& computeBoundingBox(const Matrix4* matrix, int count, const void* first, int strideBytes,
                            Vector3& minimum, Vector3& maximum);

// Grows target to include source.
void mergeBoundingBox(const BoundingBox& source, BoundingBox& target);

} // namespace vx3d
