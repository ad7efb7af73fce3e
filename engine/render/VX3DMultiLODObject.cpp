/*
 * Keeps the levels as children and lets their camera masks decide which one shows. addLevel closes
 * a new level's mask; draw opens one and closes the rest, so it has to run before the walk reaches
 * the children. Levels must be added by rising distance, because draw takes the first one that
 * fits.
 */
#include "engine/render/VX3DMultiLODObject.h"

VX3DMultiLODObject::VX3DMultiLODObject(vx3d::SphereTree* first) : SphereTree(0) {
    if (first != nullptr) {
        addLevel(0.0f, first);
    }
}

VX3DMultiLODObject::~VX3DMultiLODObject() {
    for (int i = 0; i < levelCount; ++i) {
        levels[i]->release();
    }
}

void VX3DMultiLODObject::addLevel(float distance, vx3d::SphereTree* object) {
    if (levelCount >= kMaxLevels || object == nullptr) {
        return;
    }
    ++object->refCount;
    levels[levelCount] = object;
    levelDistanceSq[levelCount] = distance * distance;
    object->flags |= kTakesLights;
    object->cameraMask = 0;
    if (levelCount > 0) {
        object->queryMask = 0;
    }
    ++levelCount;
    addChild(object);
    refreshBounds();
}

void VX3DMultiLODObject::draw(const vx3d::ViewFrustum& camera) {
    if (levelCount == 0) {
        return;
    }
    const vx3d::Vector3 offset = vx3d::Vector3::difference(camera.cameraPosition, sphere.centre);
    const float distance = static_cast<float>(offset.lengthSquared()) * camera.detailFactor;
    int chosen = levelCount - 1;
    for (int i = 0; i < levelCount - 1; ++i) {
        // Both sides are squared. With levels at 0, 50 and 200 and a detailFactor of 1, a camera
        // 60 away gives 3600, above 2500 but not 40000, so level 1 is chosen; at exactly 50, level
        // 0 stays.
        if (distance <= levelDistanceSq[i + 1]) {
            chosen = i;
            break;
        }
    }
    for (int i = 0; i < levelCount; ++i) {
        levels[i]->cameraMask = i == chosen ? 0xFFFFFFFFu : 0u;
    }
}
