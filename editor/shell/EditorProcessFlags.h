#pragma once

// The editor's process-wide interaction flags (user-interface thread only).

// Mouse-look: the 3D view's camera follows the mouse, the cursor hidden and clipped.
bool isMouseLook();
void setMouseLook(bool on);

// Shift is held in the editing view: the camera and the arrow keys go faster, and the
// terraform brush levels its area first.
bool isFastMode();
void setFastMode(bool on);

// A menu loop or modal dialog of the shell is open: the view does not redraw for the running
// simulation meanwhile. Returns the value set.
bool isModalActive();
bool setModalActive(bool on);

// The tip of the day at start-up, when "showtip" is on (the dialog may turn it off).
void showTipAtStartup();

// Another application came to the front (active false) or the editor did: remembered for the
// view; in mouse-look the cursor is freed while inactive and captured again when active.
void OnActivateApp(bool active);
