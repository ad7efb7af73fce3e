/*
 * Turns the mouse, wheel and key events of the 3D view into camera movement and terrain edits. The
 * handlers share state.input: a button press records the button, the drag's start and whether the
 * drag unmarks, and later moves act on those values. A mouse move or button press goes to the
 * camera first, and the left button edits only while the camera is not in camera mode. Without
 * Shift or Control a left drag marks points; with either it changes heights. Undo snapshots are
 * pushed before the edit, once for a height drag or a wheel run, while plain marking pushes none.
 */
#include "terraformer/view/ViewInput.h"

#include <cmath>

#include "terraformer/view/TerraScene.h"
#include "terraformer/view/TerrainPicking.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

int pickAt(TerraScene& state, float x, float y) {
    const int index = state.input.pickCell ? state.input.pickCell(x, y) : pickTerrainCell(state, x, y);
    // The terrain's own name, and anything that is no grid index, is no hit.
    return index >= 0 && static_cast<size_t>(index) < state.terrain.pointCount() ? index : kNoPick;
}

void markOrUnmark(TerraScene& state, int index) {
    // The index counts row by row: with a width of 65, index 200 is column 5 of row 3. It must
    // have passed pickAt, since kNoPick would give no valid cell.
    const int column = index % state.terrain.width;
    const int row = index / state.terrain.width;
    if (state.input.keys.isHeld(kKeyDelete) || state.input.dragUnmarks) {
        unmarkCell(state.terrain, state.toolSettings, column, row);
    } else {
        markCellBrush(state.terrain, state.toolSettings, column, row);
    }
    terraformerPort().repaint();
}

void pushSnapshot(TerraScene& state) {
    pushUndoSnapshot(state.terrain);
    updateUndoMenu(state.terrain);
}

} // namespace

void onViewKeyDown(TerraScene& state, int keyCode) {
    // A held key repeats its press; only a new one ends a wheel run (Shift may be held for it).
    if (!state.input.keys.isHeld(keyCode)) {
        endWheelGesture(state.input);
    }
    state.input.keys.press(keyCode);
    startCameraTimer(state.camera);
    if (keyCode == kKeySpace) {
        // Space is released at once, so it never counts as held: its repeats pass the check above
        // as new presses, and each pushes a snapshot and clears again.
        state.input.keys.release(keyCode);
        pushSnapshot(state);
        clearAllMarkers(state.terrain);
        terraformerPort().repaint();
    }
}

void onViewKeyUp(TerraScene& state, int keyCode) { state.input.keys.release(keyCode); }

void onViewMouseMove(TerraScene& state, float x, float y) {
    ViewInput& input = state.input;
    input.mouseX = x;
    input.mouseY = y;
    // The distance is measured from where the run began, not from the last event, so slow drift
    // adds up: from x 100, a move to 104 keeps the run open and 105 ends it.
    if (std::fabs(x - input.wheelGestureX) > ViewInput::kWheelGestureSlack ||
        std::fabs(y - input.wheelGestureY) > ViewInput::kWheelGestureSlack) {
        endWheelGesture(input);
    }
    cameraMouseMove(state.camera, input.button, x, y);
    if (state.camera.inCameraMode() || input.button != ViewInput::kLeftButton) {
        return;
    }
    const bool shift = input.keys.isHeld(kKeyShift);
    const bool control = input.keys.isHeld(kKeyControl);
    if (shift || control) {
        const float factor = shift ? (control ? 0.01f : 0.5f) : 0.1f;
        // y grows downwards, so dragging up gives a positive amount: from 200 to 190 with Control
        // alone is 10 x 0.1 = 1.
        raiseMarkedPoints(state.terrain, state.toolSettings, (input.lastDragY - y) * factor);
        terraformerPort().repaint();
        // The next step must measure from here, or the distance already applied would be added
        // again.
        input.lastDragY = y;
        return;
    }
    const int index = pickAt(state, x, y);
    if (index != kNoPick) {
        markOrUnmark(state, index);
    }
}

void onViewLeftButtonDown(TerraScene& state, float x, float y) {
    ViewInput& input = state.input;
    endWheelGesture(input);
    input.button = ViewInput::kLeftButton;
    cameraMouseButtonDown(state.camera, 1, x, y);
    if (state.camera.inCameraMode()) {
        return;
    }
    input.lastDragY = y;
    if (input.keys.isHeld(kKeyShift) || input.keys.isHeld(kKeyControl)) {
        // A height drag starts: one snapshot for all of it.
        pushSnapshot(state);
        return;
    }
    // A drag that begins on nothing marks, whatever the drag before it did.
    input.dragUnmarks = false;
    const int index = pickAt(state, x, y);
    if (index == kNoPick) {
        return;
    }
    // The first point decides for the whole drag. It has to be read before markOrUnmark changes
    // that very marker.
    input.dragUnmarks = state.terrain.markers[static_cast<size_t>(index)] == kMarkerPrimary;
    markOrUnmark(state, index);
}

void onViewButtonUp(TerraScene& state) {
    state.input.button = ViewInput::kNoButton;
    cameraMouseButtonUp(state.camera);
}

void onViewRightButtonDown(TerraScene& state, float x, float y) {
    endWheelGesture(state.input);
    state.input.button = ViewInput::kRightButton;
    cameraMouseButtonDown(state.camera, 2, x, y);
    // The mode is read after the camera has handled the press, so the text shows the mode that
    // press left behind.
    terraformerPort().setStatusText(2, state.camera.inCameraMode() ? "Camera Mode" : "Editing Mode");
}

void onViewMouseWheel(TerraScene& state, int delta, bool shift, bool control, uint32_t time) {
    ViewInput& input = state.input;
    // The unsigned difference stays right when the time stamp wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms. A pause of exactly 1000 ms still continues the run.
    if (input.wheelGestureOpen && time - input.lastWheelTime > ViewInput::kWheelGesturePause) {
        endWheelGesture(input);
    }
    if (!input.wheelGestureOpen) {
        pushSnapshot(state);
        input.wheelGestureOpen = true;
        input.wheelGestureX = input.mouseX;
        input.wheelGestureY = input.mouseY;
    }
    input.lastWheelTime = time;
    // One notch of 120 gives 0.6 plain, 1.2 with Shift and 0.12 with Control.
    const float factor = shift ? 0.01f : (control ? 0.001f : 0.005f);
    raiseMarkedPoints(state.terrain, state.toolSettings, static_cast<float>(delta) * factor);
    terraformerPort().repaint();
}

void endWheelGesture(ViewInput& input) { input.wheelGestureOpen = false; }

void onViewCameraTimer(TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    // The camera gets a height lookup instead of the terrain; the lookup holds a reference, so it
    // reads the grid as it is at the time of the call.
    stepCamera(state.camera, state.input.keys, state.view.frameTimer.frameTime, state.switches.stayAboveGround,
               [&terrain](float x, float z) { return terrainHeightAt(terrain, x, z); });
}

} // namespace terraformer
