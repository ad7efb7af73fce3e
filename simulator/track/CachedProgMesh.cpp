/*
 * Loads a progressive mesh on the first request for a key and afterwards makes instances from the
 * cached object. The colour callback runs only on that first load, so the key has to tell apart
 * everything that changes the colouring.
 */
#include "simulator/track/CachedProgMesh.h"

#include <memory>

#include "engine/core/TypedObjectCache.h"
#include "engine/files/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/render/VX3DProgMeshInstance.h"

VX3DProgMeshInstance* createCachedProgMeshInstance(const std::string& key, const std::string& path,
                                                   VX3DProgMeshObject::SceneCallback colour, void* data) {
    auto* object = vx3d::findCachedObjectOf<VX3DProgMeshObject>(key);
    if (object == nullptr) {
        std::unique_ptr<vx3d::File> file = vx3d::openDataFile(path);
        if (file == nullptr) {
            return nullptr;
        }
        object = new VX3DProgMeshObject(1);
        if (!object->load(*file, colour, data)) {
            vx3d::logPrintf("Cannot load %s\n", path.c_str());
            // A failed object never enters the cache, so the next call tries the file again.
            object->release();
            return nullptr;
        }
        vx3d::addCachedObject(key, object);
    }
    VX3DProgMeshInstance* instance = object->createInstance();
    // Found or newly made, the object carries one reference owned here, given up once the instance
    // exists.
    object->release();
    return instance;
}
