#pragma once
#include "model/support/SCon.h"

// A footer group: a footer block on the ground with its support node. Standing on the
// ground, it takes its height from the terrain when it is placed.
class FundamentSCon : public SCon {
public:
    FundamentSCon();

    void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap) override;

    SNode node{0};
};
