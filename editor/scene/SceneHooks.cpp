#include "editor/scene/SceneHooks.h"

#include "editor/ui/UserInterfacePort.h"

namespace {

SceneHookFunction hooks[static_cast<int>(SceneHook::kCount)] = {};

} // namespace

void setSceneHook(SceneHook hook, SceneHookFunction function) { hooks[static_cast<int>(hook)] = function; }

void runSceneHook(SceneHook hook) {
    if (SceneHookFunction function = hooks[static_cast<int>(hook)]) {
        function();
        return;
    }
    if (hook == SceneHook::kVertexPanel) {
        userInterface().showVertexPanel();
    } else if (hook == SceneHook::kSupportTubePanel) {
        userInterface().showSupportTubePanel();
    }
}
