#pragma once

// The editor's process-wide interaction flags (user-interface thread only): the scene, the
// workers and the window layer all read them.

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
