/*
 * Frees the cursor from mouse-look, either for a scope through MouseLookCursorFreed or for good
 * through leaveMouseLook.
 */
#include "editor/workers/MouseLookCursor.h"

#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"

MouseLookCursorFreed::MouseLookCursorFreed() : freed(isMouseLook()) {
    if (freed) {
        userInterface().setMouseCursorVisible(true);
        userInterface().clipMouseCursor(false);
    }
}

// The state recorded at construction decides, not the current flag, so each release is paired with
// one capture.
MouseLookCursorFreed::~MouseLookCursorFreed() {
    if (freed) {
        userInterface().setMouseCursorVisible(false);
        userInterface().clipMouseCursor(true);
    }
}

void leaveMouseLook() {
    if (!isMouseLook()) {
        return;
    }
    // The camera is stopped first, and only when a scene exists and its camera is moving.
    if (VXScene* scene = getScene(); scene != nullptr && scene->getInsidePreview().isCameraMoving()) {
        scene->getInsidePreview().setCameraVelocity(vx3d::Vector3());
        scene->getInsidePreview().setCameraMoving(false);
    }
    userInterface().setMouseCursorVisible(true);
    userInterface().clipMouseCursor(false);
    setMouseLook(false);
}
