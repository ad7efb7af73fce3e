#include "model/scenery/SceneObject.h"

#include <utility>

#include "engine/files/ModelLoader.h"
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
    // renderObject stays null until render objects can be built (see createRenderObject).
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

VX3DRenderObject* SceneObject::createRenderObject(const vx3d::Matrix4*) {
    // Compiling a model into a render object (build mode 2 through the transform, no distance
    // limit) needs the engine's render objects, which do not exist yet: until then no scene
    // object has one, and the renderers draw nothing for it.
    return nullptr;
}
