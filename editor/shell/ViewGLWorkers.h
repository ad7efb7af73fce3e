#pragma once

// What the editing view's GL context means to the editor: the renderer, the sound layer and
// the scene's drawing resources live while the context does. The window layer calls these
// from its canvas with the context current.

// Starts the renderer for the main window, the ride sound layer and the scene's GL resources.
void OnViewInitGL();
// The view's client size in pixels.
void OnViewResize(int width, int height);
// One frame of the current editor view.
void OnViewDraw();
// Releases the scene's GL resources, the loaded scene objects and the renderer (the sound
// layer stops with the global services, once the track that holds its sounds is gone).
void OnViewDeinitGL();
