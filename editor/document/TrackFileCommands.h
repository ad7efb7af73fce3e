#pragma once

class EditorContext;

// The File menu's New and Open (the document handles Save and Save As itself) and the steps
// they share with the document.

// New: forgets the pick state, then the document's New, which asks to save a modified
// track first.
void OnFileNew(EditorContext& context);
// Open: the open dialog at the last opened folder; on OK the chosen file is opened by
// the document (read first, then the question about a modified track), its folder remembered
// for the next Open.
void OnFileOpen(EditorContext& context);

// Empties the track for a new one: history cleared, a new default track, the scene editable
// again, the interface refreshed.
void resetForNewTrack();
// With the warnings option on, the track's simulation warning before a save; the save goes on
// whatever it shows.
void checkWarningsBeforeSave();
