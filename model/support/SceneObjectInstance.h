#pragma once
#include <string>

#include "engine/math/Matrix4.h"

// A scene object file placed in the world with its own transform.
class SceneObjectInstance {
public:
    virtual ~SceneObjectInstance() = default;

    std::string fileName;
    vx3d::Matrix4 transform;
};
