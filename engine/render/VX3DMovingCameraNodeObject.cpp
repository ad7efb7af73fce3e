/*
 * Fixes a camera's eye and target in its node's frame once, in the constructor, and rebuilds a
 * view from them whenever getView is called. In between, the inherited update and setMatrix move
 * the node and the placement, so getView reflects the last time evaluated.
 */
#include "engine/render/VX3DMovingCameraNodeObject.h"

#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DCamera.h"

using vx3d::Matrix4;
using vx3d::Vector3;

VX3DMovingCameraNodeObject::VX3DMovingCameraNodeObject(VX3DCamera* camera)
    : VX3DMovingNodeObject(camera), camera(camera) {
    // The base class holds its own reference to the same camera; each destructor releases one.
    ++camera->refCount;
    // The placement is stored relative to the parent's frame; take it into the node's own.
    Matrix4 toNode;
    if (camera->parent != nullptr) {
        VX3DNodeMatrixCache own;
        camera->getWorldMatrix(0, own);
        toNode = own.geometryMatrix;
        toNode.invertRigid();
    }
    const Matrix4& placement = camera->placement;
    const Vector3 eyePoint = toNode.transformPoint(Vector3(placement.m[12], placement.m[13], placement.m[14]));
    const Vector3 ahead = toNode.transformPoint(placement.transformPoint(Vector3(0.0f, 0.0f, -1.0f)));
    if (!camera->positionKeys.empty()) {
        // The position track carries the eye; only the direction is kept.
        eye = Vector3();
        target = Vector3::difference(ahead, eyePoint);
    } else {
        eye = eyePoint;
        target = ahead;
    }
}

VX3DMovingCameraNodeObject::~VX3DMovingCameraNodeObject() { camera->release(); }

void VX3DMovingCameraNodeObject::getView(Matrix4& out) const {
    const Matrix4& nodeMatrix = getNodeMatrix();
    // Eye and target go through the node matrix alone, because the placement is multiplied in at
    // the end; worldMatrix here would apply it twice.
    const Vector3 e = nodeMatrix.transformPoint(eye);
    Vector3 d = Vector3::difference(nodeMatrix.transformPoint(target), e);
    if (d.lengthSquared() < vx3d::kMinNormalFloat) {
        d = Vector3(0.0f, -1.0f, 0.0f);
    }
    Matrix4 view = Matrix4::makeTranslation(e.x, e.y, e.z);
    // Yaw first, then pitch: d = (1, 0, 0) gives a yaw of -90 degrees, turning local -z to +x, and
    // a pitch of 0.
    view.rotateY(std::atan2(-d.x, -d.z));
    view.rotateX(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    placementMatrix.multiply(view, out);
}
