/*
 * Loads scene objects on demand, keeps them for reuse and points instances at them. bindInstance
 * goes through getObject, so instances with the same model name share one object, and the pointers
 * handed out hold until disposeAll or the end of the library.
 */
#include "model/scenery/SceneObjectLibrary.h"

#include "engine/files/DataName.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectInstance.h"

SceneObject* SceneObjectLibrary::getObject(const std::string& name) {
    for (const auto& object : objects) {
        if (object->objectName == name) {
            return object.get();
        }
    }
    if (!vx3d::acceptDataName(name)) {
        return nullptr;
    }
    std::string path;
    vx3d::system::joinPath("objects", name, path);
    vx3d::system::normalizePathSeparators(path);
    auto object = std::make_unique<SceneObject>(name);
    if (!object->load(path)) {
        return nullptr;
    }
    // Only a loaded object gets here; one that fails is deleted on the early return. Growing the
    // vector moves the unique_ptrs, not the objects, so pointers handed out earlier stay valid.
    objects.push_back(std::move(object));
    return objects.back().get();
}

bool SceneObjectLibrary::bindInstance(SceneObjectInstance& instance) {
    instance.object = getObject(instance.objectName);
    if (instance.object == nullptr) {
        instance.missing = true;
        return false;
    }
    return true;
}

int SceneObjectLibrary::bindInstances(TrackDocument& document) {
    const int count = document.scenery().getSceneObjectInstanceCount();
    for (int i = 0; i < count; ++i) {
        bindInstance(*document.scenery().getSceneObjectInstance(i));
    }
    return count;
}

void SceneObjectLibrary::disposeAll() {
    vx3d::logPrintf("Disposing scene objects\n");
    objects.clear();
}
