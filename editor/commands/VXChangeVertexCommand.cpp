#include "editor/commands/VXChangeVertexCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

namespace {

void applyFlagsAndRoll(BezrVertex& vertex, const VXChangeVertexCommand::VertexValues& values) {
    vertex.continuousRoll = values.continuousRoll;
    vertex.relativeRoll = values.relativeRoll;
    vertex.invalidateNeighbours();
    vertex.lockHandles = values.lockHandles;
    vertex.setRoll(values.roll);
}

} // namespace

bool VXChangeVertexCommand::execute() {
    // The index may come from a plug-in: a missing vertex changes nothing.
    BezrVertex* vertex = document.getVertexChecked(vertexIndex);
    if (vertex == nullptr) {
        return false;
    }
    oldValues = {vertex->controlPoint1, vertex->position,   vertex->controlPoint2, vertex->continuousRoll,
                 vertex->relativeRoll,  vertex->lockHandles, vertex->roll};
    switch (handleMode) {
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
    applyFlagsAndRoll(*vertex, newValues);
    updateAll();
    return true;
}

void VXChangeVertexCommand::undo() {
    if (BezrVertex* vertex = document.getVertexChecked(vertexIndex)) {
        vertex->setPositionAndControlPoints(oldValues.controlPoint1, oldValues.position, oldValues.controlPoint2);
        applyFlagsAndRoll(*vertex, oldValues);
    }
    updateAll();
}
