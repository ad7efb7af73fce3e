#include "editor/scene/VXScene.h"

#include <algorithm>

#include "editor/base/EditorOptions.h"
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"
#include "editor/document/CMainDoc.h"
#include "editor/history/Command.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/OrthographicEditorView.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"

namespace {

VXScene* theScene = nullptr;

} // namespace

void createScene() {
    if (theScene == nullptr) {
        theScene = new VXScene();
    }
}

void deleteScene() {
    delete theScene;
    theScene = nullptr;
}

VXScene* getScene() { return theScene; }

// The history is built first (a base), then the document (a member).
VXScene::VXScene() : currentDocument(&document) {
    document.addObserver(this);
    views[kTopView] = std::make_unique<TopEditorView>();
    views[kFrontView] = std::make_unique<FrontEditorView>();
    views[kBackView] = std::make_unique<BackEditorView>();
    views[kLeftView] = std::make_unique<LeftEditorView>();
    views[kRightView] = std::make_unique<RightEditorView>();
    views[k3DView] = std::make_unique<DDDEditorView>();
    currentView = views[kTopView].get();
    selectionBuffer.resize(kSelectionBufferSize);
}

VXScene::~VXScene() {
    removePlugIns();
    // The document outlives this body; it must not tell a scene that is going away.
    document.removeObserver(this);
    if (openMoveCommand != nullptr) {
        openMoveCommand->release();
        openMoveCommand = nullptr;
    }
    for (auto& view : views) {
        view.reset();
    }
    // A context that went without deinitGL still leaves the light registered and the quadric
    // (plain memory) allocated.
    releaseLightAndQuadric();
    // The history's steps, and a group a plug-in left open, may refer to the document, so they
    // go before it, while it is still whole.
    clear();
    discardOpenCompound();
}

EditorView* VXScene::getView(int index) const {
    return index >= 0 && index < kViewCount ? views[index].get() : nullptr;
}

void VXScene::setCurrentView(EditorView* view) {
    for (const auto& held : views) {
        if (held.get() == view && view != nullptr) {
            currentView = view;
        }
    }
}

DDDEditorView* VXScene::get3DView() const { return static_cast<DDDEditorView*>(views[k3DView].get()); }

bool VXScene::isCurrentView3D() const { return currentView == views[k3DView].get(); }

void VXScene::beginSession(VXPlugIn*) { sessionOpen = true; }

void VXScene::endSession(VXPlugIn* owner) {
    if (!changed && document.getPendingChanges() != 0) {
        document.update(0);
    }
    sessionOpen = false;
    if (!changed) {
        return;
    }
    changed = false;
    if (owner == nullptr && currentAutoSupportPlugIn != nullptr) {
        currentAutoSupportPlugIn->notifyChange(changeCode);
    }
}

bool VXScene::setEditable(bool enable, int32_t owner) {
    if (enable) {
        if (editable) {
            return false;
        }
        editableOwner = owner;
        editable = true;
        return true;
    }
    if (!editable || owner != editableOwner) {
        return false;
    }
    editableOwner = 0;
    editable = false;
    return true;
}

void VXScene::notifyPlugIns() {
    if (currentAutoSupportPlugIn != nullptr) {
        currentAutoSupportPlugIn->notifyChange(changeCode);
    }
}

void VXScene::onObservedChanged(ObservedObject&, uint32_t changes) {
    changed = true;
    changeCode = static_cast<int32_t>(changes);
    markDocumentModified();
}


void VXScene::setCurrentAutoSupportPlugIn(VXPlugIn* plugIn) {
    // Only a record the scene holds can be current: it must not outlive its library.
    const bool held = std::any_of(plugIns.begin(), plugIns.end(),
                                  [plugIn](const std::unique_ptr<VXPlugIn>& p) { return p.get() == plugIn; });
    currentAutoSupportPlugIn = held ? plugIn : nullptr;
}

void VXScene::resetPickState() {
    pickState.draggedObject = nullptr;
    pickState.draggedPoint = -1;
    pickState.moveOpen = false;
    pickState.tubeStartNode = nullptr;
    pickState.tubeStartOwner = nullptr;
    pickState.dragOffset = vx3d::Vector3();
    pickState.leftButtonDown = false;
    pickState.rightPanning = false;
    pickState.panned = false;
}

void VXScene::hideTerraformBrush() {
    if (terraformBrush.shown) {
        terraformBrush.shown = false;
        userInterface().invalidateView();
    }
}

void VXScene::setCameraMoving(bool moving) {
    if (moving == cameraMoving) {
        return;
    }
    if (document.simulation.running == 0) {
        lastFrameTime = 0;
        elapsedTime = 0;
        if (!moving) {
            userInterface().invalidateView();
        }
    }
    cameraMoving = moving;
}

void VXScene::onTrackLoaded() {
    if (!glInitialized) {
        deferredLoad = true;
        return;
    }
    finishTrackLoad();
}

void VXScene::finishTrackLoad() {
    UserInterfacePort& ui = userInterface();
    ui.makeViewGLCurrent();
    loadTerrainTextures(document, false);
    ui.setWaitCursor(true);
    if (SceneObjectLibrary* library = getSceneObjectLibrary()) {
        library->bindInstances(document);
    }
    if (editorOptions().warnings) {
        for (int i = 0; i < document.getSceneObjectInstanceCount(); ++i) {
            if (document.getSceneObjectInstance(i)->missing) {
                showWrappedMessageBox(getLocalizedText("edit.error.containsinvalidreferences"),
                                      getLocalizedText("edit.title.warning"), UserInterfacePort::kMessageOk,
                                      UserInterfacePort::kIconWarning);
                break;
            }
        }
    }
    if (TerrainMap* map = document.getTerrainMap()) {
        map->updateCellLighting(-1, -1, -1, -1, vx3d::getRegisteredSoftwareLights());
    }
    ui.setWaitCursor(false);
    ui.releaseViewGL();
    deferredLoad = false;
}
