#pragma once
// The start of one frame of a pixel test on the current GL context, camera and GL projection
// made from the same numbers, so what the drawables cull against is what GL shows.
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/render/GL.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/CameraFixtures.h"

namespace camera_fixtures {

// From eye towards target: a square view of 62 degrees between the clip planes (metres),
// detail factor 1, drawAll as given; the projection and view matrices loaded to match, colour
// and depth cleared, the depth test on and the sun the light. Answers the camera to hand to
// the drawables.
inline SimCamera beginTestFrame(const vx3d::Vector3& eye, const vx3d::Vector3& target, bool drawAll,
                                float nearClip = 0.5f, float farClip = 5000.0f) {
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 1.0f, nearClip, farClip);
    camera.setViewMatrix(lookAt(eye, target), true, false);
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    camera.drawAll = drawAll;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double top = nearClip * std::tan(31.0 * 3.14159265358979 / 180.0);
    glFrustum(-top, top, -top, top, nearClip, farClip);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.viewMatrix.m);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    useSunLight(true);
    return camera;
}

} // namespace camera_fixtures
