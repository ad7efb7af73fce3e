/*
 * Translates mouse, wheel, key and timer events of the editing view into actions on the current
 * scene. Mouse buttons either drive the camera, in mouse-look, or feed the scene's selection drag,
 * while keys move the selection, steer the camera or scroll. Presses and releases work in pairs:
 * the press starts a camera run, a selection move, fast mode or mouse capture, and the matching
 * release ends it. The timer handler reports whether such motion or a running simulation needs
 * redrawing.
 */
#include "editor/workers/ViewInput.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/ViewKey.h"
#include "editor/views/EditorView.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/ViewWorkers.h"
#include "engine/platform/HeldKeys.h"

namespace {

constexpr float kForwardSpeed = 15.0f;   // metres per second
constexpr float kSidewaysSpeed = 10.0f;  // metres per second, positive to the left

// Relative scroll: the present position is read, shifted by the given step and written back, then
// the view is redrawn.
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
void cameraKeyDown(EditorContext& context, VXScene& scene, ViewKey key, bool repeat, int scrollStep) {
    if (scene.isCurrentView3D() || context.getOptions().inside3DShown) {
        // Auto-repeat is ignored since the first press has already set the speed, which holds
        // until the key is released.
        if (!repeat) {
            switch (key) {
            case ViewKey::W: scene.getInsidePreview().setForwardSpeed(kForwardSpeed); break;
            case ViewKey::S: scene.getInsidePreview().setForwardSpeed(-kForwardSpeed); break;
            case ViewKey::A: scene.getInsidePreview().setSidewaysSpeed(kSidewaysSpeed); break;
            // The caller passes W, S, A or D only, so the default is D; it is negative because
            // sideways speed counts positive to the left.
            default: scene.getInsidePreview().setSidewaysSpeed(-kSidewaysSpeed); break;
            }
            if (!scene.getInsidePreview().isCameraMoving()) {
                scene.getInsidePreview().setCameraMoving(true);
            }
        }
    } else {
        switch (key) {
        // Scroll positions grow downwards, so W subtracts the step to move up.
        case ViewKey::W: scrollView(context, 0, -scrollStep); break;
        case ViewKey::S: scrollView(context, 0, scrollStep); break;
        case ViewKey::A: scrollView(context, -scrollStep, 0); break;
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
    // The session encloses the drag handling and must be closed by endSession on the same path;
    // the null check above returns before it is opened.
    scene->beginSession(nullptr);
    // In mouse-look the left button acts as a forward key and the selection is not touched.
    if (isMouseLook()) {
        scene->getInsidePreview().setForwardSpeed(kForwardSpeed);
        scene->getInsidePreview().setCameraMoving(true);
    } else {
        scene->getSelectionDrag().onLeftButtonDown(x, y, control);
    }
    scene->endSession(nullptr);
    updateUIIfRequested();
    // With the mouse captured, the release reaches this view even when the pointer has left it;
    // OnViewLeftButtonUp gives the capture back.
    context.getPort().captureMouse();
}

void OnViewLeftButtonUp(EditorContext& context, int x, int y, bool) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    if (isMouseLook()) {
        // Skipped when the camera is already at rest, for example after a key release has stopped
        // it.
        if (scene->getInsidePreview().isCameraMoving()) {
            scene->getInsidePreview().setForwardSpeed(0.0f);
            scene->getInsidePreview().setCameraMoving(false);
        }
    } else {
        scene->getSelectionDrag().onLeftButtonUp(x, y);
    }
    scene->endSession(nullptr);
    updateUIIfRequested();
    // The band is fetched as a copy, so the reset start point has to be stored back. This comes
    // after onLeftButtonUp, which may still need the band's start.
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
    // Only the sign counts: a delta of 120 and one of 360 both zoom by one step, and zero does
    // nothing.
    if (delta > 0) {
        OnViewZoomIn(context);
    } else if (delta < 0) {
        OnViewZoomOut(context);
    }
}

void OnViewKeyDown(EditorContext& context, ViewKey key, bool repeat) {
    VXScene* scene = context.getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    const bool fast = isFastMode();
    // The move step follows the current view's snap: a snap of 0.5 moves by 0.5, or by 1.0 in fast
    // mode.
    const float step = scene->getCurrentView()->snapStep * (fast ? 2.0f : 1.0f);
    const int scrollStep = fast ? 20 : 5;
    vx3d::Vector3 delta;
    switch (key) {
    // Shift only switches the mode; the larger steps apply from the next key event on.
    case ViewKey::Shift: setFastMode(true); return;
    // Page keys move along y, Left and Right along x, Up and Down along z.
    case ViewKey::PageUp: delta.y = step; break;
    case ViewKey::PageDown: delta.y = -step; break;
    case ViewKey::Left: delta.x = -step; break;
    case ViewKey::Right: delta.x = step; break;
    case ViewKey::Up: delta.z = -step; break;
    case ViewKey::Down: delta.z = step; break;
    case ViewKey::W:
    case ViewKey::S:
    case ViewKey::A:
    case ViewKey::D: cameraKeyDown(context, *scene, key, repeat, scrollStep); return;
    default: return;
    }
    // The first press with a visible selection opens a move; auto-repeats then find it open and
    // extend it, until OnViewKeyUp ends it. Scrolling is left for when there is nothing to move.
    if (scene->getSelectionDrag().isMoveOpen()) {
        scene->getSelectionDrag().moveSelection(delta, false, -1, 0.0f, 0.0f);
    } else if (scene->hasVisibleSelection()) {
        scene->getSelectionDrag().beginMoveSelection(*scene->getDocument(), delta, false, -1, 0.0f, 0.0f);
    } else if (key >= ViewKey::Left && !scene->isCurrentView3D()) {
        switch (key) {
        case ViewKey::Left: scrollView(context, -scrollStep, 0); break;
        case ViewKey::Right: scrollView(context, scrollStep, 0); break;
        case ViewKey::Up: scrollView(context, 0, -scrollStep); break;
        default: scrollView(context, 0, scrollStep); break;
        }
    }
}

void OnViewKeyUp(EditorContext& context, ViewKey key, const vx3d::system::HeldKeys& held) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    if (key == ViewKey::Shift) {
        setFastMode(false);
        return;
    }
    // Relies on the page and arrow keys being consecutive in ViewKey. The call is made even if the
    // key only scrolled and no move was opened.
    if (key >= ViewKey::PageUp && key <= ViewKey::Down) {
        scene->getSelectionDrag().endMoveSelection();
        return;
    }
    // Likewise W, S, A and D must form one unbroken range; any other key ends here.
    if (key < ViewKey::W || key > ViewKey::D) {
        return;
    }
    const auto isHeld = [&held](ViewKey other) { return held.isHeld(int(other)); };
    // A speed stops only when its opposite key is not held.
    const ViewKey opposite = key == ViewKey::W   ? ViewKey::S
                             : key == ViewKey::S ? ViewKey::W
                             : key == ViewKey::A ? ViewKey::D
                                                 : ViewKey::A;
    // If S is pressed while W is held, the speed turns to -15; releasing W then leaves it, because
    // S still drives the camera.
    if (!isHeld(opposite)) {
        if (key == ViewKey::W || key == ViewKey::S) {
            scene->getInsidePreview().setForwardSpeed(0.0f);
        } else {
            scene->getInsidePreview().setSidewaysSpeed(0.0f);
        }
    }
    // The camera stops only after the last of the four keys. Releasing W while A is held zeroes
    // the forward speed, but the sideways motion goes on.
    if (scene->getInsidePreview().isCameraMoving() && !isHeld(ViewKey::W) && !isHeld(ViewKey::S) &&
        !isHeld(ViewKey::A) && !isHeld(ViewKey::D)) {
        scene->getInsidePreview().setCameraMoving(false);
    }
}

bool OnViewTimer(EditorContext& context) {
    const VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return false;
    }
    // Tested before the document, so a moving camera is redrawn even when the scene has none.
    if (scene->getInsidePreview().isCameraMoving()) {
        return true;
    }
    const TrackDocument* document = scene->getDocument();
    if (document == nullptr) {
        return false;
    }
    return document->trains().simulation().running != 0 && !scene->getInsidePreview().isGuarded() && !isModalActive();
}
