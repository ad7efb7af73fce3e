#pragma once
#include <cmath>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/SimCamera.h"

// Cameras for the track renderers' tests: placed by eye and target, y up.
namespace camera_fixtures {

// The rigid world-to-eye matrix of an eye looking at target (the eye looks along its -z).
inline vx3d::Matrix4 lookAt(const vx3d::Vector3& eye, const vx3d::Vector3& target) {
    vx3d::Vector3 back = vx3d::Vector3::difference(eye, target);
    back.normalize();
    vx3d::Vector3 right;
    vx3d::crossProduct(vx3d::Vector3(0.0f, 1.0f, 0.0f), back, right);
    if (!right.normalizeOr(vx3d::Vector3(1.0f, 0.0f, 0.0f))) {
        right = vx3d::Vector3(1.0f, 0.0f, 0.0f);  // looking straight up or down
    }
    vx3d::Vector3 up;
    vx3d::crossProduct(back, right, up);
    vx3d::Matrix4 m;
    const vx3d::Vector3 axes[3] = {right, up, back};
    for (int row = 0; row < 3; ++row) {
        m[row] = axes[row].x;
        m[4 + row] = axes[row].y;
        m[8 + row] = axes[row].z;
        m[12 + row] = static_cast<float>(-vx3d::dotProduct(axes[row], eye));
    }
    return m;
}

// A camera of 62 degrees vertical field of view and aspect 4/3 at eye, looking at target,
// with the given detail factor.
inline void placeCamera(SimCamera& camera, const vx3d::Vector3& eye, const vx3d::Vector3& target,
                        float detailFactor = 1.0f) {
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.5f, 5000.0f);
    camera.setViewMatrix(lookAt(eye, target), true, false);
    camera.frustum.viewFrustum.detailFactor = detailFactor;
}

} // namespace camera_fixtures
