/*
 * Derives half angles and their inverse sines from a field of view and aspect, and sets the
 * engine's frustum from the same values.
 */
#include "simulator/scenery/CameraFrustum.h"

#include <cmath>

void CameraFrustum::setPerspective(float fieldOfViewY, float aspect, float nearDistance, float farDistance) {
    const float radians = fieldOfViewY * 0.017453292f;
    // The aspect scales the tangent, not the angle: 90 degrees at aspect 2 gives atan(2), about
    // 1.107 radians.
    halfAngleX = static_cast<float>(std::atan(std::tan(radians / 2.0f) * aspect));
    negHalfAngleX = -halfAngleX;
    halfAngleY = radians / 2.0f;
    negHalfAngleY = -halfAngleY;
    invSinHalfAngleY = static_cast<float>(1.0 / std::sin(halfAngleY));
    invSinHalfAngleX = static_cast<float>(1.0 / std::sin(halfAngleX));
    viewFrustum.setPerspective(radians, aspect, nearDistance, farDistance);
}
