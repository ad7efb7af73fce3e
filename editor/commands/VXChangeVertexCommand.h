#pragma once
#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Sets one vertex's points, roll and flags. Callers pass the vertex's current values for what
// they do not change. The handle mode says which handle wins: 1 control point 1 (set last,
// the other handle turns to follow), 2 control point 2, any other value all three points as
// given. The old values are saved by each execution.
class VXChangeVertexCommand : public VXTrackCommand {
public:
    struct VertexValues {
        vx3d::Vector3 controlPoint1;
        vx3d::Vector3 position;
        vx3d::Vector3 controlPoint2;
        bool continuousRoll = false;
        bool relativeRoll = false;  // as stored, also on the first vertex where it has no effect
        bool lockHandles = false;
        double roll = 0.0;  // radians
    };

    VXChangeVertexCommand(TrackDocument& document, int vertexIndex, int handleMode, const VertexValues& values)
        : VXTrackCommand(document), vertexIndex(vertexIndex), handleMode(handleMode), newValues(values) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.changevertex.caption"); }

private:
    int vertexIndex;
    int handleMode;
    VertexValues newValues;
    VertexValues oldValues;
};
