/*
 * Rewrites one vertex's points, flags and roll in place, and writes back the values read just
 * before. Both directions look the vertex up again by its index, so no pointer is held between
 * execute and undo.
 */
#include "editor/commands/VXChangeVertexCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

namespace {

// Shared by execute and undo, which both set the points first and the flags after them.
void applyFlags(BezrVertex& vertex, const VXChangeVertexCommand::VertexValues& values) {
    vertex.setContinuousRoll(values.continuousRoll);
    vertex.setRelativeRoll(values.relativeRoll);
    vertex.setLockHandles(values.lockHandles);
}

} // namespace

bool VXChangeVertexCommand::execute() {
    // The index may come from a plug-in: a missing vertex changes nothing.
    BezrVertex* vertex = document.spline().getVertexChecked(vertexIndex);
    if (vertex == nullptr) {
        return false;
    }
    // Read before the first setter runs. The list must follow the field order of VertexValues,
    // because three of its values are plain bools that would swap without a compile error.
    oldValues = {vertex->getControlPoint1(),  vertex->getPosition(),         vertex->getControlPoint2(),
                 vertex->hasContinuousRoll(), vertex->getRelativeRollFlag(), vertex->hasLockedHandles(),
                 vertex->getRoll()};
    switch (handleMode) {
    // The handle set last has the final word, so the order of these calls is the choice itself:
    // swapping them would give case 2.
    case 1:
        vertex->setControlPoint2(newValues.controlPoint2);
        vertex->setPosition(newValues.position);
        vertex->setControlPoint1(newValues.controlPoint1);
        break;
    case 2:
        vertex->setControlPoint1(newValues.controlPoint1);
        vertex->setPosition(newValues.position);
        vertex->setControlPoint2(newValues.controlPoint2);
        break;
    default:
        vertex->setPositionAndControlPoints(newValues.controlPoint1, newValues.position, newValues.controlPoint2);
        break;
    }
    applyFlags(*vertex, newValues);
    vertex->setRoll(newValues.roll);  // within BezrVertex::kRollLimit, whoever asked
    updateAll();
    return true;
}

void VXChangeVertexCommand::undo() {
    if (BezrVertex* vertex = document.spline().getVertexChecked(vertexIndex)) {
        vertex->setPositionAndControlPoints(oldValues.controlPoint1, oldValues.position, oldValues.controlPoint2);
        applyFlags(*vertex, oldValues);
        vertex->restoreRoll(oldValues.roll);
    }
    updateAll();
}
