#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/MathConstants.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// Centre and radius. A new, empty sphere has radius kGeometricEpsilon, never 0, so that a
// containment test against it still has a size to compare with.
struct BoundingSphere {
    BoundingSphere() = default;
    BoundingSphere(const Vector3& centre, float radius) : centre(centre), radius(radius) {}

    // out centre = the centre through the matrix; out radius scaled by the longest axis column,
    // so that a sphere under a non-uniform scale still holds its contents.
    void transform(const Matrix4& matrix, BoundingSphere& out) const;

    bool operator==(const BoundingSphere&) const = default;

    Vector3 centre;
    float radius = kGeometricEpsilon;
};

// Centre = mean of the points (each through the matrix when one is given), radius = the
// largest distance from that centre. A count below 1 gives centre (0, 0, 0) and radius
// kGeometricEpsilon. Points are read as three floats every strideBytes bytes from first.
void computeBoundingSphere(const Matrix4* matrix, int count, const void* first, int strideBytes,
                           Vector3& centre, float& radius);

// Grows target to the smallest sphere holding both.
void mergeBoundingSphere(const BoundingSphere& source, BoundingSphere& target);

// True when outer holds inner entirely (touching from inside counts).
bool sphereContainsSphere(const BoundingSphere& inner, const BoundingSphere& outer);

} // namespace vx3d
