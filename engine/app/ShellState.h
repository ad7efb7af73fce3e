#pragma once
#include "engine/app/KeyTranslationTable.h"

namespace vx3d {

class VX3DApp;

// The process-wide state of the application shell; there is one window and one application.
struct ShellState {
    VX3DApp* application = nullptr;  // set by the application's constructor

    bool inputReady = false;     // the window exists
    bool windowActive = false;
    bool windowPending = false;  // the next loop pass (re)creates the window
    bool redrawPending = false;
    bool quitRequested = false;
    bool mouseCaptured = false;
    bool cursorHidden = false;

    int clientWidth = 0;  // from the last size message, pixels
    int clientHeight = 0;
    int lastCursorX = 0;  // last polled cursor position, client coordinates
    int lastCursorY = 0;

    // Left, right, middle: the state the last button message told and the state last
    // reported to the application.
    bool buttonDown[3] = {false, false, false};
    bool buttonReported[3] = {false, false, false};

    KeyTranslationTable keys;

    // Back to no window and no flags; the application pointer and key table stay.
    void resetWindowFlags();
};

ShellState& shellState();

} // namespace vx3d
