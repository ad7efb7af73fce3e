/*
 * Flies the camera of the 3D view from mouse, key and timer events. The mouse handlers switch the
 * look state, turn the view and start the timer; stepCamera then changes the position on each
 * tick. The moved flag links the two: a turn sets it, and the next step sees it and repaints. A
 * step that finds neither the flag nor a movement stops the timer.
 */
#include "terraformer/view/CameraController.h"

#include <algorithm>

#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

constexpr int kTimerPeriodMilliseconds = 1;
constexpr float kDegreesPerPixel = 0.2f;
constexpr float kSpeed = 25.0f;  // units per second
constexpr float kEyeAboveGround = 1.8f;

} // namespace

void initCameraController(CameraController& camera) { camera = CameraController(); }

void placeStartCamera(CameraController& camera) {
    camera.position = Vector3(0.0f, 10.0f, 0.0f);
    camera.rotation = Vector3(-15.0f, 0.0f, 0.0f);
    camera.boundsMin = Vector3(-500.0f, -10.0f, -500.0f);
    camera.boundsMax = Vector3(500.0f, 200.0f, 500.0f);
    camera.boundsEnabled = true;
    camera.hasWindow = true;
}

void setCameraWindow(CameraController& camera, bool hasWindow) { camera.hasWindow = hasWindow; }

void startCameraTimer(CameraController& camera) {
    // Without a window timerRunning stays false, so a later call can still start the timer once a
    // window is set.
    if (camera.timerRunning || !camera.hasWindow) {
        return;
    }
    terraformerPort().startCameraTimer(kTimerPeriodMilliseconds);
    camera.timerRunning = true;
}

void stopCameraTimer(CameraController& camera) {
    if (camera.timerRunning) {
        terraformerPort().stopCameraTimer();
        camera.timerRunning = false;
    }
    terraformerPort().setStatusText(1, "FPS: Idle");
}

void cameraMouseButtonDown(CameraController& camera, int button, float x, float y) {
    camera.button = button;
    camera.referenceX = x;
    camera.referenceY = y;
    if (button == 2) {
        // The right button only switches the mode and is not kept as held; a left button held at
        // that moment is forgotten too, which ends its forward flight.
        camera.button = 0;
        const bool entering = camera.lookState == CameraController::kEditing;
        camera.lookState = entering ? CameraController::kWaitingForMotion : CameraController::kEditing;
        terraformerPort().setCursorVisible(!entering);
    } else if (button == 1 && camera.inCameraMode()) {
        startCameraTimer(camera);
    }
}

void cameraMouseMove(CameraController& camera, int, float x, float y) {
    if (!camera.inCameraMode()) {
        return;
    }
    if (camera.lookState == CameraController::kCursorCentred) {
        // The first motion after the warp reports where the cursor now is.
        camera.referenceX = x;
        camera.referenceY = y;
        // With the reference equal to the position, neither test below finds a difference, so the
        // jump to the centre does not turn the view.
        camera.lookState = CameraController::kWaitingForMotion;
    }
    bool turned = false;
    // A position 10 pixels left of the reference adds 2 degrees of yaw, one 10 pixels right takes
    // 2 away.
    if (x != camera.referenceX) {
        camera.rotation.y += (camera.referenceX - x) * kDegreesPerPixel;
        turned = true;
    }
    if (y != camera.referenceY) {
        camera.rotation.x += (camera.referenceY - y) * kDegreesPerPixel;
        turned = true;
    }
    if (!turned) {
        return;
    }
    camera.moved = true;
    // Set before the cursor is warped, so that a motion event arriving during that call already
    // meets the new state. Without a window the state changes all the same, and the next motion
    // only sets the reference.
    camera.lookState = CameraController::kCursorCentred;
    if (camera.hasWindow) {
        terraformerPort().centreCursor();
    }
    startCameraTimer(camera);
}

void cameraMouseButtonUp(CameraController& camera) { camera.button = 0; }

void moveCameraRelative(CameraController& camera, float dx, float dy, float dz) {
    // The step is turned by yaw, pitch and roll together, so flying forward while looking down
    // also loses height.
    Matrix4 frame = rotationAboutY(static_cast<float>(camera.rotation.y * kDegreesToRadians));
    frame.rotateX(static_cast<float>(camera.rotation.x * kDegreesToRadians));
    frame.rotateZ(static_cast<float>(camera.rotation.z * kDegreesToRadians));
    const Vector3 step = frame.transformVector(Vector3(dx, dy, dz));
    camera.position = Vector3(camera.position.x + step.x, camera.position.y + step.y, camera.position.z + step.z);
}

void clampCameraToBounds(CameraController& camera) {
    // std::clamp requires that no minimum lies above its maximum, so the bounds must be kept in
    // that order.
    camera.position.x = std::clamp(camera.position.x, camera.boundsMin.x, camera.boundsMax.x);
    camera.position.y = std::clamp(camera.position.y, camera.boundsMin.y, camera.boundsMax.y);
    camera.position.z = std::clamp(camera.position.z, camera.boundsMin.z, camera.boundsMax.z);
}

void stepCamera(CameraController& camera, const vx3d::system::HeldKeys& keys, float frameTime, bool stayAboveGround,
                const GroundHeight& groundHeight) {
    float speed = kSpeed;
    // Shift wins when both keys are held.
    if (keys.isHeld(kKeyShift)) {
        speed *= 4.0f;
    } else if (keys.isHeld(kKeyControl)) {
        speed *= 0.25f;
    }
    // A frame time of 0.016 s gives 0.4 units, 1.6 with Shift and 0.1 with Control.
    const float step = speed * frameTime;
    bool movedNow = false;
    // The key and the button share one test, so holding both does not double the speed. W and S
    // together cancel out but still count as movement.
    if (keys.isHeld(kKeyW) || (camera.button == 1 && camera.inCameraMode())) {
        moveCameraRelative(camera, 0.0f, 0.0f, -step);
        movedNow = true;
    }
    if (keys.isHeld(kKeyS)) {
        moveCameraRelative(camera, 0.0f, 0.0f, step);
        movedNow = true;
    }
    if (keys.isHeld(kKeyD)) {
        moveCameraRelative(camera, step, 0.0f, 0.0f);
        movedNow = true;
    }
    if (keys.isHeld(kKeyA)) {
        moveCameraRelative(camera, -step, 0.0f, 0.0f);
        movedNow = true;
    }
    // A turn made by the mouse since the last step counts here as well, so the new view is drawn
    // even with no key held.
    camera.moved = camera.moved || movedNow;
    if (!camera.moved) {
        stopCameraTimer(camera);
        return;
    }
    if (camera.boundsEnabled) {
        clampCameraToBounds(camera);
    }
    // Done after the bounds, so the ground is looked up at the clamped x and z and wins over the
    // upper bound: ground at 250 puts the eye at 251.8 even with a maximum of 200.
    if (stayAboveGround && groundHeight) {
        camera.position.y = std::max(camera.position.y, groundHeight(camera.position.x, camera.position.z) + kEyeAboveGround);
    }
    if (camera.hasWindow) {
        terraformerPort().repaint();
    }
    // While the left button is held the flag stays set and the timer keeps running; otherwise the
    // next step without a movement key stops it.
    if (camera.button != 1) {
        camera.moved = false;
    }
}

} // namespace terraformer
