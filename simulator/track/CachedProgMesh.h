#pragma once
#include <string>

#include "engine/render/VX3DProgMeshObject.h"

class VX3DProgMeshInstance;

// A new instance of the progressive mesh in path, loaded (and coloured through colour with
// data) once per cache key and shared by every later call with the same key. Null when the
// file is missing or does not load ("Cannot load <path>" is logged).
VX3DProgMeshInstance* createCachedProgMeshInstance(const std::string& key, const std::string& path,
                                                   VX3DProgMeshObject::SceneCallback colour, void* data);
