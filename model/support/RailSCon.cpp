#include "model/support/RailSCon.h"

RailSCon::RailSCon() { nodes.push_back(&railNode); }

void RailSCon::setFrame(const vx3d::Matrix4& newFrame, const TerrainMap*) {
    frame = newFrame;
    vx3d::Vector3 local = offset;
    if (mirrored) {
        local.y = -local.y;
    }
    railNode.position = frame.transformPoint(local);
}
