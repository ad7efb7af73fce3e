#pragma once
#include <string>

#include "engine/math/Vector3.h"

// A scenery object placed in the world (tree, building) by the name of its model. Its y
// follows the terrain when the document fits the track to the ground.
class SceneryObject {
public:
    virtual ~SceneryObject() = default;

    std::string modelName;
    vx3d::Vector3 position;  // world, metres
};
