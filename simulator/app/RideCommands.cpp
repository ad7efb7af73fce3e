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
#include "simulator/app/SimRide.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/RenderTrainContainer.h"

namespace {

// Doubling and halving from 1.0 between these limits passes through 0.25, 0.5, 1, 2 and 4 exactly.
constexpr float kMaxTimeScale = 4.0f;
constexpr float kMinTimeScale = 0.25f;

} // namespace

// Replaces whatever message is showing, a held crash report included. There is one message slot
// and no queue, so the latest call wins.
void SimRide::showMessage(const std::string& text, int fontHeight, uint32_t milliseconds) {
    message.text = text;
    // Details and the held state belong to a crash report and must not carry over to an ordinary
    // message.
    message.details.clear();
    message.held = false;
    message.fontHeight = fontHeight;
    message.milliseconds = milliseconds;
    message.shownAt = currentFrameTime;
    message.endTime = currentFrameTime + milliseconds;
    message.active = true;
    // Rises even when the same text is shown again, so a repeat can be told from the message
    // before it.
    ++message.count;
    const SimAppState& s = simState();
    // The place is worked out for the window size at this moment.
    rideRenderer().overlay.placeMessage(text, fontHeight, s.windowWidth, s.windowHeight);
}

// Gives all localized messages the same height of 14 and a duration of 2 seconds.
void SimRide::showLocalizedMessage(const char* key) { showMessage(getLocalizedText(key), 14, 2000); }

void SimRide::showCrashReport() {
    // Height and time of the crash headline as it always was; held, the time only marks when
    // it appeared.
    showMessage(crashReport.headline, 50, 5000);
    // Details and held have to follow showMessage, which clears both. The overlay is then placed a
    // second time, because the first placing knew only the headline.
    message.details = crashReport.details;
    message.held = true;
    const SimAppState& s = simState();
    rideRenderer().overlay.placeMessage(message.text, message.fontHeight, s.windowWidth, s.windowHeight,
                                        message.details);
}

// Takes the message off the screen only if it is the held crash report; an ordinary message that
// has replaced it runs out its time.
void SimRide::clearCrash() {
    simulationCrashed = false;
    crashReport = CrashReport{};
    if (message.held) {
        message.active = false;
        message.held = false;
    }
}

// The renderer is asked first in the condition, so the blur starts even when no message is wanted.
void SimRide::enableMotionBlur(bool withMessage) {
    // No "on" message when no effect could be made: the screen would not show it.
    if (rideRenderer().enableMotionBlur() && withMessage) {
        showLocalizedMessage("sim.gui.msg.motionbluron");
    }
}

bool SimRide::motionBlurRunning() const { return rideRenderer().motionBlurRunning(); }

// The effect object is used only after the renderer reports a running blur; otherwise the call
// does nothing.
void SimRide::fadeOutMotionBlur() {
    if (motionBlurRunning()) {
        rideRenderer().motionBlur->fadeOut();
    }
}

// Silence is written to the sound layer and not to the settings, so the user's volumes are still
// there when the sound returns. Without a layer or settings nothing happens.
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

// One handler per press command, in a table indexed by command id. The handlers are members of
// a friend of the ride, so they reach its private helpers (views, volumes, redraw) without
// widening its interface.
struct RideCommandHandlers {
    using Run = void (*)(SimRide& ride, int command);

    // When the command acts: on the key going down, every frame while held, or on both edges.
    enum class Kind { Press, Held, PressAndRelease };
    // The command repeats the row's own index. It is there so that rowsFollowTheIds can compare
    // the two at compile time.
    struct Route {
        int command;
        Kind kind;
        // Null for the held commands (executeHeldCommand moves the view) and for fly faster and
        // slower, whose both edges set the fly speed.
        Run run;
    };

    // The ride's station when a ride runs, else null.
    static StationSection* rideStation(SimRide& ride) {
        return ride.simulationRunning() ? ride.document->trains().findStationSection() : nullptr;
    }
    // A missing station counts as not manual, so a caller that has passed this test may use the
    // station without a null check.
    static bool isManual(const StationSection* station) {
        return station != nullptr && station->automaticDispatch == 0;
    }

    // With a help page open, the command only closes the help; leaving the ride takes another
    // press.
    static void exitRide(SimRide& ride, int) {
        if (ride.helpPage > 0) {
            ride.helpPage = 0;
            return;
        }
        SimAppState& s = simState();
        // The ride is stopped before the application's state changes. Outside the screensaver the
        // menu follows. In the screensaver, a request for the next track leads to the intro and
        // otherwise the program closes.
        ride.stopRide();
        if (!s.screensaverMode) {
            if (ride.app != nullptr) {
                ride.app->enterMenu();
            }
        } else {
            s.runState = s.nextTrackRequested ? AppState::Intro : AppState::Closing;
            ride.requestRedraw();
        }
    }

    // Only leaves a request; no picture is taken during the key event.
    static void takeScreenshot(SimRide& ride, int) { ride.screenshotRequested = true; }

    // Sends the train off by hand. The station's own canDispatch decides, and the flags are looked
    // at only after a refusal, to choose the message.
    static void dispatch(SimRide& ride, int) {
        if (!ride.simulationRunning()) {
            return;
        }
        StationSection* station = rideStation(ride);
        if (!isManual(station)) {
            ride.showLocalizedMessage("sim.gui.error.switchtomanual");
        } else if (station->canDispatch()) {
            station->dispatch();
        } else if (station->harnessClosed == 0) {
            // With both harness and gates open, the harness is named first; the gates are named on
            // a later try, once the harness is closed.
            ride.showLocalizedMessage("sim.gui.error.cannotdispatchharness");
        } else if (station->gatesClosed == 0) {
            ride.showLocalizedMessage("sim.gui.error.cannotdispatchgates");
        } else {
            // Harness and gates are both closed at this point, so the refusal is put down to the
            // block.
            ride.showLocalizedMessage("sim.gui.error.cannotdispatchblock");
        }
    }

    static void toggleStatistics(SimRide& ride, int) {
        ride.statisticsVisible = !ride.statisticsVisible;
        ride.showLocalizedMessage(ride.statisticsVisible ? "sim.gui.msg.staton" : "sim.gui.msg.statoff");
    }

    // Inverts one on/off setting and names its new state.
    static void toggleSetting(SimRide& ride, bool& setting, const char* onKey, const char* offKey) {
        // The setting is a reference into the shared settings, so the change reaches everything
        // that reads them, such as the shock test in updateCamera.
        setting = !setting;
        ride.showLocalizedMessage(setting ? onKey : offKey);
    }

    static void vehicleShadows(SimRide& ride, int) {
        SimSettings& settings = *simState().settings;
        // At shadow level 0 the key neither changes the setting nor shows a message.
        if (settings.shadowlevel >= 1) {
            toggleSetting(ride, settings.shadow, "sim.gui.msg.dynshadon", "sim.gui.msg.dynshadoff");
        }
    }
    static void toggleSky(SimRide& ride, int) {
        toggleSetting(ride, simState().settings->sky, "sim.gui.msg.skyon", "sim.gui.msg.skyoff");
    }
    static void toggleFlares(SimRide& ride, int) {
        toggleSetting(ride, simState().settings->flare, "sim.gui.msg.flareson", "sim.gui.msg.flaresoff");
    }
    static void toggleShocks(SimRide& ride, int) {
        toggleSetting(ride, simState().settings->shock, "sim.gui.msg.shockson", "sim.gui.msg.shocksoff");
    }

    static void changeFov(SimRide& ride, int) {
        SimAppState& s = simState();
        SimSettings& settings = *s.settings;
        // Steps through the table and wraps after the last entry. A negative or too large value
        // also restarts at 0, so the index below stays within the table.
        settings.fovymode =
            settings.fovymode + 1 >= SimRide::kFovCount || settings.fovymode < 0 ? 0 : settings.fovymode + 1;
        // The target view replaces this value on its next running frame with one based on
        // distance; the stored mode still applies once another view is selected.
        ride.fieldOfView = SimRide::kFovTable[settings.fovymode];
        s.projectionDirty = true;
        ride.showLocalizedMessage("sim.gui.msg.fovchanged");
    }

    // Opens or closes the station's gates or harness.
    static void toggleGatesOrHarness(SimRide& ride, int command) {
        if (!ride.simulationRunning()) {
            return;
        }
        // Both commands share the rule that the station must be on manual dispatch; the command id
        // matters only for which part moves.
        StationSection* station = rideStation(ride);
        if (!isManual(station)) {
            ride.showLocalizedMessage("sim.gui.error.switchtomanual");
        } else if (command == CmdOpenGates) {
            station->toggleGates();
        } else {
            // CmdOpenHarness is the one other command that the table routes here.
            station->toggleHarness();
        }
    }

    static void dispatchMode(SimRide& ride, int) {
        if (!ride.simulationRunning()) {
            return;
        }
        StationSection* station = rideStation(ride);
        if (station != nullptr) {
            station->automaticDispatch = station->automaticDispatch != 0 ? 0 : 1;
        }
        // Reads the mode back after the change. A track without a station also gets the automatic
        // message, since isManual is false for null.
        ride.showLocalizedMessage(isManual(station) ? "sim.gui.msg.manualdispatch" : "sim.gui.msg.autodispatch");
    }

    static void emergencyStop(SimRide& ride, int) {
        if (!ride.simulationRunning()) {
            return;
        }
        auto& simulation = ride.document->trains().simulation();
        // The simulation's own flag decides the direction, so the key also releases a stop that
        // was set elsewhere.
        if (simulation.emergencyStop != 0) {
            simulation.setEmergencyStop(false);
            ride.showLocalizedMessage("sim.gui.msg.estopoff");
        } else {
            simulation.setEmergencyStop(true);
            ride.showLocalizedMessage("sim.gui.msg.estopon");
        }
    }

    static void resetSimulation(SimRide& ride, int) {
        // A running simulation is not required, so the command can also start a rideable track
        // whose simulation is off.
        if (ride.document == nullptr || !ride.rideable) {
            return;
        }
        // Has to be read before the restart, while the old simulation's state is still there.
        const bool wasPaused = ride.simulationPaused();
        // Ends the crash state, under which updateCamera holds speed at 0 and forces at rest, and
        // removes the held report before the reset message is shown.
        ride.clearCrash();
        // A running simulation is switched off first, so that enabling it is a fresh start and not
        // a repeated request.
        if (ride.simulationRunning()) {
            ride.document->setSimulationEnabled(false);
        }
        ride.document->setSimulationEnabled(true);
        // Pausing had set the volumes to 0; they are put back from the settings.
        if (wasPaused) {
            ride.setRideVolumes(false);
        }
        ride.showLocalizedMessage("sim.gui.msg.reset");
    }

    static void pause(SimRide& ride, int) {
        if (!ride.simulationRunning()) {
            return;
        }
        auto& simulation = ride.document->trains().simulation();
        simulation.paused = simulation.paused != 0 ? 0 : 1;
        // Sound follows the pause flag just written: silent when paused, back to the user's
        // volumes when resumed.
        ride.setRideVolumes(simulation.paused != 0);
        ride.showLocalizedMessage(simulation.paused != 0 ? "sim.gui.msg.pauseon" : "sim.gui.msg.pauseoff");
    }

    static void mouseDelink(SimRide& ride, int) {
        if (ride.app != nullptr) {
            ride.app->toggleMouseCapture();
        }
    }

    // Fly, then target, then tracking, then fly again.
    static void flyView(SimRide& ride, int) {
        // Works without a running simulation, unlike rideView. From onboard, fly-by or pursuit the
        // first press leads to the fly view.
        if (ride.currentView == ride.flyView.get()) {
            ride.selectView(RideViewKind::Target, "sim.gui.msg.targetview");
        } else if (ride.currentView == ride.targetView.get()) {
            ride.selectView(RideViewKind::Tracking, "sim.gui.msg.trackingview");
        } else {
            ride.selectView(RideViewKind::Fly, "sim.gui.msg.flyview");
        }
    }

    // Onboard, then fly-by, then pursuit, then onboard again.
    static void rideView(SimRide& ride, int) {
        // These three views are placed from the train's seat, and updateCamera does not move them
        // unless a simulation runs.
        if (!ride.simulationRunning()) {
            return;
        }
        if (ride.currentView == ride.rideView.get()) {
            ride.selectView(RideViewKind::FlyBy, "sim.gui.msg.flybyview");
        } else if (ride.currentView == ride.flyByView.get()) {
            ride.selectView(RideViewKind::Pursuit, "sim.gui.mgs.pursuitview");
        } else {
            // Also the entry from the fly, target and tracking views, so the first press from any
            // of them goes onboard.
            ride.selectView(RideViewKind::Ride, "sim.gui.msg.onboardview");
        }
    }

    // Trains are stepped only while the simulation runs; the same holds for cars and seats below.
    static void changeTrain(SimRide& ride, int) {
        if (ride.simulationRunning()) {
            ride.selectNextTrain();
        }
    }
    static void changeCar(SimRide& ride, int) {
        if (ride.simulationRunning()) {
            ride.selectNextCar();
        }
    }

    static void changeSeat(SimRide& ride, int) {
        RenderTrainContainer* trains = ride.trainContainer();
        if (!ride.simulationRunning() || trains == nullptr) {
            return;
        }
        // The same reset as for a new train or car: the filter must not take the change of seat
        // for movement.
        ride.seatFilter.reset();
        ride.seatAccelerations = vx3d::Vector3();
        ride.seatFrameValid = false;
        if (ride.selectedTrain >= 0 && ride.selectedCar >= 0) {
            const int seats = trains->getSeatCount(ride.selectedTrain, ride.selectedCar);
            ++ride.selectedSeat;
            // Wraps within the car: in a car of 4 seats, seat 3 is followed by 0. Moving to
            // another car is left to changeCar. A car without seats gives -1, meaning no seat.
            if (ride.selectedSeat >= seats) {
                ride.selectedSeat = seats > 0 ? 0 : -1;
            }
        }
    }

    static void changeTimeScale(SimRide& ride, int command) {
        // From 1.0, going faster gives 2.0, then 4.0, and stays there; going slower gives 0.5,
        // then 0.25, and stays there. Other commands would count as slower, but the table sends
        // only these two.
        ride.timeScale = command == CmdTimeFaster ? std::min(ride.timeScale * 2.0f, kMaxTimeScale)
                                                  : std::max(ride.timeScale * 0.5f, kMinTimeScale);
        char percent[32];
        // A scale of 0.25 prints as 25%; the doubled sign in the format yields a single percent
        // sign.
        std::snprintf(percent, sizeof percent, " %d%%", static_cast<int>(ride.timeScale * 100.0f));
        ride.showMessage(std::string(getLocalizedText("sim.gui.timescale.caption")) + percent, 14, 2000);
    }

    // Page 0 means that help is closed. With 3 pages the key gives 1, 2, 3 and then 1 again; it
    // does not close the help, which exitRide does.
    static void nextHelpPage(SimRide& ride, int) {
        ride.helpPage = ride.helpPage + 1 > ride.helpPageCount ? 1 : ride.helpPage + 1;
    }

    // Off when automatic, automatic while a blur runs, else on.
    static void motionBlur(SimRide& ride, int) {
        // Tested before the running blur, because a blur may well be running in automatic mode and
        // the key must then turn it off. Starting from off, three presses give on, automatic and
        // off.
        if (ride.automaticMotionBlur) {
            ride.fadeOutMotionBlur();
            ride.showLocalizedMessage("sim.gui.msg.motionbluroff");
            ride.automaticMotionBlur = false;
        } else if (ride.motionBlurRunning()) {
            // The running blur is left alone; only the mode changes.
            ride.showLocalizedMessage("sim.gui.msg.motionblurauto");
            ride.automaticMotionBlur = true;
        } else {
            ride.enableMotionBlur(true);
        }
    }

    // The fly speed factor while fly faster or slower is held; either release goes back to 1.0,
    // even while the other key is still held.
    static void setFlySpeed(SimRide& ride, int command, bool pressed) {
        // executeHeldCommand uses this factor as the length of each move.
        ride.flySpeedFactor = !pressed ? 1.0f : command == CmdFlyFaster ? 2.0f : 0.25f;
    }

    // run uses the command id as the index, so a new command needs its row at the position of its
    // id. A row left out at the end would be filled with zeros and fail the check below for an id
    // above 0.
    static constexpr Route kRoutes[kSimCommandCount] = {
        {CmdExit, Kind::Press, &exitRide},
        {CmdTakeScreenshot, Kind::Press, &takeScreenshot},
        {CmdDispatch, Kind::Press, &dispatch},
        {CmdToggleStatistics, Kind::Press, &toggleStatistics},
        {CmdVehicleShadows, Kind::Press, &vehicleShadows},
        {CmdToggleSky, Kind::Press, &toggleSky},
        {CmdToggleFlares, Kind::Press, &toggleFlares},
        {CmdToggleShocks, Kind::Press, &toggleShocks},
        {CmdChangeFov, Kind::Press, &changeFov},
        {CmdOpenGates, Kind::Press, &toggleGatesOrHarness},
        {CmdOpenHarness, Kind::Press, &toggleGatesOrHarness},
        {CmdDispatchMode, Kind::Press, &dispatchMode},
        {CmdEStop, Kind::Press, &emergencyStop},
        {CmdResetSim, Kind::Press, &resetSimulation},
        {CmdPause, Kind::Press, &pause},
        {CmdMouseDelink, Kind::Press, &mouseDelink},
        {CmdFlyView, Kind::Press, &flyView},
        {CmdRideView, Kind::Press, &rideView},
        {CmdChangeTrain, Kind::Press, &changeTrain},
        {CmdChangeCar, Kind::Press, &changeCar},
        {CmdChangeSeat, Kind::Press, &changeSeat},
        {CmdTimeFaster, Kind::Press, &changeTimeScale},
        {CmdTimeSlower, Kind::Press, &changeTimeScale},
        {CmdHelp, Kind::Press, &nextHelpPage},
        {CmdFlyForward, Kind::Held, nullptr},
        {CmdFlyBackward, Kind::Held, nullptr},
        {CmdFlyLeft, Kind::Held, nullptr},
        {CmdFlyRight, Kind::Held, nullptr},
        {CmdFlyUp, Kind::Held, nullptr},
        {CmdFlyDown, Kind::Held, nullptr},
        {CmdFlyFaster, Kind::PressAndRelease, nullptr},
        {CmdFlySlower, Kind::PressAndRelease, nullptr},
        {CmdMotionBlur, Kind::Press, &motionBlur},
    };

    // Being constexpr, it can be evaluated by the static_assert, so a misplaced row stops the
    // build instead of running the wrong handler.
    static constexpr bool rowsFollowTheIds() {
        for (int id = 0; id < kSimCommandCount; ++id) {
            if (kRoutes[id].command != id) {
                return false;
            }
        }
        return true;
    }
    // Runs one edge of command; false when nothing handles it (see executeCommand).
    static bool run(SimRide& ride, int command, bool pressed) {
        // The id is checked before it indexes the table; an unknown one counts as not handled.
        if (command < 0 || command >= kSimCommandCount) {
            return false;
        }
        const Route& route = kRoutes[command];
        switch (route.kind) {
        // Answering false leaves the key to executeHeldCommand, which acts during the frames it is
        // held.
        case Kind::Held:
            return false;
        case Kind::PressAndRelease:
            setFlySpeed(ride, command, pressed);
            return true;
        case Kind::Press:
            break;
        }
        // Press commands act on the key going down; their release is reported as not handled.
        if (!pressed) {
            return false;
        }
        // Only rows of kind Press get this far, and each of them must name a handler.
        route.run(ride, command);
        return true;
    }
};

// Stands outside the struct because its constexpr member functions can be evaluated only once the
// type is complete.
static_assert(RideCommandHandlers::rowsFollowTheIds(), "the table is indexed by command id");

bool SimRide::executeCommand(int command, bool pressed) { return RideCommandHandlers::run(*this, command, pressed); }

// Turns one held command into a step along one axis, with -z as forward, and hands it to the
// current view with the frame's duration. The length is the speed factor: 1.0 normally, 2.0 or
// 0.25 while a speed key is held.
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
    // Commands other than the six directions end here, so the view is not moved by an empty step.
    default: return;
    }
    currentView->move(document.get(), move, frameElapsedMs);
}
