#include "engine/app/ShellState.h"

namespace vx3d {

void ShellState::resetWindowFlags() {
    inputReady = false;
    windowActive = false;
    windowPending = false;
    redrawPending = false;
    quitRequested = false;
    mouseCaptured = false;
    cursorHidden = false;
    clientWidth = 0;
    clientHeight = 0;
    lastCursorX = 0;
    lastCursorY = 0;
    for (int i = 0; i < 3; ++i) {
        buttonDown[i] = false;
        buttonReported[i] = false;
    }
}

ShellState& shellState() {
    static ShellState state;
    return state;
}

} // namespace vx3d
