#include "editor/workers/ViewInput.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/EditorView.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/ViewWorkers.h"
#include "engine/platform/HeldKeys.h"

namespace {

enum KeyCode { kShift = 1, kPageUp, kPageDown, kLeft, kRight, kUp, kDown, kW, kS, kA, kD };

constexpr float kForwardSpeed = 15.0f;   // metres per second
constexpr float kSidewaysSpeed = 10.0f;  // metres per second, positive to the left

void scrollView(EditorContext& context, int dx, int dy) {
    UserInterfacePort& ui = context.getPort();
    int x = 0;
    int y = 0;
    ui.getViewScrollPosition(x, y);
    ui.setViewScrollPosition(x + dx, y + dy);
    ui.invalidateView();
}

// W, S, A, D: in the 3D view (or with its inside picture shown) they set the camera's speed
// and start it; elsewhere they scroll.
void cameraKeyDown(EditorContext& context, VXScene& scene, int code, bool repeat, int scrollStep) {
    if (scene.isCurrentView3D() || context.getOptions().inside3DShown) {
        if (!repeat) {
            switch (code) {
            case kW: scene.getInsidePreview().setForwardSpeed(kForwardSpeed); break;
            case kS: scene.getInsidePreview().setForwardSpeed(-kForwardSpeed); break;
            case kA: scene.getInsidePreview().setSidewaysSpeed(kSidewaysSpeed); break;
            default: scene.getInsidePreview().setSidewaysSpeed(-kSidewaysSpeed); break;
            }
            if (!scene.getInsidePreview().isCameraMoving()) {
                scene.getInsidePreview().setCameraMoving(true);
            }
        }
    } else {
        switch (code) {
        case kW: scrollView(context, 0, -scrollStep); break;
        case kS: scrollView(context, 0, scrollStep); break;
        case kA: scrollView(context, -scrollStep, 0); break;
        default: scrollView(context, scrollStep, 0); break;
        }
    }
}

} // namespace

void OnViewLeftButtonDown(EditorContext& context, int x, int y, bool control) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    if (isMouseLook()) {
        scene->getInsidePreview().setForwardSpeed(kForwardSpeed);
        scene->getInsidePreview().setCameraMoving(true);
    } else {
        scene->getSelectionDrag().onLeftButtonDown(x, y, control);
    }
    scene->endSession(nullptr);
    updateUIIfRequested();
    context.getPort().captureMouse();
}

void OnViewLeftButtonUp(EditorContext& context, int x, int y, bool) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    if (isMouseLook()) {
        if (scene->getInsidePreview().isCameraMoving()) {
            scene->getInsidePreview().setForwardSpeed(0.0f);
            scene->getInsidePreview().setCameraMoving(false);
        }
    } else {
        scene->getSelectionDrag().onLeftButtonUp(x, y);
    }
    scene->endSession(nullptr);
    updateUIIfRequested();
    RubberBand band = scene->getSelectionDrag().getRubberBand();
    band.startX = 0;
    band.startY = 0;
    scene->getSelectionDrag().setRubberBand(band);
    context.getPort().releaseMouse();
}

void OnViewLeftButtonDoubleClick(EditorContext& context, int x, int y) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    scene->getSelectionDrag().onLeftButtonDoubleClick(x, y);
    scene->endSession(nullptr);
}

void OnViewRightButtonDown(EditorContext& context, int x, int y) {
    if (VXScene* scene = context.getScene()) {
        scene->getSelectionDrag().onRightButtonDown(x, y);
    }
}

void OnViewRightButtonUp(EditorContext& context, int x, int y) {
    if (VXScene* scene = context.getScene()) {
        scene->getSelectionDrag().onRightButtonUp(x, y);
        updateViewCursor(context);  // a pan showed the drag cursor
    }
}

void OnViewMouseMove(EditorContext& context, int x, int y) {
    if (VXScene* scene = context.getScene()) {
        scene->getSelectionDrag().onMouseMove(x, y);
    }
}

void OnViewMouseWheel(EditorContext& context, int delta) {
    if (delta > 0) {
        OnViewZoomIn(context);
    } else if (delta < 0) {
        OnViewZoomOut(context);
    }
}

void OnViewKeyDown(EditorContext& context, int code, bool repeat) {
    VXScene* scene = context.getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    const bool fast = isFastMode();
    const float step = scene->getCurrentView()->snapStep * (fast ? 2.0f : 1.0f);
    const int scrollStep = fast ? 20 : 5;
    vx3d::Vector3 delta;
    switch (code) {
    case kShift: setFastMode(true); return;
    case kPageUp: delta.y = step; break;
    case kPageDown: delta.y = -step; break;
    case kLeft: delta.x = -step; break;
    case kRight: delta.x = step; break;
    case kUp: delta.z = -step; break;
    case kDown: delta.z = step; break;
    case kW:
    case kS:
    case kA:
    case kD: cameraKeyDown(context, *scene, code, repeat, scrollStep); return;
    default: return;
    }
    if (scene->getSelectionDrag().isMoveOpen()) {
        scene->getSelectionDrag().moveSelection(delta, false, -1, 0.0f, 0.0f);
    } else if (scene->hasVisibleSelection()) {
        scene->getSelectionDrag().beginMoveSelection(*scene->getDocument(), delta, false, -1, 0.0f, 0.0f);
    } else if (code >= kLeft && !scene->isCurrentView3D()) {
        switch (code) {
        case kLeft: scrollView(context, -scrollStep, 0); break;
        case kRight: scrollView(context, scrollStep, 0); break;
        case kUp: scrollView(context, 0, -scrollStep); break;
        default: scrollView(context, 0, scrollStep); break;
        }
    }
}

void OnViewKeyUp(EditorContext& context, int code, const vx3d::system::HeldKeys& held) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    if (code == kShift) {
        setFastMode(false);
        return;
    }
    if (code >= kPageUp && code <= kDown) {
        scene->getSelectionDrag().endMoveSelection();
        return;
    }
    if (code < kW || code > kD) {
        return;
    }
    // A speed stops only when its opposite key is not held.
    const int opposite = code == kW ? kS : code == kS ? kW : code == kA ? kD : kA;
    if (!held.isHeld(opposite)) {
        if (code == kW || code == kS) {
            scene->getInsidePreview().setForwardSpeed(0.0f);
        } else {
            scene->getInsidePreview().setSidewaysSpeed(0.0f);
        }
    }
    if (scene->getInsidePreview().isCameraMoving() && !held.isHeld(kW) && !held.isHeld(kS) && !held.isHeld(kA) &&
        !held.isHeld(kD)) {
        scene->getInsidePreview().setCameraMoving(false);
    }
}

bool OnViewTimer(EditorContext& context) {
    const VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return false;
    }
    if (scene->getInsidePreview().isCameraMoving()) {
        return true;
    }
    const TrackDocument* document = scene->getDocument();
    if (document == nullptr) {
        return false;
    }
    return document->simulation.running != 0 && !scene->getInsidePreview().isGuarded() && !isModalActive();
}
