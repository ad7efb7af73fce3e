/*
 * Carries out the view commands: switching between the flat views and the 3D one, zooming, and
 * flipping display switches. Apart from the inside-3D switch, which is held in the options,
 * handlers take the scene from the context and do nothing without one. They change the view or
 * scene state first and only then ask the port for a redraw, call updateUI, or both. The display
 * flags sit in the view object itself, so the grid can be on in one view and off in another.
 */
#include "editor/workers/ViewWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "editor/workers/ModeWorkers.h"
#include "model/scenery/SceneObjectInstance.h"

namespace {

// The index is one of VXScene's view constants and is passed on unchecked. The scene gets its new
// view before the selection drag is told, so onViewChanged already finds the new one as current.
void showView(EditorContext& context, int index) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->setCurrentView(scene->getView(index));
    scene->getSelectionDrag().onViewChanged();
    updateUI();
}

// A scene is expected to have a current view: only the scene pointer is tested here.
void zoom(EditorContext& context, bool in) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    EditorView* view = scene->getCurrentView();
    const float before = view->scale;
    if (in) {
        view->zoomIn();
    } else {
        view->zoomOut();
    }
    // A step that leaves the scale as it was needs neither new scroll bars nor a redraw. Exact
    // float comparison works because an untouched scale equals its copy bit for bit.
    if (view->scale != before) {
        view->updateScrollBars(scene->getViewportWidth(), scene->getViewportHeight());
        context.getPort().invalidateView();
    }
}

// Flips one display flag of the current view, redraws and refreshes.
void toggleDisplay(EditorContext& context, bool EditorView::*flag) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    EditorView* view = scene->getCurrentView();
    // The member pointer lets one body serve all the flags passed in below. It can only name a
    // bool member of EditorView, so a switch kept in EditorOptions needs a handler of its own.
    view->*flag = !(view->*flag);
    context.getPort().invalidateView();
    updateUI();
}

} // namespace

void OnViewTop(EditorContext& context) { showView(context, VXScene::kTopView); }
void OnViewFront(EditorContext& context) { showView(context, VXScene::kFrontView); }
void OnViewBack(EditorContext& context) { showView(context, VXScene::kBackView); }
void OnViewLeft(EditorContext& context) { showView(context, VXScene::kLeftView); }
void OnViewRight(EditorContext& context) { showView(context, VXScene::kRightView); }

void OnView3D(EditorContext& context) {
    VXScene* scene = context.getScene();
    // Leaving early when the 3D view is already current also keeps the edit mode: repeating the
    // command does not throw the user back to select/modify.
    if (scene == nullptr || scene->isCurrentView3D()) {
        return;
    }
    scene->setCurrentView(scene->get3DView());
    EditorOptions& options = context.getOptions();
    // Adding supports is the one mode that survives the switch, with its kind forced to tube or
    // beam. Whatever other mode was active becomes select/modify.
    if (options.editMode == EditMode::kAddSupport) {
        options.SupportKind = kSupportKindTubeOrBeam;
    } else {
        options.editMode = EditMode::kSelectModify;
    }
    setMouseLook(false);
    scene->getSelectionDrag().onViewChanged();
    updateUI();
    // Runs last because the view, the edit mode and mouse look may all have just changed.
    updateViewCursor(context);
}

void OnViewZoomIn(EditorContext& context) { zoom(context, true); }
void OnViewZoomOut(EditorContext& context) { zoom(context, false); }

// Needs no scene: the switch belongs to the options, not to a single view, so it holds whichever
// view is current.
void OnDisplayShowInside3D(EditorContext& context) {
    EditorOptions& options = context.getOptions();
    options.inside3DShown = !options.inside3DShown;
    context.getPort().invalidateView();
    updateUI();
}

void OnDisplayShowGrid(EditorContext& context) { toggleDisplay(context, &EditorView::showGrid); }
void OnDisplayShowScenery(EditorContext& context) { toggleDisplay(context, &EditorView::showScenery); }
void OnDisplayShowVertices(EditorContext& context) { toggleDisplay(context, &EditorView::showVertices); }
void OnDisplayShowSupports(EditorContext& context) { toggleDisplay(context, &EditorView::showSupports); }
void OnDisplayShowFreeNodes(EditorContext& context) { toggleDisplay(context, &EditorView::showFreeNodes); }
void OnDisplayShowTies(EditorContext& context) { toggleDisplay(context, &EditorView::showTies); }
void OnDisplayShowOrigin(EditorContext& context) { toggleDisplay(context, &EditorView::showOrigin); }
void OnDisplayShowFirstVertex(EditorContext& context) { toggleDisplay(context, &EditorView::showFirstVertex); }
void OnDisplayShowBlockBorders(EditorContext& context) { toggleDisplay(context, &EditorView::showBlockBorders); }
void OnDisplayShowShadows(EditorContext& context) { toggleDisplay(context, &EditorView::showShadows); }
void OnDisplayShowTextures(EditorContext& context) { toggleDisplay(context, &EditorView::displayTextures); }
void OnDisplayShowHeartline(EditorContext& context) { toggleDisplay(context, &EditorView::showHeartline); }

void OnToggleSnap(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    EditorView* view = scene->getCurrentView();
    view->snap = !view->snap;
    updateUI();
}

// Works on the 3D view even while a flat view is current, and does not switch to it.
void OnRideOnCoaster(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    DDDEditorView* camera = scene->get3DView();
    camera->riding = !camera->riding;
    context.getPort().invalidateView();
    updateUI();
}

// Each object flips its own flag, so a mixed selection stays mixed: with two boxes shown and one
// hidden, the command leaves one shown and two hidden.
void OnDisplayToggleBoundingBox(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    const TrackDocument& document = *scene->getDocument();
    const int mask = static_cast<int>(scene->getCurrentView()->getPickMask());
    for (int i = 0; i < document.selection().getPickObjectCount(); ++i) {
        // Reset on each pass, so one object's visibility cannot carry over to the next.
        bool visible = false;
        PickObject* object = document.selection().getPickObject(i, &visible, mask);
        // The null test has to come first, as the later ones read the object. The cast only
        // filters by type: the flag itself is reached through PickObject.
        if (object != nullptr && visible && object->selected && dynamic_cast<SceneObjectInstance*>(object) != nullptr) {
            object->showBoundingBox = !object->showBoundingBox;
        }
    }
    context.getPort().invalidateView();
}
