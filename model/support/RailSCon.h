#pragma once
#include "engine/math/Vector3.h"
#include "model/support/SCon.h"

// A connector that sits on a track segment at a fraction of its length and follows the
// segment's frame. Its rail node lies at the heart-line offset in that frame.
class RailSCon : public SCon {
public:
    RailSCon();

    // Keeps the frame and places the rail node at the offset (mirrored for inverted tracks).
    void setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap) override;

    float relativePosition = 0.0f;  // 0..1 along the segment
    vx3d::Vector3 moveDelta;        // the pending drag of the editor, world metres
    vx3d::Vector3 offset;           // in the rail frame, metres
    bool mirrored = false;
    SNode railNode{1};
};
