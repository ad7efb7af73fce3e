#include "editor/scene/InsidePreview.h"

#include <cmath>
#include <utility>

#include "editor/base/EditorContext.h"
#include "editor/base/InteractionFlags.h"
#include "editor/base/UIRefresh.h"
#include "editor/scene/EditSession.h"
#include "editor/scene/FrameClock.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/ViewWindow.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/SimulationLogger.h"
#include "model/train/Car.h"
#include "model/train/Train.h"

namespace {

// The eye of the ride: half the heartline above the frame, along its own up axis, as a view.
vx3d::Matrix4 rideView(vx3d::Matrix4 frame, const CoasterStyle* style) {
    const float heartline = style != nullptr ? style->getHeartlineHeight() : 0.0f;
    frame.translate(0.0f, heartline * 0.5f, 0.0f);
    frame.invertRigid();
    return frame;
}

} // namespace

InsidePreview::InsidePreview(EditSession& session, const ViewWindow& window, std::function<bool()> moveOpen)
    : session(session), window(window), moveOpen(std::move(moveOpen)) {}

void InsidePreview::resetFrameTimes() {
    lastFrameTime = 0;
    elapsedTime = 0;
}

void InsidePreview::setCameraMoving(bool moving) {
    if (moving == cameraMoving) {
        return;
    }
    const TrackDocument* document = session.getDocument();
    if (document == nullptr || document->trains().simulation().running == 0) {
        resetFrameTimes();
        if (!moving) {
            userInterface().invalidateView();
        }
    }
    cameraMoving = moving;
}

void InsidePreview::setSimulationRunning(bool run) {
    session.beginSession(nullptr);
    TrackDocument& doc = *session.getDocument();
    const bool simulating = doc.trains().simulation().running != 0;
    if (run && !simulating && session.isEditable()) {
        session.setEditable(false, 0);
        // A track that cannot be simulated does not start; it must stay editable then.
        if (!doc.setSimulationEnabled(true)) {
            session.setEditable(true, 0);
        }
        resetFrameTimes();
    } else if (!run && simulating) {
        session.setEditable(true, 0);
        doc.setSimulationEnabled(false);
        resetFrameTimes();
        userInterface().invalidateView();
    } else if (!run && !session.isEditable() && !(moveOpen && moveOpen())) {
        // The document stopped by itself (an update or a load reset its simulation) while the
        // session still held editing off for the ride: Stop gives editing back.
        session.setEditable(true, 0);
        resetFrameTimes();
        userInterface().invalidateView();
    }
    session.endSession(nullptr);
    refreshUI(programContext());
}

void InsidePreview::stepInsidePreview() {
    TrackDocument* document = session.getDocument();
    if (document == nullptr || guarded) {
        return;
    }
    const uint32_t now = previewFrameClock().now();
    if (lastFrameTime == 0) {
        elapsedTime = 0;
    } else {
        elapsedTime = now - lastFrameTime;
    }
    lastFrameTime = now;

    TrackDocument& doc = *document;
    if (doc.trains().simulation().running == 0 || isModalActive()) {
        return;  // a menu or dialog pauses the trains; the timer still runs
    }
    float frameTime = static_cast<float>(elapsedTime) * 0.001f;
    SimulationLogger logger;
    if (doc.trains().simulate(frameTime, &logger)) {
        if (doc.trains().getTrainCount() > 0 && doc.trains().getTrain(0)->getCarCount() > 0) {
            window.get3DView()->rideMatrix = rideView(doc.trains().getTrain(0)->getCar(0)->frame, doc.getStyle());
        }
        return;
    }
    UserInterfacePort& ui = userInterface();
    guarded = true;
    const bool mouseLook = isMouseLook();
    if (mouseLook) {
        ui.setMouseCursorVisible(true);
        ui.clipMouseCursor(false);
    }
    showWrappedMessageBox(getLocalizedText("edit.msg.accicent"), getLocalizedText("edit.title.crash"),
                          UserInterfacePort::kMessageOk, UserInterfacePort::kIconWarning);
    doc.setSimulationEnabled(false);
    if (!session.isEditable()) {
        session.setEditable(true, 0);
    }
    if (mouseLook) {
        ui.setMouseCursorVisible(false);
        ui.clipMouseCursor(true);
    }
    guarded = false;
    ui.invalidateView();
    requestUIUpdate();
}

void InsidePreview::stepCamera() {
    const float factor = isFastMode() ? 2.0f : 1.0f;
    const float seconds = static_cast<float>(elapsedTime) * 0.001f;
    DDDEditorView* camera = window.get3DView();
    if (!camera->riding) {
        // The velocity says where the eye goes (z forward, x to the left); moveCamera takes the
        // shift of the world in camera space, the opposite way.
        camera->moveCamera(cameraVelocity.scaled(-factor * seconds));
        return;
    }
    const TrackDocument* document = session.getDocument();
    if (document == nullptr) {
        return;
    }
    rideDistance += seconds * cameraVelocity.z * factor;
    const float length = document->spline().getTrackLength();
    if (rideDistance < 0.0f) {
        rideDistance += length;
    }
    rideDistance = length < 0.1f ? 0.0f : std::fmod(rideDistance, length);
    vx3d::Matrix4 frame;
    if (document->spline().getFrameAtDistance(rideDistance, &frame, nullptr)) {
        camera->rideMatrix = rideView(frame, document->getStyle());
    }
}
