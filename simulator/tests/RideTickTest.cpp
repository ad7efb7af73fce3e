/*
 * Drives a ride tick by tick on a clock the tests move by hand, and checks what a tick does with
 * the elapsed time: smoothing, waiting, stepping the simulation, sampling seat forces, repeating
 * held keys and ending the timing demo. The fixture either hands the ride a prepared track or
 * starts it from a written file. The first tick only starts the clocks, so tests begin with a
 * frame of 0 ms before measuring anything. The crash tests follow a failed step through the
 * message and the overlay to the restart, and the last ones feed mouse events straight to the
 * ride.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/VX3DEngine.h"
#include "engine/gui/LabelView.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/UserFolders.h"
#include "model/track/TrackSegment.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/RideFrameBinding.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"
#include "simulator/app/SeatAccelerationFilter.h"
#include "simulator/tests/support/RideFixture.h"

using namespace ride_fixture;

namespace {

class RideTickTest : public RideTest {
protected:
    // One tick after frameMs of real time (the clock stands still while the tick reads it).
    void frame(uint32_t frameMs) {
        now += frameMs;
        ride->tickRide();
    }
    // A running simulation on a flat circuit, handed straight to the ride.
    void giveRunningTrack(std::vector<int> kinds = {S, T, T, T, T, T}, bool closed = true, int shuttle = 0,
                          int trains = 1) {
        // The order matters: the track and its trains must be complete before validation, and the
        // sampler is in place before the simulation is enabled. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        ride->document = std::make_unique<TrackDocument>();
        track_builder::buildTrack(*ride->document, kinds, 20.0f, closed, shuttle);
        track_builder::giveBrakesDriveTyres(*ride->document);
        if (trains != 1) {
            // The new trains keep the car count of the first, so they are equally long.
            ride->document->rebuildTrains(trains, ride->document->trains().getTrain(0)->getCarCount(), true);
            ride->document->update(kChangeTrack);
        }
        ASSERT_EQ(ride->document->validateForSimulation(), 0);
        ride->rideable = true;
        // Records the argument and then passes it on, so the ride's own step hook still runs.
        ride->document->trains().simulation().rideSampler = [this](float previous) {
            sampled.push_back(previous);
            ride->runStepHook(previous);
        };
        ASSERT_TRUE(ride->document->setSimulationEnabled(true));
    }
    // The value handed to the sampler at each of its calls, oldest first.
    std::vector<float> sampled;
};

} // namespace

TEST_F(RideTickTest, FramesLongerThanTheRecentAverageAreSmoothed) {
    frame(0);  // the first tick only starts the clocks
    EXPECT_EQ(ride->simulationStep, 0.0f);
    for (int i = 0; i < 3; ++i) {
        frame(20);
    }
    // The ring holds the last three frames including this one, and the new frame is added once
    // more: (0.02 + 0.02 + 0.08 + 0.08) / 4 = 0.05 s.
    frame(80);
    EXPECT_EQ(ride->frameElapsedMs, 80u);
    EXPECT_NEAR(ride->simulationStep, 0.05f, 1e-6);

    // A stall counts as 2 s before the smoothing; the ring then holds 0.08, 0.02 and 2.
    frame(20);
    frame(7000);
    EXPECT_NEAR(ride->simulationStep, (2.0f + 0.08f + 0.02f + 2.0f) / 4.0f, 1e-6);
}

TEST_F(RideTickTest, AShortFrameWaitsForTheMinimumSleepingAllButTwoMilliseconds) {
    frame(0);
    for (int i = 0; i < 3; ++i) {
        frame(20);
    }
    sleeps.clear();
    step = 1;  // every read of the clock takes a millisecond: the busy wait ends
    // Of the 10 ms minimum 5 are left: 3 are slept, and the last 2 are spent reading the clock,
    // since a sleep may overrun.
    frame(5);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{3}));
    EXPECT_EQ(ride->frameElapsedMs, 10u);
    EXPECT_NEAR(ride->simulationStep, 0.01f, 1e-6) << "shorter than the average: not smoothed";

    sleeps.clear();
    simState().minFrameTime = 1;  // the timing demo's pacing never sleeps for one millisecond
    frame(0);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(RideTickTest, TimeScaleFourCutsTheStepAndTheSamplerSeesThePreviousStep) {
    giveRunningTrack();
    ride->timeScale = 4.0f;
    frame(0);
    // 30 ms at scale 4 would be 0.12 s. The frame rate counts the opening tick too: 5 frames over
    // 120 ms are about 41.7 per second.
    for (int i = 0; i < 4; ++i) {
        frame(30);
    }
    EXPECT_FLOAT_EQ(ride->simulationStep, 0.08f) << "0.12 s is cut and the ride's value changed";
    ASSERT_FALSE(sampled.empty());
    EXPECT_FLOAT_EQ(sampled.back(), 0.08f);
    EXPECT_EQ(ride->fpsFrames, 5u);
    EXPECT_NEAR(ride->framesPerSecond, 5.0f / 120.0f * 1000.0f, 1e-3);
}

TEST_F(RideTickTest, ASeatAtRestFeelsOneGFromTheThirdSampleOn) {
    SeatAccelerationFilter filter;
    vx3d::Matrix4 seat = vx3d::Matrix4::makeTranslation(3.0f, 4.0f, 5.0f);
    vx3d::Vector3 out(7.0f, 7.0f, 7.0f);
    filter.update(seat, 0.03f, out);  // stores the frame
    EXPECT_EQ(out, vx3d::Vector3());
    out.set(7.0f, 7.0f, 7.0f);
    filter.update(seat, 0.03f, out);  // 0.03 s gathered: no sample, out kept
    EXPECT_EQ(out, vx3d::Vector3(7.0f, 7.0f, 7.0f));
    filter.update(seat, 0.03f, out);  // 0.06 s: the first sample only primes
    EXPECT_EQ(out, vx3d::Vector3());
    // The second sample has an earlier one to compare with. The seat has not moved, so gravity
    // alone is left, along its negative y axis.
    filter.update(seat, 0.06f, out);
    EXPECT_EQ(out, vx3d::Vector3(0.0f, -9.81665f, 0.0f));

    // Turned on its side, the seat feels gravity to its right; zero or negative steps are ignored.
    vx3d::Matrix4 rolled = seat;
    rolled.rotateZ(static_cast<float>(M_PI / 2));
    // After a reset the filter starts over: one update stores the frame, one primes, the zero step
    // is skipped, and the last gives a value. The quarter turn moves gravity from the seat's y
    // axis to its x axis.
    filter.reset();
    filter.update(rolled, 0.06f, out);
    filter.update(rolled, 0.06f, out);
    filter.update(rolled, 0.0f, out);
    filter.update(rolled, 0.06f, out);
    EXPECT_NEAR(out.x, -9.81665f, 1e-4);
    EXPECT_NEAR(out.y, 0.0f, 1e-4);
}

TEST_F(RideTickTest, AFailedStepShowsCrashAndIsNotRetried) {
    // The crash lines are put together from the registered texts and the name of the restart key,
    // so both tables must be filled first.
    registerDefaultTexts();
    fillKeyNames();
    giveRunningTrack({S, T, T}, false, 1);
    frame(0);
    // 5000 m/s is 5 m for each millisecond of the step.
    ride->document->trains().getTrain(0)->speed = 5000.0f;  // off the open end within a step
    frame(20);
    ASSERT_TRUE(ride->simulationCrashed);
    EXPECT_EQ(ride->message.text, "CRASH");
    EXPECT_EQ(ride->message.details,
              (std::vector<std::string>{"A train ran off the open end of the track (segment 3).",
                                        "Press 8 to restart the ride."}));
    EXPECT_EQ(ride->message.fontHeight, 50);
    EXPECT_TRUE(ride->message.held);
    // The simulation's own clock shows whether it was stepped: it must stand still although the
    // ticks go on.
    const int32_t clock = ride->document->trains().simulation().timeMs;
    frame(20);
    frame(20);
    EXPECT_EQ(ride->document->trains().simulation().timeMs, clock) << "a crashed simulation is not stepped again";

    ride->executeCommand(CmdResetSim, true);
    EXPECT_FALSE(ride->simulationCrashed);
    EXPECT_TRUE(ride->simulationRunning());
}

// Two trains meet on a block brake at 52 km/h. The frozen ride keeps saying what happened,
// where and what to do, past the headline's 5 s and past a command's own message, and shows
// no speed; restarting the ride takes it all away.
TEST_F(RideTickTest, ACrashSaysWhereAndWhatToDoUntilTheRideRestarts) {
    registerDefaultTexts();
    fillKeyNames();
    giveRunningTrack({S, T, B, T, B, T, B, T, T, T}, true, 0, 2);
    ride->createHelpScreen();
    // The view sits in the train that runs into the other, so the speed and G values on screen are
    // those of a train that still has speed when the step fails.
    ride->currentView = ride->rideView.get();
    ride->selectedTrain = 1;
    ride->selectedCar = 0;
    RideOverlay& overlay = rideRenderer().overlay;
    // The overlay's labels are filled when the frame is drawn, so a tick alone would leave them
    // showing the frame before.
    const auto frameOnScreen = [&](uint32_t frameMs) {
        frame(frameMs);
        renderRideFrame(*ride);
    };
    frameOnScreen(0);

    // The train behind runs into the one standing with its back in the middle of segment 3.
    TrainSet& trains = ride->document->trains();
    // Indices count from 0 and the message counts from 1: index 2 is segment 3.
    const TrackSegment& brake = *ride->document->spline().getSegment(2);
    Train& ahead = *trains.getTrain(0);
    Train& behind = *trains.getTrain(1);
    // A position marks the middle of a train, so half a length past the brake's middle puts the
    // back there. The other train is one length and 0.2 m behind, which leaves a gap of 0.2 m.
    ahead.position = 0.5f * (brake.startDistance + brake.endDistance) + 0.5f * ahead.length;
    behind.position = ahead.position - ahead.length - 0.2f;
    ahead.speed = 0.0f;
    // 52 km/h is 14.4 m/s, which closes 0.2 m in about 14 ms; the loop allows ten frames, as the
    // first steps are smoothed.
    behind.speed = 52.0f / 3.6f;
    for (int i = 0; i < 10 && !ride->simulationCrashed; ++i) {
        frameOnScreen(20);
    }
    ASSERT_TRUE(ride->simulationCrashed);
    // It came in slower than the brake stops (62 km/h over two thirds of its 25 m at 0.9 g):
    // the train ahead stood in the block it came into.
    const std::vector<std::string> details{
        "Two trains met on the block brake (segment 3).",
        "Too many trains for the blocks: a train found no free block to wait in. Add a block brake, or run fewer "
        "trains.",
        "Press 8 to restart the ride."};
    EXPECT_EQ(ride->message.details, details);
    EXPECT_GT(behind.speed, 10.0f) << "the train keeps the speed the failed step left";

    const auto expectCrashShown = [&](const char* when) {
        EXPECT_TRUE(ride->message.active) << when;
        EXPECT_EQ(overlay.messageLabel->getText(), "CRASH") << when;
        EXPECT_TRUE(overlay.messageLabel->isVisible()) << when;
        // The lines shown, however they are broken to the screen's width, are the details.
        std::string shown;
        std::string given;
        // Long details may be split over several labels, so both sides are joined with spaces
        // before they are compared.
        for (const vx3d::gui::LabelView* line : overlay.detailLabels) {
            if (line->isVisible()) {
                shown += (shown.empty() ? "" : " ") + line->getText();
            }
        }
        for (const std::string& detail : details) {
            given += (given.empty() ? "" : " ") + detail;
        }
        EXPECT_EQ(shown, given) << when;
        EXPECT_TRUE(overlay.messagePanel->isVisible()) << when << ": on its dark panel";
        // The train itself keeps its speed, so this 0 comes from the ride being crashed, not from
        // the train.
        EXPECT_EQ(overlay.values[1]->getText(), "0") << when << ": a stopped ride has no speed";
        EXPECT_FLOAT_EQ(ride->gVertical, 1.0f) << when;
    };
    for (int i = 0; i < 400; ++i) {
        frameOnScreen(20);  // 8 s of ride clock
    }
    expectCrashShown("8 s after the crash");

    // The command's message takes the place of the crash for a time; 150 frames of 20 ms, 3 s, are
    // enough for it to end and the crash to return.
    ride->executeCommand(CmdToggleSky, true);
    frameOnScreen(20);
    EXPECT_EQ(overlay.messageLabel->getText(), ride->message.text) << "a command's message shows";
    EXPECT_FALSE(overlay.detailLabels[0]->isVisible()) << "without the crash's lines";
    for (int i = 0; i < 150; ++i) {
        frameOnScreen(20);
    }
    expectCrashShown("after the command's message");

    // Read while the simulation is frozen, so that a higher value after the restart shows it is
    // being stepped again.
    const int32_t clock = trains.simulation().timeMs;
    ride->executeCommand(CmdResetSim, true);
    EXPECT_FALSE(ride->simulationCrashed);
    EXPECT_FALSE(ride->message.held);
    EXPECT_TRUE(ride->message.details.empty());
    for (int i = 0; i < 150; ++i) {
        frameOnScreen(20);
    }
    EXPECT_GT(trains.simulation().timeMs, clock) << "the ride runs again";
    EXPECT_FALSE(ride->simulationCrashed);
    EXPECT_FALSE(ride->message.active) << "the restart's message ended and nothing came back";
    EXPECT_FALSE(overlay.messageLabel->isVisible());
    EXPECT_FALSE(overlay.detailLabels[0]->isVisible());
}

TEST_F(RideTickTest, TheTimingDemoWritesItsFileAndEndsTheRide) {
    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    simState().timingDemo = true;
    simState().minFrameTime = 1;
    ride->timingDemoLength = 1000;
    const std::string path = vx3d::system::getUserStateFolder() + "/timedemo.txt";
    // A file left by an earlier run must not pass for the one written here.
    std::remove(path.c_str());
    // Ticks draw nothing in this test, so the count of drawn frames is set by hand.
    ride->renderedFrames = 1500;
    // 200 ticks of 10 ms are twice the demo's length, so a demo that fails to end stops the loop
    // instead of hanging the test.
    for (int i = 0; i < 200 && simState().runState == AppState::Riding; ++i) {
        frame(10);
    }
    // Ending the demo opens the menu once, clears the demo flag, restores the 10 ms minimum and
    // lets go of the document.
    EXPECT_EQ(app.menus, 1);
    EXPECT_FALSE(simState().timingDemo);
    EXPECT_EQ(simState().minFrameTime, 10);
    EXPECT_EQ(ride->document, nullptr);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // 1500 frames at 5 per second make 300 s: the rate does not follow the shortened length set
    // above.
    EXPECT_EQ(text.str(), "Frames: 1500\nFPS: 5.000000\n") << path;
    std::remove(path.c_str());
}

TEST_F(RideTickTest, HeldBindingsRepeatEveryTickWhileTheirKeyOrButtonIsDown) {
    simState().runState = AppState::Riding;
    KeyBindingList& bindings = simState().settings->bindings;
    bindings.clear();
    // Either of the two keys is enough to hold a binding; only the second one, x, is pressed
    // below.
    bindings.emplace_back(CmdFlyUp, 'w', 'x', 0, true);
    bindings.emplace_back(CmdFlyForward, 0, 0, 4, true);
    bindings.emplace_back(CmdFlyDown, 'w', 0, 0, false);  // not repeating: never held
    ride->currentView = ride->flyView.get();
    ride->flyView->position.set(0.0f, 20.0f, 0.0f);
    frame(0);
    frame(100);
    EXPECT_EQ(ride->flyView->position, vx3d::Vector3(0.0f, 20.0f, 0.0f));
    simState().keyDown['x'] = 1;
    frame(100);
    // 100 ms at 0.01 m per ms lift the view by 1 m, from 20 to 21.
    EXPECT_NEAR(ride->flyView->position.y, 21.0f, 1e-4) << "0.01 m per ms";
    simState().keyDown['x'] = 0;
    // With the key released, the button alone drives the second binding; forward is the negative z
    // direction.
    ride->mouseButtonsDown = 4;
    frame(100);
    EXPECT_NEAR(ride->flyView->position.z, -1.0f, 1e-4);
}

TEST_F(RideTickTest, TheMouseTurnsTheViewOrEndsTheScreensaver) {
    ride->currentView = ride->rideView.get();
    // A count of mouse movement turns the view by 0.005: 10 give 0.05 of yaw, while 1000 would
    // give a pitch of 5 and meet the limit.
    ride->onRideMouseDelta(10, 1000);
    EXPECT_FLOAT_EQ(ride->rideView->yaw, 0.05f);
    EXPECT_FLOAT_EQ(ride->rideView->pitch, RideView::kPitchLimit) << "clamped in the same event";
    // The setting turns the vertical direction round, so 100 counts now take 0.5 off the pitch.
    simState().settings->toggley = true;
    ride->onRideMouseDelta(0, 100);
    EXPECT_FLOAT_EQ(ride->rideView->pitch, RideView::kPitchLimit - 0.5f);

    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    simState().screensaverMode = true;
    simState().settings->exitmousemove = true;
    // Each axis is judged by itself: 3 on both is still tolerated, though their sum is 6, while 4
    // on one axis ends the ride.
    ride->onRideMouseDelta(3, -3);
    EXPECT_EQ(simState().runState, AppState::Riding);
    ride->onRideMouseDelta(0, 4);
    EXPECT_EQ(simState().runState, AppState::Closing);
    EXPECT_EQ(ride->document, nullptr);
}

TEST_F(RideTickTest, ARightClickOnAFreeMouseOnlyCapturesIt) {
    KeyBindingList& bindings = simState().settings->bindings;
    bindings.clear();
    bindings.emplace_back(CmdToggleSky, 0, 0, 2, false);
    const bool sky = simState().settings->sky;
    simState().mouseCaptured = false;
    // Another button neither captures the mouse nor changes anything else checked here.
    ride->onRideMouseButton(1, true);
    EXPECT_FALSE(simState().mouseCaptured);
    ride->onRideMouseButton(2, true);
    EXPECT_TRUE(simState().mouseCaptured);
    EXPECT_EQ(simState().settings->sky, sky) << "the click reached no binding";
    // The capturing click is not recorded as held either, so a repeating binding could not start
    // from it.
    EXPECT_EQ(ride->mouseButtonsDown, 0);
    // The same click again, now with the mouse captured, reaches the binding and is recorded as
    // held.
    ride->onRideMouseButton(2, true);
    EXPECT_NE(simState().settings->sky, sky);
    EXPECT_EQ(ride->mouseButtonsDown, 2);
}
