#pragma once
#include <cstdint>

class EditorContext;

// Element files and the export plug-ins of the File menu.

// Saves the first run of selected segments as an element file chosen in a save dialog; the
// chosen folder is remembered whatever the result.
void OnFileSaveElement(EditorContext& context);
// Inserts an element file at the track's end, mirrored and scaled as the insert dialog says;
// nothing (not even the file dialog) on a closed circuit.
void OnFileInsertElement(EditorContext& context);
// The n-th plug-in with export capability (from 0, in list order) exports the track; a track
// with an author lock is refused before any plug-in runs.
void OnFileExportPlugIn(EditorContext& context, int32_t n);
