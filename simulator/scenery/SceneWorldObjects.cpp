#include "simulator/scenery/SceneWorldObjects.h"

#include <cstdint>

#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DScene.h"

namespace {

// The build of a billboard: flag word 2, no matrix, arrays near the geometry within 250 m.
constexpr int kBillboardBuildFlags = 2;
constexpr float kBillboardNearDistance = 250.0f;

} // namespace

void addBillboardToWorld(VX3DScene* scene, VX3DLight* light, int worldMask) {
    if (scene == nullptr) {
        return;
    }
    auto* object = new VX3DRenderObject(false);
    object->build(kBillboardBuildFlags, *scene, nullptr, true, kBillboardNearDistance);
    addRenderObjectToWorld(object, light, worldMask);
}

void addRenderObjectToWorld(VX3DRenderObject* object, VX3DLight* light, int worldMask) {
    if (object == nullptr) {
        return;
    }
    // A light not registered yet has no index to give.
    if (light != nullptr && light->lightIndex >= 0) {
        object->addLight(light->lightIndex);
    }
    object->cameraMask = static_cast<uint32_t>(worldMask);
    vx3d::addToSphereContainer(object);
    object->release();
}
