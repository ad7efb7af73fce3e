#pragma once

class EditorContext;

// The structural edits of the Edit and Segment menus, undo and redo, select all and the
// clean-up of scene objects whose files are missing.
void OnEditSetFirst(EditorContext& context);
void OnEditConnect(EditorContext& context);  // leaves the add-vertex modes for select/modify
void OnEditDisconnect(EditorContext& context);
void OnEditMakeStraight(EditorContext& context);
void OnEditSmooth(EditorContext& context);
void OnEditDelete(EditorContext& context);
void OnSegmentSplitUp(EditorContext& context);
void OnSegmentTransform(EditorContext& context);
void OnEditSelectAll(EditorContext& context);
void OnEditUndo(EditorContext& context);
void OnEditRedo(EditorContext& context);
void OnSceneryDeleteInvalidReferences(EditorContext& context);
