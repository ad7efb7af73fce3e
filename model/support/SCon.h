#pragma once
#include <vector>

#include "engine/math/Matrix4.h"
#include "model/support/SNode.h"
#include "model/support/Support.h"

class TerrainMap;

// A connector that owns nodes: a footer, a free node or a rail connector. Only the nodes in
// 'nodes' can be addressed, so only they carry tubes and catwalks.
class SCon : public Support {
public:
    SCon() = default;

    // Places the connector at frame; a connector standing on the ground follows the terrain
    // (map may be null). The base keeps the frame and moves its first node to its origin.
    virtual void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap);

    std::vector<SNode*> nodes;  // members of the derived connector, not owned through this list
    vx3d::Matrix4 frame;
};
