/*
 * Copies a vertex's roll, flags and three points into the plain record that updateVertexPanel
 * takes.
 */
#include "editor/ui/PanelRecords.h"

#include "model/track/BezrVertex.h"

VertexPanelRecord vertexPanelRecordOf(const BezrVertex& vertex) {
    VertexPanelRecord record{};
    // Independent of the flag below: a first vertex gets 0 here even when its relative roll flag
    // is set.
    record.relativeRollAllowed = vertex.isFirst() ? 0 : 1;
    record.relativeRoll = vertex.getRelativeRollFlag() ? 1 : 0;
    record.continuousRoll = vertex.hasContinuousRoll() ? 1 : 0;
    record.lockHandles = vertex.hasLockedHandles() ? 1 : 0;
    record.roll = static_cast<float>(vertex.getRoll());
    const vx3d::Vector3* points[] = {&vertex.getPosition(), &vertex.getControlPoint1(), &vertex.getControlPoint2()};
    // Paired with points by index, so both arrays must keep the same order: i = 1 fills
    // controlPoint1.
    float* targets[] = {record.position, record.controlPoint1, record.controlPoint2};
    for (int i = 0; i < 3; ++i) {
        targets[i][0] = points[i]->x;
        targets[i][1] = points[i]->y;
        targets[i][2] = points[i]->z;
    }
    return record;
}
