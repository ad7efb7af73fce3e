#include "model/support/FundamentSCon.h"

#include "model/terrain/TerrainMap.h"

FundamentSCon::FundamentSCon() { nodes.push_back(&node); }

void FundamentSCon::setFrame(const vx3d::Matrix4& newFrame, const TerrainMap* terrainMap) {
    frame = newFrame;
    if (terrainMap != nullptr) {
        frame[13] = terrainMap->getHeight(frame[12], frame[14], nullptr);
    }
    node.position.set(frame[12], frame[13], frame[14]);
}
