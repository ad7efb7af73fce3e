/*
 * Computes axis-aligned boxes around strided points and merges two such boxes. Points are read
 * through PointStream, which applies the optional matrix, and the result is gathered in locals, so
 * the outputs change only after the last point is read. Merging works on each axis separately and
 * changes only the target.
 */
#include "engine/math/BoundingBox.h"

#include <algorithm>

#include "engine/math/PointStream.h"

namespace vx3d {

Vector3& computeBoundingBox(const Matrix4* matrix, int count, const void* first, int strideBytes,
                            Vector3& minimum, Vector3& maximum) {
    if (count <= 0) {
        return maximum;
    }
    const PointStream points(matrix, first, strideBytes);
    Vector3 low = points[0];
    Vector3 high = low;
    for (int i = 1; i < count; ++i) {
        const Vector3 p = points[i];
        float* lowAxes[3] = {&low.x, &low.y, &low.z};
        float* highAxes[3] = {&high.x, &high.y, &high.z};
        const float values[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            // The first point seeds both ends, so low never exceeds high and a value above high
            // cannot also be below low. With low 2 and high 5, a 7 only moves high.
            if (values[axis] > *highAxes[axis]) {
                *highAxes[axis] = values[axis];
            } else if (values[axis] < *lowAxes[axis]) {
                *lowAxes[axis] = values[axis];
            }
        }
    }
    minimum = low;
    maximum = high;
    return maximum;
}

void mergeBoundingBox(const BoundingBox& source, BoundingBox& target) {
    target.minimum.set(std::min(target.minimum.x, source.minimum.x),
                       std::min(target.minimum.y, source.minimum.y),
                       std::min(target.minimum.z, source.minimum.z));
    target.maximum.set(std::max(target.maximum.x, source.maximum.x),
                       std::max(target.maximum.y, source.maximum.y),
                       std::max(target.maximum.z, source.maximum.z));
}

} // namespace vx3d
