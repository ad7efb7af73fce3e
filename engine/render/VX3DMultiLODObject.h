#pragma once
#include <cstdint>

#include "engine/math/SphereTree.h"

// Switches between up to five whole drawables by camera distance. The levels are children of
// this node; drawing only opens the camera mask of the chosen level, and the hierarchy walk
// then draws it. Only the first level answers ray and segment queries.
class VX3DMultiLODObject : public vx3d::SphereTree {
public:
    static constexpr int kMaxLevels = 5;

    // first, when given, becomes the level drawn from distance 0.
    explicit VX3DMultiLODObject(vx3d::SphereTree* first);
    ~VX3DMultiLODObject() override;

    // The object (a reference taken) becomes the next level, drawn from distance on. Ignored
    // when five levels exist or object is null.
    void addLevel(float distance, vx3d::SphereTree* object);
    void draw(const vx3d::ViewFrustum& camera) override;

    vx3d::SphereTree* levels[kMaxLevels] = {};  // counted
    float levelDistanceSq[kMaxLevels] = {};
    int32_t levelCount = 0;
};
