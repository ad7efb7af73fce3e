#include "editor/workers/ViewInput.h"

#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"

// Until the scene's mouse editing is connected, the view only redraws for a moving camera.
void OnViewLeftButtonDown(int, int, bool) { userInterface().captureMouse(); }
void OnViewLeftButtonUp(int, int, bool) { userInterface().releaseMouse(); }
void OnViewLeftButtonDoubleClick(int, int) {}
void OnViewRightButtonDown(int, int) {}
void OnViewRightButtonUp(int, int) {}
void OnViewMouseMove(int, int) {}
void OnViewMouseWheel(int) {}
void OnViewKeyDown(int, bool) {}
void OnViewKeyUp(int) {}

bool OnViewTimer() {
    const VXScene* scene = getScene();
    return scene != nullptr && scene->isCameraMoving();
}
