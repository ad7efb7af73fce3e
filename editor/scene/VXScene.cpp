#include "editor/scene/VXScene.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/OrthographicEditorView.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"

namespace {

// A plug-in may leave a command group open when it returns; the history would then swallow
// every later edit into it, so the host closes it.
void closeGroupLeftOpen(const std::string& fileName) {
    VXScene* scene = getScene();
    if (scene != nullptr && scene->isCompoundOpen()) {
        vx3d::logPrintf("Warning: plugin %s left a command group open\n", fileName.c_str());
        scene->endCompound();
    }
}

} // namespace

void createScene() {
    EditorContext& context = programContext();
    if (context.getScene() == nullptr) {
        VXScene* scene = new VXScene();
        context.setScene(scene);
        context.setProgramHistory(scene);
        context.setReturnHook(&closeGroupLeftOpen);
    }
}

void deleteScene() {
    EditorContext& context = programContext();
    VXScene* scene = context.getScene();
    context.setProgramHistory(nullptr);
    delete scene;
    context.setScene(nullptr);
}

VXScene* getScene() { return programContext().getScene(); }

// The document is made first (a base before the session), the parts after the views.
VXScene::VXScene()
    : EditSession(document),
      picker(document, *this, *this),
      insidePreview(*this, *this, [this] { return selectionDrag.isMoveOpen() || selectionDrag.getPickState().moveOpen; }),
      selectionDrag(*this, picker, *this, &insidePreview) {
    setChangeListener([this](int32_t changeCode) {
        if (VXPlugIn* plugIn = plugInRegistry.getCurrentAutoSupportPlugIn()) {
            plugIn->notifyChange(changeCode);
        }
    });
    views[kTopView] = std::make_unique<TopEditorView>();
    views[kFrontView] = std::make_unique<FrontEditorView>();
    views[kBackView] = std::make_unique<BackEditorView>();
    views[kLeftView] = std::make_unique<LeftEditorView>();
    views[kRightView] = std::make_unique<RightEditorView>();
    views[k3DView] = std::make_unique<DDDEditorView>();
    currentView = views[kTopView].get();
}

VXScene::~VXScene() {
    plugInRegistry.removePlugIns();
    // The document outlives this body; it must not tell a scene that is going away.
    detachDocument();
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
        for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
            if (document.scenery().getSceneObjectInstance(i)->missing) {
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
