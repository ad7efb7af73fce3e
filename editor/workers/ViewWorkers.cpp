#include "editor/workers/ViewWorkers.h"

#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "editor/workers/ModeWorkers.h"
#include "model/scenery/SceneObjectInstance.h"

namespace {

void showView(int index) {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    scene->setCurrentView(scene->getView(index));
    scene->getSelectionDrag().onViewChanged();
    updateUI();
}

void zoom(bool in) {
    VXScene* scene = getScene();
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
    if (view->scale != before) {
        view->updateScrollBars(scene->getViewportWidth(), scene->getViewportHeight());
        userInterface().invalidateView();
    }
}

// Flips one display flag of the current view, redraws and refreshes.
void toggleDisplay(bool EditorView::*flag) {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    EditorView* view = scene->getCurrentView();
    view->*flag = !(view->*flag);
    userInterface().invalidateView();
    updateUI();
}

} // namespace

void OnViewTop() { showView(VXScene::kTopView); }
void OnViewFront() { showView(VXScene::kFrontView); }
void OnViewBack() { showView(VXScene::kBackView); }
void OnViewLeft() { showView(VXScene::kLeftView); }
void OnViewRight() { showView(VXScene::kRightView); }

void OnView3D() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->isCurrentView3D()) {
        return;
    }
    scene->setCurrentView(scene->get3DView());
    EditorOptions& options = editorOptions();
    if (options.editMode == EditMode::kAddSupport) {
        options.SupportKind = kSupportKindTubeOrBeam;
    } else {
        options.editMode = EditMode::kSelectModify;
    }
    setMouseLook(false);
    scene->getSelectionDrag().onViewChanged();
    updateUI();
    updateViewCursor();
}

void OnViewZoomIn() { zoom(true); }
void OnViewZoomOut() { zoom(false); }

void OnDisplayShowInside3D() {
    EditorOptions& options = editorOptions();
    options.inside3DShown = !options.inside3DShown;
    userInterface().invalidateView();
    updateUI();
}

void OnDisplayShowGrid() { toggleDisplay(&EditorView::showGrid); }
void OnDisplayShowScenery() { toggleDisplay(&EditorView::showScenery); }
void OnDisplayShowVertices() { toggleDisplay(&EditorView::showVertices); }
void OnDisplayShowSupports() { toggleDisplay(&EditorView::showSupports); }
void OnDisplayShowFreeNodes() { toggleDisplay(&EditorView::showFreeNodes); }
void OnDisplayShowTies() { toggleDisplay(&EditorView::showTies); }
void OnDisplayShowOrigin() { toggleDisplay(&EditorView::showOrigin); }
void OnDisplayShowFirstVertex() { toggleDisplay(&EditorView::showFirstVertex); }
void OnDisplayShowBlockBorders() { toggleDisplay(&EditorView::showBlockBorders); }
void OnDisplayShowShadows() { toggleDisplay(&EditorView::showShadows); }
void OnDisplayShowTextures() { toggleDisplay(&EditorView::displayTextures); }
void OnDisplayShowHeartline() { toggleDisplay(&EditorView::showHeartline); }

void OnToggleSnap() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    EditorView* view = scene->getCurrentView();
    view->snap = !view->snap;
    updateUI();
}

void OnRideOnCoaster() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    DDDEditorView* camera = scene->get3DView();
    camera->riding = !camera->riding;
    userInterface().invalidateView();
    updateUI();
}

void OnDisplayToggleBoundingBox() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    const TrackDocument& document = *scene->getDocument();
    const int mask = static_cast<int>(scene->getCurrentView()->getPickMask());
    for (int i = 0; i < document.selection().getPickObjectCount(); ++i) {
        bool visible = false;
        PickObject* object = document.selection().getPickObject(i, &visible, mask);
        if (object != nullptr && visible && object->selected && dynamic_cast<SceneObjectInstance*>(object) != nullptr) {
            object->showBoundingBox = !object->showBoundingBox;
        }
    }
    userInterface().invalidateView();
}
