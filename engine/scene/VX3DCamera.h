#pragma once
#include <string>

#include "engine/math/Matrix4.h"
#include "engine/scene/VX3DNode.h"

// A viewpoint placed as a scene node. placement is in the node's frame: its translation is the
// eye point and its image of (0, 0, -1) the viewing direction.
class VX3DCamera : public VX3DNode {
public:
    // The camera's own name, the one a scene file stores (not the node name).
    void setName(const std::string& text) { cameraName = text; }
    const std::string& getName() const { return cameraName; }

    std::string cameraName;
    vx3d::Matrix4 placement;  // written directly by the importers and the scene file
};
