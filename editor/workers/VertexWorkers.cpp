/*
 * Turns vertex panel edits, roll buttons and flag toggles into undoable changes of the one
 * selected vertex. Each path ends in changeSelectedVertex, which copies the vertex's present
 * values, lets a callback alter them and builds the command from the result. Whatever a callback
 * leaves alone is therefore written back unchanged. Angles are radians throughout.
 */
#include "editor/workers/VertexWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/workers/EditPattern.h"
#include "engine/math/Angles.h"
#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

namespace {

constexpr double kOneDegree = vx3d::degreesToRadians(1.0);

// Taking the array by reference fixes its length at three, so a shorter or longer array does not
// compile.
vx3d::Vector3 toVector(const float (&point)[3]) { return vx3d::Vector3(point[0], point[1], point[2]); }

VXChangeVertexCommand::VertexValues currentValues(const BezrVertex& vertex) {
    // The order has to match VertexValues: control point 1, position, control point 2, continuous
    // roll, relative roll, locked handles, roll. Swapping two points or two flags would still
    // compile.
    return {vertex.getControlPoint1(), vertex.getPosition(),    vertex.getControlPoint2(), vertex.hasContinuousRoll(),
            vertex.getRelativeRollFlag(),  vertex.hasLockedHandles(), vertex.getRoll()};
}

// Runs the edit pattern with a change of the one selected vertex, made from its present state.
template <typename Change>
void changeSelectedVertex(EditorContext& context, Change change) {
    // The return type is spelled out because the body returns both nullptr and a command pointer,
    // from which no common type could be deduced.
    runEditPattern(context, [&change](TrackDocument& document) -> Command* {
        int index = -1;
        const BezrVertex* vertex = document.selection().getSelectedVertex(&index, nullptr);
        if (vertex == nullptr) {
            return nullptr;
        }
        // Mode 0 stands unless the callback sets another; the roll and flag edits leave it so.
        int handleMode = 0;
        VXChangeVertexCommand::VertexValues values = currentValues(*vertex);
        change(*vertex, handleMode, values);
        return new VXChangeVertexCommand(document, index, handleMode, values);
    });
}

} // namespace

VertexPanelChange makeVertexPanelChange(const BezrVertex& vertex, const VertexPanelRecord& record, int part) {
    VertexPanelChange change;
    VXChangeVertexCommand::VertexValues& values = change.values;
    // Starting from the vertex's own values lets each part overwrite just the points it concerns.
    values = currentValues(vertex);
    switch (part) {
    case 0:
        values.position = toVector(record.position);
        values.controlPoint1 = toVector(record.controlPoint1);
        values.controlPoint2 = toVector(record.controlPoint2);
        break;
    case 1: {
        using vx3d::Vector3;
        values.position = toVector(record.position);
        // The offset is read from the vertex, since values.position already holds the new place.
        // With the vertex at x = 0, control point 1 at x = -1 and a new position of x = 5, control
        // point 1 lands at x = 4.
        values.controlPoint1 = Vector3::sum(values.position, Vector3::difference(vertex.getControlPoint1(), vertex.getPosition()));
        values.controlPoint2 = Vector3::sum(values.position, Vector3::difference(vertex.getControlPoint2(), vertex.getPosition()));
        break;
    }
    case 2:
        values.controlPoint1 = toVector(record.controlPoint1);
        // Control point 2 keeps its old value here; the mode tells the command which handle was
        // edited.
        change.handleMode = 1;
        break;
    case 3:
        values.controlPoint2 = toVector(record.controlPoint2);
        change.handleMode = 2;
        break;
    default:
        break;
    }
    // Outside the switch, so these four are taken from the record for each part, including one
    // that moves no point. The record must therefore hold the vertex's current roll and flags even
    // for a pure move.
    values.continuousRoll = record.continuousRoll != 0;
    values.relativeRoll = record.relativeRoll != 0;
    values.lockHandles = record.lockHandles != 0;
    values.roll = static_cast<double>(record.roll);
    return change;
}

void applyVertexPanelValues(const VertexPanelRecord& record, int part) {
    changeSelectedVertex(programContext(), [&](const BezrVertex& vertex, int& handleMode, VXChangeVertexCommand::VertexValues& values) {
        const VertexPanelChange change = makeVertexPanelChange(vertex, record, part);
        handleMode = change.handleMode;
        values = change.values;
    });
}

void rollSelectedVertex(EditorContext& context, bool relative, double angle) {
    // The roll is read from the vertex when the callback runs, so repeated presses add up: 30
    // degrees plus two 10 degree steps gives 50.
    changeSelectedVertex(context, [&](const BezrVertex& vertex, int&, VXChangeVertexCommand::VertexValues& values) {
        // The command's setRoll keeps the sum within BezrVertex::kRollLimit.
        values.roll = relative ? vertex.getRoll() + angle : angle;
    });
}

void OnRollZero(EditorContext& context) { rollSelectedVertex(context, false, 0.0); }
// Clockwise steps are negative and counter-clockwise ones positive.
void OnRollCW1(EditorContext& context) { rollSelectedVertex(context, true, -kOneDegree); }
void OnRollCCW1(EditorContext& context) { rollSelectedVertex(context, true, kOneDegree); }
void OnRollCW10(EditorContext& context) { rollSelectedVertex(context, true, -10.0 * kOneDegree); }
void OnRollCCW10(EditorContext& context) { rollSelectedVertex(context, true, 10.0 * kOneDegree); }
void OnRollCW45(EditorContext& context) { rollSelectedVertex(context, true, -45.0 * kOneDegree); }
void OnRollCCW45(EditorContext& context) { rollSelectedVertex(context, true, 45.0 * kOneDegree); }

void toggleVertexFlag(EditorContext& context, bool continuous, bool relative, bool lock) {
    changeSelectedVertex(context, [&](const BezrVertex& vertex, int&, VXChangeVertexCommand::VertexValues& values) {
        // Unequal works as exclusive or: a true argument inverts the flag (true != true gives
        // false), while a false one leaves it as it was.
        values.continuousRoll = values.continuousRoll != continuous;
        // On the first vertex the argument counts as false, so its flag keeps its value instead of
        // being cleared.
        values.relativeRoll = values.relativeRoll != (relative && !vertex.isFirst());
        values.lockHandles = values.lockHandles != lock;
    });
}

void OnContinuousRoll(EditorContext& context) { toggleVertexFlag(context, true, false, false); }
void OnRelativeRoll(EditorContext& context) { toggleVertexFlag(context, false, true, false); }
void OnLockHandles(EditorContext& context) { toggleVertexFlag(context, false, false, true); }
