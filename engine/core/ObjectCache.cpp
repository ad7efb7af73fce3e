#include "engine/core/ObjectCache.h"

#include <map>
#include <utility>

#include "engine/core/VX3DObject.h"

namespace vx3d {
namespace {

std::map<std::string, VX3DObject*>& cache() {
    static std::map<std::string, VX3DObject*> entries;
    return entries;
}

} // namespace

VX3DObject* findCachedObject(const std::string& name) {
    const auto it = cache().find(name);
    if (it == cache().end()) {
        return nullptr;
    }
    ++it->second->refCount;
    return it->second;
}

void addCachedObject(const std::string& name, VX3DObject* object) {
    if (!object || cache().count(name) != 0) {
        return;
    }
    ++object->refCount;
    cache().emplace(name, object);
}

void clearCachedObjects() {
    // Take the entries out first: a release may run a destructor that looks at the cache.
    std::map<std::string, VX3DObject*> entries = std::move(cache());
    cache().clear();
    for (auto& [name, object] : entries) {
        object->release();
    }
}

int getCachedObjectCount() {
    return static_cast<int>(cache().size());
}

} // namespace vx3d
