/*
 * Keeps each animated node's world matrix equal to placement times node matrix. update
 * re-evaluates the node's tracks and setMatrix swaps the placement; both end in updateWorldMatrix,
 * and the mesh variant then carries its sphere along through moveSphere. The bounds are only
 * flagged stale there, so a caller refreshes them after moving its objects. Drawing wraps the
 * shared render object in this object's own transform.
 */
#include "engine/render/VX3DMovingNodeObject.h"

#include "engine/math/MathConstants.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DNode.h"

using vx3d::Matrix4;

VX3DMovingNodeObject::VX3DMovingNodeObject(VX3DNode* node) : SphereTree(kTakesLights), node(node) {
    ++node->refCount;
    node->getWorldMatrix(0, cache);
    // The placement is still identity here, so the node matrix alone is the world matrix.
    worldMatrix = cache.geometryMatrix;
}

VX3DMovingNodeObject::~VX3DMovingNodeObject() { node->release(); }

bool VX3DMovingNodeObject::update(int time) {
    if (!node->getWorldMatrix(static_cast<uint32_t>(time), cache)) {
        return false;
    }
    updateWorldMatrix();
    return true;
}

void VX3DMovingNodeObject::setMatrix(const Matrix4& placement) {
    placementMatrix = placement;
    updateWorldMatrix();
}

void VX3DMovingNodeObject::updateWorldMatrix() {
    worldMatrix = placementMatrix;
    worldMatrix.multiplyAffine(cache.geometryMatrix);
}

VX3DMovingMeshNodeObject::VX3DMovingMeshNodeObject(VX3DMeshNode* meshNode)
    : VX3DMovingNodeObject(meshNode), meshNode(meshNode) {
    ++meshNode->refCount;
    if (VX3DMesh* mesh = meshNode->getMesh()) {
        mesh->computeBoundingSphere(localSphere, nullptr);
        // getMesh hands over a reference, which is dropped once the sphere is known.
        mesh->release();
    } else {
        localSphere = vx3d::BoundingSphere(vx3d::Vector3(), vx3d::kGeometricEpsilon);
    }
    moveSphere();
    setSphere(ownSphere);
    refreshBounds();
}

VX3DMovingMeshNodeObject::~VX3DMovingMeshNodeObject() { meshNode->release(); }

bool VX3DMovingMeshNodeObject::update(int time) {
    if (!VX3DMovingNodeObject::update(time)) {
        return false;
    }
    moveSphere();
    return true;
}

void VX3DMovingMeshNodeObject::setMatrix(const Matrix4& placement) {
    VX3DMovingNodeObject::setMatrix(placement);
    moveSphere();
}

void VX3DMovingMeshNodeObject::moveSphere() {
    // Starts from localSphere each time, so repeated moves do not add up rounding errors.
    localSphere.transform(worldMatrix, ownSphere);
    flags |= kOwnGeometry | kBoundsStale;
}

VX3DRenderMovingNodeObject::VX3DRenderMovingNodeObject(VX3DRenderObject* renderObject, VX3DMeshNode* meshNode)
    : VX3DMovingMeshNodeObject(meshNode), renderObject(renderObject) {
    ++renderObject->refCount;
}

VX3DRenderMovingNodeObject::~VX3DRenderMovingNodeObject() { renderObject->release(); }

void VX3DRenderMovingNodeObject::draw(const vx3d::ViewFrustum& camera) {
    vx3d::beginObjectTransform(this, worldMatrix.m, objectFlags);
    // The centre is passed in the node's frame; worldMatrix went to the transform opened above.
    renderObject->drawTransformed(camera, localSphere.centre);
    vx3d::endObjectTransform();
}
