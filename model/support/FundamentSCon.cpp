/*
 * Keeps a footer's frame and its node in step. The constructor and setFrame place the node first
 * and then copy its position into the frame, because the terrain decides the height. A drag
 * changes the frame alone, so node and frame differ until setFrame runs again.
 */
#include "model/support/FundamentSCon.h"

#include "model/track/WorldBounds.h"

using vx3d::Matrix4;
using vx3d::Vector3;

FundamentSCon::FundamentSCon(int32_t footerType, const Vector3& position, bool hasSize, float size, bool hasYaw,
                             float yaw, int32_t flags)
    : node(0, footerType) {
    this->flags = flags;
    Vector3 clamped = position;
    clampToWorldBounds(clamped, 0.0f);
    // Without its flag, a size or yaw argument is ignored and the node keeps its own default.
    if (hasSize) {
        node.footerSize = size;
    }
    if (hasYaw) {
        node.yaw = yaw;
    }
    node.position = clamped;
    nodes.push_back(&node);
    node.placeOnTerrain(nullptr);
    frame = Matrix4::makeTranslation(node.position.x, node.position.y, node.position.z);
}

void FundamentSCon::setFrame(const Matrix4& newFrame, const TerrainMap* terrainMap) {
    node.position.set(newFrame[12], newFrame[13], newFrame[14]);
    node.placeOnTerrain(terrainMap);
    frame = newFrame;
    frame[12] = node.position.x;
    frame[13] = node.position.y;
    frame[14] = node.position.z;
}

PickMemento* FundamentSCon::createMemento() { return new FundamentPickMemento(frame); }

void FundamentSCon::moveBy(const Vector3& delta, int, float, float) {
    frame.translateFull(delta.x, delta.y, delta.z);
    Vector3 origin(frame[12], frame[13], frame[14]);
    clampToWorldBounds(origin, 0.0f);
    frame[12] = origin.x;
    frame[13] = origin.y;
    frame[14] = origin.z;
}

// Going through setFrame brings the node back along with the frame; with no terrain given, the
// height becomes 0 whatever was saved.
void FundamentSCon::restoreMemento(const PickMemento* memento) {
    if (const auto* saved = dynamic_cast<const FundamentPickMemento*>(memento)) {
        setFrame(saved->frame, nullptr);
    }
}
