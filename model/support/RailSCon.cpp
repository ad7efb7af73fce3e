/*
 * Turns a track segment's frame into the quantities from which connector shapes are built.
 * setFrame moves the rail node, stores the frame, fills a Placement and hands it to placeShape,
 * whose overrides position footers that addFooters created earlier. Dragging and undo change only
 * moveDelta and relativePosition, so node and shape keep their old place until setFrame runs
 * again.
 */
#include "model/support/RailSCon.h"

#include <cmath>

#include "engine/math/MathConstants.h"

#include "model/support/SupportContainer.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

} // namespace

Vector3 RailSCon::Placement::apply(float x, float y, float z) const { return frame.transformPoint(Vector3(x, y, z)); }

Vector3 RailSCon::Placement::across(const Vector3& p, float x) const {
    Matrix4 side = Matrix4::makeTranslation(p.x, p.y, p.z);
    side.rotateY(static_cast<float>(heading + kQuarterTurn));
    return side.transformPoint(Vector3(x, 0.0f, 0.0f));
}

RailSCon::RailSCon(float position) {
    // Written so that NaN ends at 0 as well.
    relativePosition = position > 1.0f ? 1.0f : (position >= 0.0f ? position : 0.0f);
    // Only the rail node is listed; the built-in footers stay out of nodes, so getNode cannot
    // return them.
    nodes.push_back(&railNode);
}

void RailSCon::setFrame(const Matrix4& newFrame, const TerrainMap* terrainMap) {
    railNode.position = newFrame.transformPoint(offset);
    frame = newFrame;
    Placement placement;
    placement.frame = newFrame;
    placement.rail = railNode.position;
    placement.terrainMap = terrainMap;
    // Subtracting two transformed points cancels the translation and leaves the forward direction.
    // An identity frame gives (0, 0, -1), hence a heading of atan2(1, 0), a quarter turn.
    const Vector3 d = Vector3::difference(placement.apply(0.0f, 0.0f, -1.0f), placement.apply(0.0f, 0.0f, 0.0f));
    placement.heading = static_cast<float>(std::atan2(-double(d.z), double(d.x)));
    // Compares the world heights of the frame's x and y axes: level track gives atan2(0, 1) = 0,
    // inverted track atan2(0, -1), half a turn.
    placement.roll = static_cast<float>(std::atan2(double(newFrame[1]), double(newFrame[5])));
    placement.base = placement.apply(0.0f, offset.y, 0.0f);
    const Vector3& n = placement.rail;
    placement.height = terrainMap != nullptr ? n.y - terrainMap->getHeight(n.x, n.z, nullptr) : n.y;
    placeShape(placement);
}

PickMemento* RailSCon::createMemento() { return new RailSConPickMemento(relativePosition); }

void RailSCon::moveBy(const Vector3& delta, int pickPoint, float, float) {
    moveDelta = delta;
    if (pickPoint != -1 && container != nullptr) {
        container->notifyListeners(this, 0);
    }
}

void RailSCon::restoreMemento(const PickMemento* memento) {
    if (const auto* saved = dynamic_cast<const RailSConPickMemento*>(memento)) {
        relativePosition = saved->relativePosition;
    }
}

void RailSCon::addFooters(int count) {
    for (int i = 0; i < count; ++i) {
        footers.push_back(std::make_unique<FundamentSNode>(1, 0));
    }
}

void RailSCon::placeFooter(int index, const Vector3& at, float yaw, const TerrainMap* terrainMap) {
    FundamentSNode& footer = *footers[static_cast<size_t>(index)];
    // Position and yaw must be set before placeOnTerrain, which samples the ground under the
    // corners and sets the height; at.y is ignored.
    footer.position.set(at.x, 0.0f, at.z);
    footer.yaw = yaw;
    footer.placeOnTerrain(terrainMap);
}

float RailSCon::heightFalloff(float a, float height) {
    // Rises from 0 towards 1 with height: a = 7 at height 7 gives e^-1, about 0.37. The test also
    // keeps out negative heights, for which the exponential would grow without bound.
    return height > vx3d::kGeometricEpsilon ? static_cast<float>(std::exp(-double(a) / height)) : 0.0f;
}

float RailSCon::getYawAngle() const {
    const vx3d::Vector3 d = vx3d::Vector3::difference(frame.transformPoint(vx3d::Vector3(0.0f, 0.0f, -1.0f)),
                                                      frame.transformPoint(vx3d::Vector3(0.0f, 0.0f, 0.0f)));
    return static_cast<float>(std::atan2(-double(d.z), double(d.x)));
}
