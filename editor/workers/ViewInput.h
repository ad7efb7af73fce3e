#pragma once

// The editing view's mouse, wheel, key and timer input, as the window layer hands it over in
// view pixels. Key codes: 1 Shift, 2 Page Up, 3 Page Down, 4 Left, 5 Right, 6 Up, 7 Down,
// 8 W, 9 S, 10 A, 11 D. Wheel deltas are 120 per notch.
void OnViewLeftButtonDown(int x, int y, bool control);
void OnViewLeftButtonUp(int x, int y, bool shift);
void OnViewLeftButtonDoubleClick(int x, int y);
void OnViewRightButtonDown(int x, int y);
void OnViewRightButtonUp(int x, int y);
void OnViewMouseMove(int x, int y);
void OnViewMouseWheel(int delta);
void OnViewKeyDown(int code, bool repeat);
void OnViewKeyUp(int code);
// Whether the 20 ms timer should redraw the view: the camera moves, or the simulation runs
// while no crash is shown and no menu or modal dialog is open.
bool OnViewTimer();
