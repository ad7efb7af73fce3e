/*
 * Starts and stops the in-editor simulation through the scene's inside preview, and runs the
 * preferences dialog. Preferences travel through a local record: it is filled from the current
 * view, the scene and the options, edited by the dialog and written back only when accepted.
 */
#include "editor/workers/SimulationWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/dialogs/PreferencesSettings.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/TrackWarnings.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/EditorView.h"

void OnStartSimulation(EditorContext& context) {
    VXScene* scene = context.getScene();
    // The null test comes first, so without a scene no warnings are shown. A shown warning keeps
    // the simulation from starting, yet updateUI still runs.
    if (scene != nullptr && !showTrackWarnings()) {
        showRaisedSettings();
        scene->getInsidePreview().setSimulationRunning(true);
    }
    updateUI();
}

void OnStopSimulation(EditorContext& context) {
    if (VXScene* scene = context.getScene()) {
        scene->getInsidePreview().setSimulationRunning(false);
    }
    updateUI();
}

void OnOptionsPreferences(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    EditorOptions& options = context.getOptions();
    const EditorView* current = scene->getCurrentView();
    PreferencesSettings settings;
    settings.gridVerticalSpacing = current->gridVertical;
    settings.gridHorizontalSpacing = current->gridHorizontal;
    settings.gridSpacingMinimum = 0.1f;
    settings.gridSpacingMaximum = 100.0f;
    // Both apply-to-all choices start off at each opening, so spreading values over the views has
    // to be chosen anew.
    settings.gridApplyToAll = false;
    settings.moveSnap = current->snapStep;
    settings.pickingArea = current->snapRadius;
    settings.pickingAreaMinimum = 1;
    settings.pickingAreaMaximum = 50;
    settings.moveSnapMinimum = 0.01f;
    settings.moveSnapMaximum = 10.0f;
    settings.snapApplyToAll = false;
    settings.inside3DSize = static_cast<float>(options.inside3DSize);
    settings.undoEnabled = scene->undoEnabled;
    settings.autoScale = options.autoScale;
    settings.autoCenter = options.autoCenter;
    // Nothing outside the local record has been touched yet, so leaving here is a complete cancel.
    if (!context.getPort().showPreferencesDialog(settings)) {
        return;
    }
    options.autoScale = settings.autoScale;
    options.autoCenter = settings.autoCenter;
    scene->undoEnabled = settings.undoEnabled;
    if (!settings.undoEnabled) {
        scene->clear();
    }
    // Grid and snap are spread independently: with only gridApplyToAll set, each view gets the new
    // spacing but just the current one gets the new snap step and picking area.
    for (int i = 0; i < VXScene::kViewCount; ++i) {
        EditorView* view = scene->getView(i);
        if (settings.gridApplyToAll || view == current) {
            view->setGridSpacing(settings.gridVerticalSpacing, settings.gridHorizontalSpacing);
        }
        if (settings.snapApplyToAll || view == current) {
            view->setSnap(settings.moveSnap, settings.pickingArea);
        }
    }
    // The dialog handles this whole number as a float; the cast drops any fraction, so 49.9
    // becomes 49.
    options.inside3DSize = static_cast<int32_t>(settings.inside3DSize);
    context.getPort().invalidateView();
    updateUI();
}
