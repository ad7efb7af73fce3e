#pragma once
#include "engine/math/ViewFrustum.h"

// The view angles that SimObject's sphere test works with, beside the engine's view frustum
// that the world walk and the level-of-detail factor come from. Angles are radians; the six
// angle values are 0 until setPerspective runs.
struct CameraFrustum {
    // Vertical field of view in degrees, aspect = width / height.
    void setPerspective(float fieldOfViewY, float aspect, float nearDistance, float farDistance);

    float halfAngleX = 0.0f;
    float negHalfAngleX = 0.0f;
    float halfAngleY = 0.0f;
    float negHalfAngleY = 0.0f;
    float invSinHalfAngleY = 0.0f;
    float invSinHalfAngleX = 0.0f;
    vx3d::ViewFrustum viewFrustum;
};
