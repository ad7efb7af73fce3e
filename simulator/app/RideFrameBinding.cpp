/*
 * Lends a ride to the shared renderer for the length of one frame. Values and borrowed pointers
 * are copied in, hooks are bound to the ride, the frame is drawn, and what it changed is copied
 * back. Afterwards the hooks and borrowed pointers are cleared, so between frames the renderer
 * holds no way into a ride that may be unloaded.
 */
#include "simulator/app/RideFrameBinding.h"

#include "model/document/TrackDocument.h"
#include "model/train/Train.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"

namespace {

// Runs twice per frame, before drawing and again from the updateCamera hook. A new camera value in
// SimRide that the frame needs belongs here, or the renderer draws with a stale one.
void takeCamera(const SimRide& ride, RideRenderer& frame) {
    frame.viewMatrix = ride.viewMatrix;
    frame.eyePosition = ride.eyePosition;
    frame.windPosition = ride.windPosition;
    frame.fieldOfView = ride.fieldOfView;
    frame.nearDistance = ride.nearDistance;
    frame.farDistance = ride.farDistance;
    frame.zoomFactor = ride.zoomFactor;
    frame.cameraJumped = ride.cameraJumped;
    frame.trainSpeed = ride.trainSpeed;
    frame.gVertical = ride.gVertical;
    frame.gLateral = ride.gLateral;
    frame.gLongitudinal = ride.gLongitudinal;
}

} // namespace

// The ride's values are the lasting ones and the renderer's are working copies: a field that the
// frame changes but that is not copied back below would be overwritten at the next call.
void renderRideFrame(SimRide& ride) {
    RideRenderer& frame = rideRenderer();
    // The wind of this frame still hears the previous frame's camera.
    takeCamera(ride, frame);
    const RideViewKind view = ride.currentViewKind();
    frame.onboardView = ride.currentView != nullptr && ride.currentView->isOnboard();
    frame.chaseView = view == RideViewKind::Ride || view == RideViewKind::FlyBy || view == RideViewKind::Pursuit;
    frame.clearsColour = view == RideViewKind::FlyBy || view == RideViewKind::Pursuit;
    frame.simulationStep = ride.simulationStep;
    frame.framesPerSecond = ride.framesPerSecond;
    frame.currentFrameTime = ride.currentFrameTime;
    frame.rideStartTime = ride.rideStartTime;
    frame.renderedFrames = ride.renderedFrames;
    frame.simulationRuns = ride.simulationRunning();
    frame.scene = ride.scene;
    frame.flare = ride.flare;
    // Borrowed from the ride's owning pointer, valid while the ride keeps the document.
    frame.document = ride.document.get();
    frame.windSound = ride.windSound;
    frame.fogEnabled = ride.fogEnabled;
    frame.sunVisible = ride.sunVisible;
    frame.shadowsVisible = ride.shadowsVisible;
    frame.cloudsVisible = ride.cloudsVisible;
    frame.groundVisible = ride.groundVisible;
    frame.flaresVisible = ride.flaresVisible;
    // The statistics switch belongs to the application ("-nostats"); the ride's copy follows it.
    frame.statisticsVisible = ride.app != nullptr ? ride.app->statisticsVisible : ride.statisticsVisible;
    frame.helpPage = ride.helpPage;
    frame.gLimits.values = ride.gLimits;
    frame.message = &ride.message;
    frame.automaticMotionBlur = ride.automaticMotionBlur;
    frame.screenshotRequested = ride.screenshotRequested;
    frame.screensaver.lastCheck = ride.lastScreensaverCheck;
    frame.screensaver.lastViewChange = ride.lastViewChange;

    frame.hooks.updateCamera = [&ride, &frame] {
        ride.updateCamera();
        takeCamera(ride, frame);
    };
    frame.hooks.switchView = [&ride] { return ride.switchView(); };
    // The application takes the command when there is one; a ride that runs alone handles it
    // itself.
    frame.hooks.executeCommand = [&ride](int command, bool down) {
        if (ride.app != nullptr) {
            ride.app->executeCommand(command, down);
        } else {
            ride.executeCommand(command, down);
        }
    };
    frame.hooks.stationStops = [&ride] {
        TrackDocument* document = ride.document.get();
        // No selected train, no document and an index without a train all give -1, so the
        // screensaver's test for more than zero stays false.
        if (ride.selectedTrain < 0 || document == nullptr) {
            return -1;
        }
        const Train* train = document->trains().getTrainChecked(ride.selectedTrain);
        return train != nullptr ? static_cast<int>(train->stationStops) : -1;
    };

    frame.hooks.showMessage = [&ride](const char* key) { ride.showLocalizedMessage(key); };

    frame.renderRide();

    ride.renderedFrames = frame.renderedFrames;
    // The renderer has cleared the flag after the listener update. Without this copy the ride
    // would report the same jump again in the next frame.
    ride.cameraJumped = frame.cameraJumped;
    // Carries the served request back; otherwise each following frame would take another
    // screenshot.
    ride.screenshotRequested = frame.screenshotRequested;
    ride.lastScreensaverCheck = frame.screensaver.lastCheck;
    ride.lastViewChange = frame.screensaver.lastViewChange;
    ride.helpAlpha = frame.overlay.fade.value;
    // The lambdas hold references to the ride, while the renderer lives on to the end of the
    // program.
    frame.hooks = RideFrameHooks{};
    frame.scene = nullptr;
    frame.flare = nullptr;
    frame.document = nullptr;
    frame.windSound = nullptr;
    frame.message = nullptr;
}
