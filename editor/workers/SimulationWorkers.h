#pragma once

class EditorContext;

// The in-editor simulation and the preferences.
void OnStartSimulation(EditorContext& context);  // not when the track warnings showed a warning
void OnStopSimulation(EditorContext& context);
// Runs the preferences sheet on the current view's grid and snap and the editor options and
// applies it on OK; with undo switched off the history is emptied at once.
void OnOptionsPreferences(EditorContext& context);
