// The in-editor ride's frame steps. The ride preview is not part of the editor yet, so a frame
// has nothing to advance and the camera nothing to move.
#include "editor/scene/VXScene.h"

void VXScene::stepInsidePreview() {}

void VXScene::stepCamera() {}
