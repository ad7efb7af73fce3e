/*
 * Switches the camera to a new view matrix, replacing matrix and projective flag in either case
 * but deriving the engine frustum only from a rigid one.
 */
#include "simulator/scenery/SimCamera.h"

void SimCamera::setViewMatrix(const vx3d::Matrix4& m, bool rigid, bool mirrored) {
    viewMatrix = m;
    projective = !rigid;
    vx3d::ViewFrustum& view = frustum.viewFrustum;
    if (rigid) {
        view.setCameraMatrix(m, mirrored ? 1 : 0);
        return;
    }
    view.cameraPosition.set(0.0f, 10000.0f, 0.0f);
    view.horizontalFieldOfView = 0.0f;
    view.verticalFieldOfView = 0.0f;
    view.cameraToWorld.setIdentity();
    view.viewMatrix.setIdentity();
}
