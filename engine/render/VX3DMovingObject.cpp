/*
 * Owns one reference per listed node object and passes a new placement to each. setMatrix reaches
 * just those already listed, so one added later keeps its own placement until the next call, and
 * the bounds need a refresh afterwards.
 */
#include "engine/render/VX3DMovingObject.h"

#include "engine/render/VX3DMovingNodeObject.h"

VX3DMovingObject::VX3DMovingObject() : SphereTree(kMovingObjectFlags) {}

VX3DMovingObject::~VX3DMovingObject() {
    for (VX3DMovingNodeObject* nodeObject : nodeObjects) {
        nodeObject->release();
    }
}

void VX3DMovingObject::addNodeObject(VX3DMovingNodeObject* nodeObject, bool asChild) {
    if (nodeObject == nullptr) {
        return;
    }
    ++nodeObject->refCount;
    nodeObjects.push_back(nodeObject);
    if (asChild) {
        addChild(nodeObject);
    }
}

void VX3DMovingObject::setMatrix(const vx3d::Matrix4& placement) {
    placementMatrix = placement;
    for (VX3DMovingNodeObject* nodeObject : nodeObjects) {
        nodeObject->setMatrix(placement);
    }
}
