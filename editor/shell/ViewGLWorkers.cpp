#include "editor/shell/ViewGLWorkers.h"

#include "editor/scene/VXScene.h"
#include "editor/shell/ShellServices.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/Log.h"
#include "engine/sound/SoundLayer.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/sound/RCSoundLayer.h"

void OnViewInitGL() {
    vx3d::logPrintf("OnViewInitGL\n");
    initRendererForMainWindow();
    vx3d::logPrintf("OnInitGL\n");
    if (RCSoundLayer* sound = getRideSoundLayer()) {
        sound->init(vx3d::sound::createDirectSoundLayer());
    }
    if (VXScene* scene = getScene()) {
        scene->OnInitGL();
    }
}

void OnViewResize(int width, int height) {
    if (VXScene* scene = getScene()) {
        scene->setViewportSize(width, height);
    }
}

void OnViewDraw() {
    if (VXScene* scene = getScene()) {
        scene->drawFrame();
    }
}

void OnViewDeinitGL() {
    vx3d::logPrintf("OnViewDeinitGL\n");
    if (VXScene* scene = getScene()) {
        scene->deinitGL();
    }
    if (SceneObjectLibrary* library = getSceneObjectLibrary()) {
        library->disposeAll();
    }
    // The sound layer is not stopped here: the track's station sounds are the layer's objects
    // and the track lives on until the scene is deleted, so stopping it now would leave them
    // dangling. It stops when the global services go, after the scene (ExitApplication).
    vx3d::VX3DEngine::deinitRenderer();
}
