#pragma once

class EditorContext;

namespace vx3d::system {
class HeldKeys;
}

// The editing view's input, as the window layer hands it over: window pixels (y from the top),
// wheel deltas of 120 per notch and the view's own key codes: 1 Shift, 2 Page Up, 3 Page Down,
// 4 Left, 5 Right, 6 Up, 7 Down, 8 W, 9 S, 10 A, 11 D. repeat is set for a key held down.
void OnViewLeftButtonDown(EditorContext& context, int x, int y, bool control);
void OnViewLeftButtonUp(EditorContext& context, int x, int y, bool shift);
void OnViewLeftButtonDoubleClick(EditorContext& context, int x, int y);
void OnViewRightButtonDown(EditorContext& context, int x, int y);
void OnViewRightButtonUp(EditorContext& context, int x, int y);
void OnViewMouseMove(EditorContext& context, int x, int y);
void OnViewMouseWheel(EditorContext& context, int delta);
void OnViewKeyDown(EditorContext& context, int code, bool repeat);
// held: the keys the view still holds down, the released one no longer among them.
void OnViewKeyUp(EditorContext& context, int code, const vx3d::system::HeldKeys& held);
// Whether the 20 ms timer should redraw: while the camera moves or the in-editor simulation
// runs with no crash message, menu or modal dialog open.
bool OnViewTimer(EditorContext& context);

