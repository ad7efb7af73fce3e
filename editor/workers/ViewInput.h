#pragma once
#include "editor/ui/ViewKey.h"

// The editing view's input, as the window layer hands it over: window pixels (y from the top),
// wheel deltas of 120 per notch and the view's own keys. repeat is set for a key held down.
void OnViewLeftButtonDown(int x, int y, bool control);
void OnViewLeftButtonUp(int x, int y, bool shift);
void OnViewLeftButtonDoubleClick(int x, int y);
void OnViewRightButtonDown(int x, int y);
void OnViewRightButtonUp(int x, int y);
void OnViewMouseMove(int x, int y);
void OnViewMouseWheel(int delta);
void OnViewKeyDown(ViewKey key, bool repeat);
void OnViewKeyUp(ViewKey key);
// Whether the 20 ms timer should redraw: while the camera moves or the in-editor simulation
// runs with no crash message, menu or modal dialog open.
bool OnViewTimer();

// Forgets which of W, S, A, D are held (the window lost the keyboard).
void resetHeldViewKeys();
