#pragma once
#include <functional>

#include "terraformer/math/TerraMath.h"
#include "engine/platform/HeldKeys.h"
#include "terraformer/view/ViewKeys.h"

namespace terraformer {

// The camera of the 3D view and its two modes: in editing mode the left button marks and drags
// heights; in camera mode (a right click switches) the mouse turns the view. It moves on a
// 1 ms timer while something moves and stops the timer on the first idle step. Timer, cursor
// and repaint go through the port to the main window.
struct CameraController {
    enum LookState { kEditing = 0, kWaitingForMotion = 1, kCursorCentred = 2 };

    Vector3 position;
    Vector3 rotation;  // degrees: pitch about x, yaw about y, roll about z (always 0 here)
    int button = 0;    // 1 while the left button is held
    int lookState = kEditing;
    float referenceX = 0.0f;  // mouse position the camera-mode motion is measured from
    float referenceY = 0.0f;
    bool moved = false;
    bool timerRunning = false;
    Vector3 boundsMin;
    Vector3 boundsMax;
    bool boundsEnabled = false;
    bool hasWindow = false;  // timer, cursor and repaint reach the main window only with one

    bool inCameraMode() const { return lookState != kEditing; }
};

// The ground height under a world point (x, z).
using GroundHeight = std::function<float(float x, float z)>;

// Position and rotation 0, flags cleared, no window.
void initCameraController(CameraController& camera);
// Where the program starts: at (0, 10, 0) looking 15 degrees down, kept within (-500, -10,
// -500) to (500, 200, 500), on the main window.
void placeStartCamera(CameraController& camera);
void setCameraWindow(CameraController& camera, bool hasWindow);

void startCameraTimer(CameraController& camera);
// Stops a running timer and shows "FPS: Idle".
void stopCameraTimer(CameraController& camera);

// Button 2 (right) switches between editing and camera mode, hiding the cursor in camera mode;
// button 1 (left) in camera mode starts the timer (the camera flies forward while it is held).
void cameraMouseButtonDown(CameraController& camera, int button, float x, float y);
// In camera mode: 0.2 degrees of turn per pixel away from the reference, then the cursor back
// to the window's centre.
void cameraMouseMove(CameraController& camera, int button, float x, float y);
void cameraMouseButtonUp(CameraController& camera);

// Moves by a displacement in the camera's own frame (x right, y up, z backwards).
void moveCameraRelative(CameraController& camera, float dx, float dy, float dz);
void clampCameraToBounds(CameraController& camera);

// One timer step: 25 units a second (100 with Shift, 6.25 with Control) times the last frame
// time for each of W, S, A, D held (W also while the left button is held in camera mode);
// stops the timer when nothing moves; keeps the bounds and, when asked, the eye 1.8 units above
// the ground; repaints.
void stepCamera(CameraController& camera, const vx3d::system::HeldKeys& keys, float frameTime, bool stayAboveGround,
                const GroundHeight& groundHeight);

} // namespace terraformer
