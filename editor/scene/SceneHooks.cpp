/*
 * Answers a scene hook with the function set in the context or, for the two panel hooks, through
 * the context's port.
 */
#include "editor/scene/SceneHooks.h"

#include "editor/ui/UserInterfacePort.h"

void runSceneHook(EditorContext& context, SceneHook hook) {
    if (SceneHookFunction function = context.getSceneHook(hook)) {
        function(context);
        return;
    }
    if (hook == SceneHook::kVertexPanel) {
        context.getPort().showVertexPanel();
    } else if (hook == SceneHook::kSupportTubePanel) {
        context.getPort().showSupportTubePanel();
    }
}
