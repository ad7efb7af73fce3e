#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/math/Vector3.h"
#include "engine/util/IntArray.h"

class VX3DVertexArray;

// A round concrete footer: a textured cylinder with a top cap, in four levels of detail (20,
// 10, 6 and 3 sides) held one after the other in its own vertex array. The index lists of the
// levels are the same for every footer and shared; consecutive footers leave their arrays
// bound where the array allows it, so the container unbinds once after the last
// (unbindRoundFooterArray). Drawn by the support container with its texture and material set.
class RenderRoundFundament : public vx3d::SphereTree {
public:
    // Side counts of the levels, nearest first.
    static constexpr int kLevelSides[4] = {20, 10, 6, 3};

    // The footer stands on position with its top 0.2 above it and its bottom bottomOffset
    // (0 or negative) from it; water drawn by a shader lowers the bottom by a further 0.2.
    RenderRoundFundament(const vx3d::Vector3& position, float bottomOffset, float diameter, bool hasWater,
                         bool shaderWater);
    ~RenderRoundFundament() override;

    void draw(const vx3d::ViewFrustum& camera) override;

    // The level for a squared eye distance already times the detail factor (0 nearest). A
    // negative product (the finest level forced with factor -1) counts as 0.
    static int chooseLevel(float scaledDistanceSquared);
    // The shared lists while any footer lives (empty otherwise).
    static const vx3d::ShortArray& getIndexList(int level);
    static int getInstanceCount();
    static VX3DVertexArray* getLastBoundArray();

    VX3DVertexArray* vertexArray = nullptr;  // one reference
    float height = 0.0f;                     // top to bottom
};

// Unbinds the array the last footer left bound, if any.
void unbindRoundFooterArray();
