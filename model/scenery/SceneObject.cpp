#include "model/scenery/SceneObject.h"

#include <limits>
#include <utility>

#include "engine/files/ModelLoader.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DScene.h"

namespace {

// The engine's model loader, by extension: no build, metres, scale 1, no mesh flag.
VX3DScene* loadWithEngine(const std::string& path) { return vx3d::loadModel(path, false, false, 1.0f, false); }

SceneModelLoader& modelLoader() {
    static SceneModelLoader loader = loadWithEngine;
    return loader;
}

} // namespace

void setSceneModelLoader(SceneModelLoader loader) {
    modelLoader() = loader ? std::move(loader) : SceneModelLoader(loadWithEngine);
}

SceneObject::SceneObject(std::string objectName) : objectName(std::move(objectName)) {}

SceneObject::~SceneObject() {
    if (renderObject != nullptr) {
        renderObject->release();
    }
    if (model != nullptr) {
        model->release();
    }
}

bool SceneObject::load(const std::string& path) {
    if (model == nullptr) {
        model = modelLoader()(path);
    }
    return model != nullptr;
}

VX3DRenderObject* SceneObject::getRenderObject() {
    if (renderObject == nullptr) {
        renderObject = createRenderObject(nullptr);
    }
    return renderObject;
}

VX3DRenderObject* SceneObject::createRenderObject(const vx3d::Matrix4* transform) {
    if (model == nullptr) {
        return nullptr;
    }
    // Sealed arrays of its own (instances are placed apart, so sharing buys nothing), no
    // limit on the search for a near array.
    auto* object = new VX3DRenderObject(false);
    object->build(2, *model, transform, false, std::numeric_limits<float>::max());
    return object;
}
