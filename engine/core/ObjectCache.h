#pragma once
#include <string>

class VX3DObject;

namespace vx3d {

// The named-object cache: display lists and meshes that the track and ride renderers build
// once and reuse, by name. The cache holds one reference on every object. Main thread only.

// The cached object with its count raised by one (the caller owns that reference), or null.
VX3DObject* findCachedObject(const std::string& name);

// Caches object under name and takes a reference on it; when the name is already cached the
// first object stays and the new one is left untouched (its count is not raised).
void addCachedObject(const std::string& name, VX3DObject* object);

// Releases every cached object and empties the cache.
void clearCachedObjects();

int getCachedObjectCount();

} // namespace vx3d
