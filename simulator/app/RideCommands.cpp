// The ride commands: one edge of a bound key or button, and the held movement commands.
#include <algorithm>
#include <cstdio>

#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/services/GlobalServices.h"
#include "model/sound/RCSoundLayer.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimCommand.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/SimSettings.h"
#include "simulator/scenery/RenderTrainContainer.h"

namespace {

constexpr float kMaxTimeScale = 4.0f;
constexpr float kMinTimeScale = 0.25f;

} // namespace

void SimRide::showMessage(const std::string& text, int fontHeight, uint32_t milliseconds) {
    message.text = text;
    message.fontHeight = fontHeight;
    message.milliseconds = milliseconds;
    message.shownAt = currentFrameTime;
    message.endTime = currentFrameTime + milliseconds;
    message.active = true;
    ++message.count;
    const SimAppState& s = simState();
    rideRenderer().overlay.placeMessage(text, fontHeight, s.windowWidth, s.windowHeight);
}

void SimRide::showLocalizedMessage(const char* key) { showMessage(getLocalizedText(key), 14, 2000); }

void SimRide::enableMotionBlur(bool withMessage) {
    // No "on" message when no effect could be made: the screen would not show it.
    if (rideRenderer().enableMotionBlur() && withMessage) {
        showLocalizedMessage("sim.gui.msg.motionbluron");
    }
}

bool SimRide::motionBlurRunning() const { return rideRenderer().motionBlurRunning(); }

void SimRide::fadeOutMotionBlur() {
    if (motionBlurRunning()) {
        rideRenderer().motionBlur->fadeOut();
    }
}

void SimRide::setRideVolumes(bool silent) {
    RCSoundLayer* layer = getRideSoundLayer();
    const SimSettings* settings = simState().settings;
    if (layer == nullptr || settings == nullptr) {
        return;
    }
    if (silent) {
        layer->setVolumes(0, 0);
    } else {
        layer->setVolumes(settings->soundvolume, settings->musicvolume);
    }
}

bool SimRide::executeCommand(int command, bool pressed) {
    SimAppState& s = simState();
    SimSettings& settings = *s.settings;
    if (command == CmdFlyFaster || command == CmdFlySlower) {
        // Either release goes back to 1.0, even while the other key is still held.
        flySpeedFactor = !pressed ? 1.0f : command == CmdFlyFaster ? 2.0f : 0.25f;
        return true;
    }
    if (!pressed || command < 0 || command >= kSimCommandCount ||
        (command >= CmdFlyForward && command <= CmdFlyDown)) {
        return false;
    }
    const bool riding = simulationRunning();
    StationSection* station = riding ? document->findStationSection() : nullptr;
    const bool manualStation = station != nullptr && station->automaticDispatch == 0;
    switch (command) {
    case CmdExit:
        if (helpPage > 0) {
            helpPage = 0;
            break;
        }
        stopRide();
        if (!s.screensaverMode) {
            if (app != nullptr) {
                app->enterMenu();
            }
        } else {
            s.runState = s.nextTrackRequested ? AppState::Intro : AppState::Closing;
            requestRedraw();
        }
        break;
    case CmdTakeScreenshot:
        screenshotRequested = true;
        break;
    case CmdDispatch:
        if (!riding) {
            break;
        }
        if (!manualStation) {
            showLocalizedMessage("sim.gui.error.switchtomanual");
        } else if (station->canDispatch()) {
            station->dispatch();
        } else if (station->harnessClosed == 0) {
            showLocalizedMessage("sim.gui.error.cannotdispatchharness");
        } else if (station->gatesClosed == 0) {
            showLocalizedMessage("sim.gui.error.cannotdispatchgates");
        } else {
            showLocalizedMessage("sim.gui.error.cannotdispatchblock");
        }
        break;
    case CmdToggleStatistics:
        statisticsVisible = !statisticsVisible;
        showLocalizedMessage(statisticsVisible ? "sim.gui.msg.staton" : "sim.gui.msg.statoff");
        break;
    case CmdVehicleShadows:
        if (settings.shadowlevel >= 1) {
            settings.shadow = !settings.shadow;
            showLocalizedMessage(settings.shadow ? "sim.gui.msg.dynshadon" : "sim.gui.msg.dynshadoff");
        }
        break;
    case CmdToggleSky:
        settings.sky = !settings.sky;
        showLocalizedMessage(settings.sky ? "sim.gui.msg.skyon" : "sim.gui.msg.skyoff");
        break;
    case CmdToggleFlares:
        settings.flare = !settings.flare;
        showLocalizedMessage(settings.flare ? "sim.gui.msg.flareson" : "sim.gui.msg.flaresoff");
        break;
    case CmdToggleShocks:
        settings.shock = !settings.shock;
        showLocalizedMessage(settings.shock ? "sim.gui.msg.shockson" : "sim.gui.msg.shocksoff");
        break;
    case CmdChangeFov:
        settings.fovymode = settings.fovymode + 1 >= kFovCount || settings.fovymode < 0 ? 0 : settings.fovymode + 1;
        fieldOfView = kFovTable[settings.fovymode];
        s.projectionDirty = true;
        showLocalizedMessage("sim.gui.msg.fovchanged");
        break;
    case CmdOpenGates:
    case CmdOpenHarness:
        if (!riding) {
            break;
        }
        if (!manualStation) {
            showLocalizedMessage("sim.gui.error.switchtomanual");
        } else if (command == CmdOpenGates) {
            station->toggleGates();
        } else {
            station->toggleHarness();
        }
        break;
    case CmdDispatchMode:
        if (!riding) {
            break;
        }
        if (station != nullptr) {
            station->automaticDispatch = station->automaticDispatch != 0 ? 0 : 1;
        }
        showLocalizedMessage(station != nullptr && station->automaticDispatch == 0 ? "sim.gui.msg.manualdispatch"
                                                                                   : "sim.gui.msg.autodispatch");
        break;
    case CmdEStop:
        if (!riding) {
            break;
        }
        if (document->simulation.emergencyStop != 0) {
            document->simulation.setEmergencyStop(false);
            showLocalizedMessage("sim.gui.msg.estopoff");
        } else {
            document->simulation.setEmergencyStop(true);
            showLocalizedMessage("sim.gui.msg.estopon");
        }
        break;
    case CmdResetSim: {
        if (document == nullptr || !rideable) {
            break;
        }
        const bool wasPaused = simulationPaused();
        simulationCrashed = false;
        if (simulationRunning()) {
            document->setSimulationEnabled(false);
        }
        document->setSimulationEnabled(true);
        if (wasPaused) {
            setRideVolumes(false);
        }
        showLocalizedMessage("sim.gui.msg.reset");
        break;
    }
    case CmdPause:
        if (!riding) {
            break;
        }
        document->simulation.paused = document->simulation.paused != 0 ? 0 : 1;
        setRideVolumes(document->simulation.paused != 0);
        showLocalizedMessage(document->simulation.paused != 0 ? "sim.gui.msg.pauseon" : "sim.gui.msg.pauseoff");
        break;
    case CmdMouseDelink:
        if (app != nullptr) {
            app->toggleMouseCapture();
        }
        break;
    case CmdFlyView:
        if (currentView == flyView.get()) {
            selectView(RideViewKind::Target, "sim.gui.msg.targetview");
        } else if (currentView == targetView.get()) {
            selectView(RideViewKind::Tracking, "sim.gui.msg.trackingview");
        } else {
            selectView(RideViewKind::Fly, "sim.gui.msg.flyview");
        }
        break;
    case CmdRideView:
        if (!riding) {
            break;
        }
        if (currentView == rideView.get()) {
            selectView(RideViewKind::FlyBy, "sim.gui.msg.flybyview");
        } else if (currentView == flyByView.get()) {
            selectView(RideViewKind::Pursuit, "sim.gui.mgs.pursuitview");
        } else {
            selectView(RideViewKind::Ride, "sim.gui.msg.onboardview");
        }
        break;
    case CmdChangeTrain:
        if (riding) {
            selectNextTrain();
        }
        break;
    case CmdChangeCar:
        if (riding) {
            selectNextCar();
        }
        break;
    case CmdChangeSeat: {
        RenderTrainContainer* trains = trainContainer();
        if (!riding || trains == nullptr) {
            break;
        }
        seatFilter.reset();
        seatAccelerations = vx3d::Vector3();
        seatFrameValid = false;
        if (selectedTrain >= 0 && selectedCar >= 0) {
            const int seats = trains->getSeatCount(selectedTrain, selectedCar);
            ++selectedSeat;
            if (selectedSeat >= seats) {
                selectedSeat = seats > 0 ? 0 : -1;
            }
        }
        break;
    }
    case CmdTimeFaster:
    case CmdTimeSlower: {
        timeScale = command == CmdTimeFaster ? std::min(timeScale * 2.0f, kMaxTimeScale)
                                             : std::max(timeScale * 0.5f, kMinTimeScale);
        char percent[32];
        std::snprintf(percent, sizeof percent, " %d%%", static_cast<int>(timeScale * 100.0f));
        showMessage(std::string(getLocalizedText("sim.gui.timescale.caption")) + percent, 14, 2000);
        break;
    }
    case CmdHelp:
        helpPage = helpPage + 1 > helpPageCount ? 1 : helpPage + 1;
        break;
    case CmdMotionBlur:
        if (automaticMotionBlur) {
            fadeOutMotionBlur();
            showLocalizedMessage("sim.gui.msg.motionbluroff");
            automaticMotionBlur = false;
        } else if (motionBlurRunning()) {
            showLocalizedMessage("sim.gui.msg.motionblurauto");
            automaticMotionBlur = true;
        } else {
            enableMotionBlur(true);
        }
        break;
    default:
        break;
    }
    return true;
}

void SimRide::executeHeldCommand(int command) {
    if (currentView == nullptr) {
        return;
    }
    const float f = flySpeedFactor;
    vx3d::Vector3 move;
    switch (command) {
    case CmdFlyForward: move.set(0.0f, 0.0f, -f); break;
    case CmdFlyBackward: move.set(0.0f, 0.0f, f); break;
    case CmdFlyLeft: move.set(-f, 0.0f, 0.0f); break;
    case CmdFlyRight: move.set(f, 0.0f, 0.0f); break;
    case CmdFlyUp: move.set(0.0f, f, 0.0f); break;
    case CmdFlyDown: move.set(0.0f, -f, 0.0f); break;
    default: return;
    }
    currentView->move(document.get(), move, frameElapsedMs);
}
