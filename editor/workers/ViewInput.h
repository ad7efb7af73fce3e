#pragma once
#include "editor/ui/ViewKey.h"

class EditorContext;

namespace vx3d::system {
class HeldKeys;
}

// The editing view's input, as the window layer hands it over: window pixels (y from the top),
// wheel deltas of 120 per notch and the view's own keys. repeat is set for a key held down.
void OnViewLeftButtonDown(EditorContext& context, int x, int y, bool control);
void OnViewLeftButtonUp(EditorContext& context, int x, int y, bool shift);
void OnViewLeftButtonDoubleClick(EditorContext& context, int x, int y);
void OnViewRightButtonDown(EditorContext& context, int x, int y);
void OnViewRightButtonUp(EditorContext& context, int x, int y);
void OnViewMouseMove(EditorContext& context, int x, int y);
void OnViewMouseWheel(EditorContext& context, int delta);
void OnViewKeyDown(EditorContext& context, ViewKey key, bool repeat);
// held: the keys the view still holds down, the released one no longer among them.
void OnViewKeyUp(EditorContext& context, ViewKey key, const vx3d::system::HeldKeys& held);
// Whether the 20 ms timer should redraw: while the camera moves or the in-editor simulation
// runs with no crash message, menu or modal dialog open.
bool OnViewTimer(EditorContext& context);

