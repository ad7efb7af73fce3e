/*
 * Supplies the default behaviour of connectors, with getPickPoint relying on getNode for its range
 * check.
 */
#include "model/support/SCon.h"

#include "model/LineSink.h"

void SCon::setFrame(const vx3d::Matrix4& newFrame, const TerrainMap*) { frame = newFrame; }

void SCon::drawLines(LineSink&) const {}

SNode* SCon::getNode(int index) const {
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(index)] : nullptr;
}

vx3d::Vector3 SCon::getPickPoint(int index) const {
    const SNode* node = getNode(index);
    // An index out of range yields a default vector, so callers need not test it first.
    return node != nullptr ? node->position : vx3d::Vector3();
}

LineColor SCon::getLineColor() const {
    if (selected) {
        return LineColor{};
    }
    return LineColor{0.7f, 0.4f, 0.0f, 1.0f};
}
