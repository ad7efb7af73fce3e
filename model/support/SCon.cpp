#include "model/support/SCon.h"

void SCon::setFrame(const vx3d::Matrix4& newFrame, const TerrainMap*) {
    frame = newFrame;
    if (!nodes.empty()) {
        nodes.front()->position.set(frame[12], frame[13], frame[14]);
    }
}
