#include "editor/workers/PanelWorkers.h"

#include "editor/scene/SceneHooks.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/MouseLookCursor.h"
#include "editor/workers/SettingsWorkers.h"

void OnViewShowVertexPanel() {
    leaveMouseLook();
    userInterface().showVertexPanel();
}

void OnViewShowSupportTubePanel() {
    leaveMouseLook();
    userInterface().showSupportTubePanel();
    updateUI();
}

void installWorkerSceneHooks() {
    setSceneHook(SceneHook::kSegmentSettings, OnSegmentSettings);
    setSceneHook(SceneHook::kVertexPanel, OnViewShowVertexPanel);
    setSceneHook(SceneHook::kSupportTubePanel, OnViewShowSupportTubePanel);
}
