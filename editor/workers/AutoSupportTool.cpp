/*
 * Looks up the scene's current auto-support plug-in afresh on each call, so running the tool does
 * not depend on an earlier check still being true.
 */
#include "editor/workers/AutoSupportTool.h"

#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"

bool hasAutoSupportTool() {
    const VXScene* scene = getScene();
    return scene != nullptr && scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() != nullptr;
}

void runAutoSupportTool() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() == nullptr) {
        return;
    }
    scene->getPlugInRegistry().getCurrentAutoSupportPlugIn()->runTool();
}
