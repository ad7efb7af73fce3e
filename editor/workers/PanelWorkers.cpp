/*
 * Shows the two panels after leaving mouse-look and registers them, with the segment settings, as
 * scene hooks in the context.
 */
#include "editor/workers/PanelWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/scene/SceneHooks.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/MouseLookCursor.h"
#include "editor/workers/SettingsWorkers.h"

void OnViewShowVertexPanel(EditorContext& context) {
    leaveMouseLook();
    context.getPort().showVertexPanel();
}

void OnViewShowSupportTubePanel(EditorContext& context) {
    leaveMouseLook();
    context.getPort().showSupportTubePanel();
    updateUI();
}

// The hooks get the panel workers themselves, so a panel opened through a hook also leaves
// mouse-look first.
void installWorkerSceneHooks(EditorContext& context) {
    context.setSceneHook(SceneHook::kSegmentSettings, OnSegmentSettings);
    context.setSceneHook(SceneHook::kVertexPanel, OnViewShowVertexPanel);
    context.setSceneHook(SceneHook::kSupportTubePanel, OnViewShowSupportTubePanel);
}
