#pragma once
#include <string>

#include "engine/core/ObjectCache.h"
#include "engine/core/VX3DObject.h"

namespace vx3d {

// The cached object under name when it is a T, with its count raised by one (the caller's);
// null when the name is not cached or holds an object of another kind, which stays cached.
template <class T>
T* findCachedObjectOf(const std::string& name) {
    VX3DObject* found = findCachedObject(name);
    T* typed = dynamic_cast<T*>(found);
    if (typed == nullptr && found != nullptr) {
        found->release();
    }
    return typed;
}

} // namespace vx3d
