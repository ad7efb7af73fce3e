#pragma once
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/ui/PanelRecords.h"

class BezrVertex;
class EditorContext;

// The vertex panel's edits and the roll buttons, each an undoable change of the one selected
// vertex; nothing without exactly one selected vertex or outside an editable scene.

// What the panel's part gives the vertex: 0 all three points from the record, 1 the whole
// vertex moved to the record's position (handles keep their offsets), 2 control point 1 from
// the record (handleMode 1: the other handle follows), 3 control point 2 (handleMode 2), any
// other part the vertex's own points. Roll and the three flags always come from the record.
struct VertexPanelChange {
    int handleMode = 0;
    VXChangeVertexCommand::VertexValues values;
};
VertexPanelChange makeVertexPanelChange(const BezrVertex& vertex, const VertexPanelRecord& record, int part);
void applyVertexPanelValues(const VertexPanelRecord& record, int part);

// Sets the roll (radians), or adds it to the vertex's roll when relative; the result is kept
// within three quarters of a turn either way.
void rollSelectedVertex(EditorContext& context, bool relative, double angle);
void OnRollZero(EditorContext& context);
void OnRollCW1(EditorContext& context);
void OnRollCCW1(EditorContext& context);
void OnRollCW10(EditorContext& context);
void OnRollCCW10(EditorContext& context);
void OnRollCW45(EditorContext& context);
void OnRollCCW45(EditorContext& context);

// Flips each flag whose argument is set; relative rolling never on the track's first vertex.
void toggleVertexFlag(EditorContext& context, bool continuous, bool relative, bool lock);
void OnContinuousRoll(EditorContext& context);
void OnRelativeRoll(EditorContext& context);
void OnLockHandles(EditorContext& context);
