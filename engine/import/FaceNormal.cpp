/*
 * Computes a triangle's normal as the cross product of its two edges from p0, dividing by the
 * length only when it is usable.
 */
#include "engine/import/FaceNormal.h"

#include <cfloat>
#include <cmath>

namespace vx3d {

bool faceNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2, Vector3& unitNormal,
                Vector3& rawNormal) {
    Vector3 e1(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z);
    Vector3 e2(p2.x - p0.x, p2.y - p0.y, p2.z - p0.z);
    crossProduct(e1, e2, rawNormal);
    double squared = rawNormal.lengthSquared();
    // The limit applies to the squared length; a NaN fails it too.
    if (!(squared > FLT_MIN)) return false;
    float length = static_cast<float>(std::sqrt(squared));
    unitNormal = Vector3(rawNormal.x / length, rawNormal.y / length, rawNormal.z / length);
    return true;
}

} // namespace vx3d
