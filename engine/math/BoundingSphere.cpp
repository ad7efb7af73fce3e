/*
 * Builds, transforms, merges and compares bounding spheres. Building takes two passes over the
 * points, since the mean must be known before the largest distance from it can be measured. Such a
 * sphere can be larger than the tightest one: points at 0, 0 and 3 on a line give centre 1 and
 * radius 2, not 1.5. Intermediate sums and distances are kept in double and stored as float at the
 * end.
 */
#include "engine/math/BoundingSphere.h"

#include <algorithm>
#include <cmath>

#include "engine/math/PointStream.h"

namespace vx3d {

void BoundingSphere::transform(const Matrix4& matrix, BoundingSphere& out) const {
    const float* m = matrix.m;
    double longestSquared = 0.0;
    for (int column = 0; column < 3; ++column) {
        // Each axis column takes four consecutive floats, starting at 0, 4 and 8. Columns of
        // length 1, 2 and 3 turn a radius of 2 into 6.
        const double x = m[column * 4], y = m[column * 4 + 1], z = m[column * 4 + 2];
        longestSquared = std::max(longestSquared, x * x + y * y + z * z);
    }
    const float scaledRadius = static_cast<float>(radius * std::sqrt(longestSquared));
    matrix.transformPoint(centre, out.centre);
    out.radius = scaledRadius;
}

void computeBoundingSphere(const Matrix4* matrix, int count, const void* first, int strideBytes,
                           Vector3& centre, float& radius) {
    if (count < 1) {
        centre.set(0.0f, 0.0f, 0.0f);
        radius = kGeometricEpsilon;
        return;
    }
    const PointStream points(matrix, first, strideBytes);
    double sum[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < count; ++i) {
        const Vector3 p = points[i];
        sum[0] += p.x;
        sum[1] += p.y;
        sum[2] += p.z;
    }
    const Vector3 mean(static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
                       static_cast<float>(sum[2] / count));
    double largestSquared = 0.0;
    for (int i = 0; i < count; ++i) {
        largestSquared = std::max(largestSquared, Vector3::difference(points[i], mean).lengthSquared());
    }
    centre = mean;
    radius = static_cast<float>(std::sqrt(largestSquared));
}

void mergeBoundingSphere(const BoundingSphere& source, BoundingSphere& target) {
    const double radiusDifference = double(target.radius) - source.radius;
    const Vector3 offset = Vector3::difference(target.centre, source.centre);
    const double distanceSquared = offset.lengthSquared();
    // One sphere holds the other when the radii differ by at least the distance between centres. A
    // negative difference means source is the larger one and replaces target; otherwise target
    // already holds both.
    if (radiusDifference * radiusDifference >= distanceSquared) {
        if (radiusDifference < 0.0) {
            target = source;
        }
        return;
    }
    const double distance = std::sqrt(distanceSquared);
    // k is the way from the source centre to the target centre. With source radius 3, target
    // radius 1 and distance 4 it is (-2 + 4) / 8 = 0.25, and the merged radius is 4.
    const double k = distance > kGeometricEpsilon ? (radiusDifference + distance) / (2.0 * distance) : 0.0;
    const Vector3 centre(static_cast<float>(source.centre.x + offset.x * k),
                         static_cast<float>(source.centre.y + offset.y * k),
                         static_cast<float>(source.centre.z + offset.z * k));
    // The radius is (distance + both radii) / 2, measured from the centre as stored: the float
    // centre sits up to half a unit in the last place off the exact one, and the sphere must
    // still hold both.
    const double radius = std::max({(distance + target.radius + source.radius) * 0.5,
                                    Vector3::difference(source.centre, centre).length() + source.radius,
                                    Vector3::difference(target.centre, centre).length() + target.radius});
    target.centre = centre;
    target.radius = roundRadiusUp(radius);
}

bool sphereContainsSphere(const BoundingSphere& inner, const BoundingSphere& outer) {
    // Squaring room would lose its sign: outer radius 1 and inner radius 5 give -4, whose square
    // 16 would accept nearby centres.
    if (outer.radius < inner.radius) {
        return false;
    }
    const double room = double(outer.radius) - inner.radius;
    return Vector3::difference(inner.centre, outer.centre).lengthSquared() <= room * room;
}

} // namespace vx3d
