#pragma once

// The structural edits of the Edit and Segment menus, undo and redo, select all and the
// clean-up of scene objects whose files are missing.
void OnEditSetFirst();
void OnEditConnect();  // leaves the add-vertex modes for select/modify
void OnEditDisconnect();
void OnEditMakeStraight();
void OnEditSmooth();
void OnEditDelete();
void OnSegmentSplitUp();
void OnSegmentTransform();
void OnEditSelectAll();
void OnEditUndo();
void OnEditRedo();
void OnSceneryDeleteInvalidReferences();
