#pragma once
#include <cstdint>

#include "model/support/SNode.h"

class TerrainMap;

// The node of a footer block. A block footer (footerType 0) stands above the ground by a
// height that grows with the thickest tube it carries; tubes attach to its top. Any other
// footer type is flat and tubes attach at ground level.
class FundamentSNode : public SNode {
public:
    FundamentSNode(int32_t nodeKind, int32_t footerType) : SNode(nodeKind), footerType(footerType) {}

    // A block footer's top; a steep tube (within 45 degrees of vertical) runs on downwards
    // into the footer instead of ending in a joint.
    vx3d::Vector3 getPosition(const STube* forTube, bool* capEnd, bool* extendEnd,
                              vx3d::Vector3* extension) const override;
    using SNode::getPosition;

    // Size class 0..4: 0 without subordinates, else by the largest tube radius attached.
    int getFooterSize() const;
    // The block height above the ground of a size class, metres.
    static float getFooterHeight(int sizeClass);
    // Sets the height from the terrain under the four corners (flat ground at 0 without a
    // map). On a slope the footer sits 0.05 below the highest corner and depth (negative)
    // reaches down to the lowest.
    void placeOnTerrain(const TerrainMap* terrainMap);

    float yaw = 0.0f;          // radians about the vertical axis
    float depth = 0.0f;        // 0 or negative: the foundation below the footer's base, metres
    float footerSize = 1.2f;   // edge length, metres
    int32_t footerType = 0;    // 0 block footer, else flat
};
