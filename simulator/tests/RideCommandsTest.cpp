/*
 * Sends commands to a running ride the way key presses and releases would, and checks the state
 * they change and the message they show. The fixture starts a ride before each test, with a window
 * size and texture limit that let motion blur work. A large table runs most commands in order on
 * one ride, and its rows build on each other. The other tests cover refused dispatches, missing
 * seats, fly speeds, inputs that are not commands, leaving the ride and the life of the blur
 * effect.
 */
#include <gtest/gtest.h>
#include <functional>

#include "engine/render/RendererCapabilities.h"
#include "model/section/StationSection.h"
#include "simulator/app/RideFrame.h"
#include "simulator/base/SimCommand.h"
#include "simulator/tests/support/RideFixture.h"

using namespace ride_fixture;

namespace {

class RideCommandsTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        // Motion blur needs a window and a renderer that can hold its textures.
        savedCapabilities = vx3d::getRendererCapabilities();
        // The capabilities are global, so a copy is taken before this change and put back in
        // TearDown. Limit and window size are both set before the ride starts.
        vx3d::rendererCapabilities().maxTextureSize = 2048;
        simState().windowWidth = 640;
        simState().windowHeight = 480;
        ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    }
    void TearDown() override {
        // The base class ends its work first, while the changed capabilities still hold; only then
        // are the saved ones restored.
        RideTest::TearDown();
        vx3d::setRendererCapabilities(savedCapabilities);
    }
    // The effect belongs to the ride renderer and is null until one has been made and again after
    // the ride ends, so callers must check it or expect null.
    static MotionBlurEffect* blur() { return rideRenderer().motionBlur.get(); }
    // Runs a press and answers the message it showed ("" when none).
    std::string press(int command) {
        // The message text stays after it was shown, so the counter is what tells a new message
        // from an old one, even if both read the same.
        const int before = ride->message.count;
        EXPECT_TRUE(ride->executeCommand(command, true)) << command;
        return ride->message.count != before ? ride->message.text : std::string();
    }
    vx3d::RendererCapabilities savedCapabilities;
};

} // namespace

TEST_F(RideCommandsTest, EachCommandChangesItsStateAndShowsItsMessage) {
    SimSettings& settings = *simState().settings;
    settings.shadowlevel = 1;
    // Set to 6 so that one press of the field of view command wraps round to mode 0.
    settings.fovymode = 6;
    settings.sky = true;
    settings.flare = true;
    settings.shock = true;
    settings.shadow = false;
    struct Case {
        int command;
        std::function<void()> before;
        std::function<bool()> after;
        const char* message;
    };
    // Order matters, since the rows share one ride and many start from what the row before left.
    // Pause and emergency stop go on and then off, motion blur goes on, automatic, off, and the
    // views step through their cycles. The first two rows show that time scale stops at 4 and at
    // 0.25. With shadowlevel 0 the shadow command changes nothing and shows no message.
    const Case cases[] = {
        {CmdTimeFaster, [&] { ride->timeScale = 4.0f; }, [&] { return ride->timeScale == 4.0f; },
         "sim.gui.timescale.caption 400%"},
        {CmdTimeSlower, [&] { ride->timeScale = 0.25f; }, [&] { return ride->timeScale == 0.25f; },
         "sim.gui.timescale.caption 25%"},
        {CmdTimeFaster, [&] { ride->timeScale = 1.0f; }, [&] { return ride->timeScale == 2.0f; },
         "sim.gui.timescale.caption 200%"},
        {CmdChangeFov, [] {}, [&] { return settings.fovymode == 0 && ride->fieldOfView == 62.0f; },
         "sim.gui.msg.fovchanged"},
        {CmdToggleSky, [] {}, [&] { return !settings.sky; }, "sim.gui.msg.skyoff"},
        {CmdToggleFlares, [] {}, [&] { return !settings.flare; }, "sim.gui.msg.flaresoff"},
        {CmdToggleShocks, [] {}, [&] { return !settings.shock; }, "sim.gui.msg.shocksoff"},
        {CmdVehicleShadows, [] {}, [&] { return settings.shadow; }, "sim.gui.msg.dynshadon"},
        {CmdVehicleShadows, [&] { settings.shadowlevel = 0; }, [&] { return settings.shadow; }, ""},
        {CmdToggleStatistics, [&] { ride->statisticsVisible = true; }, [&] { return !ride->statisticsVisible; },
         "sim.gui.msg.statoff"},
        {CmdTakeScreenshot, [] {}, [&] { return ride->screenshotRequested; }, ""},
        {CmdHelp,
         [&] {
             // The last of three help pages is open, so one more press goes back to page 1. The
             // exit row after it then closes the help only and leaves the ride running.
             ride->helpPageCount = 3;
             ride->helpPage = 3;
         },
         [&] { return ride->helpPage == 1; }, ""},
        {CmdExit, [] {}, [&] { return ride->helpPage == 0 && ride->document != nullptr; }, ""},
        {CmdPause, [] {}, [&] { return ride->simulationPaused(); }, "sim.gui.msg.pauseon"},
        {CmdPause, [] {}, [&] { return !ride->simulationPaused(); }, "sim.gui.msg.pauseoff"},
        {CmdEStop, [] {}, [&] { return ride->document->trains().simulation().emergencyStop != 0; },
         "sim.gui.msg.estopon"},
        {CmdEStop, [] {}, [&] { return ride->document->trains().simulation().emergencyStop == 0; },
         "sim.gui.msg.estopoff"},
        {CmdResetSim, [&] { ride->simulationCrashed = true; }, [&] { return !ride->simulationCrashed; },
         "sim.gui.msg.reset"},
        {CmdMotionBlur, [] {}, [&] { return blur() != nullptr && blur()->enabled && !ride->automaticMotionBlur; },
         "sim.gui.msg.motionbluron"},
        {CmdMotionBlur, [] {}, [&] { return ride->automaticMotionBlur; }, "sim.gui.msg.motionblurauto"},
        {CmdMotionBlur, [] {}, [&] { return !ride->automaticMotionBlur && blur()->fading; },
         "sim.gui.msg.motionbluroff"},
        {CmdFlyView, [] {}, [&] { return ride->currentViewKind() == RideViewKind::Fly; }, "sim.gui.msg.flyview"},
        {CmdFlyView, [] {}, [&] { return ride->currentViewKind() == RideViewKind::Target; }, "sim.gui.msg.targetview"},
        {CmdFlyView, [] {},
         [&] { return ride->currentViewKind() == RideViewKind::Tracking && ride->trackingView->moveNow; },
         "sim.gui.msg.trackingview"},
        {CmdFlyView, [] {}, [&] { return ride->currentViewKind() == RideViewKind::Fly && ride->nearDistance == 0.25f; },
         "sim.gui.msg.flyview"},
        {CmdRideView, [] {},
         [&] { return ride->currentViewKind() == RideViewKind::Ride && ride->nearDistance == 0.07f; },
         "sim.gui.msg.onboardview"},
        {CmdRideView, [] {}, [&] { return ride->currentViewKind() == RideViewKind::FlyBy; }, "sim.gui.msg.flybyview"},
        {CmdRideView, [] {}, [&] { return ride->currentViewKind() == RideViewKind::Pursuit; },
         "sim.gui.mgs.pursuitview"},
        {CmdDispatchMode, [] {}, [&] { return ride->document->trains().findStationSection()->automaticDispatch == 0; },
         "sim.gui.msg.manualdispatch"},
    };
    int row = 0;
    for (const Case& c : cases) {
        c.before();
        // The press happens inside this check, so it must come before the state is tested on the
        // next line.
        EXPECT_EQ(press(c.command), c.message) << "row " << row << ", command " << c.command;
        EXPECT_TRUE(c.after()) << "row " << row << ", command " << c.command;
        ++row;
    }
}

TEST_F(RideCommandsTest, DispatchExplainsWhyItCannotAndReportsTheHarnessFirst) {
    StationSection* station = ride->document->trains().findStationSection();
    ASSERT_NE(station, nullptr);
    // While dispatch is automatic, both manual commands are refused with the same hint to switch
    // over.
    station->automaticDispatch = 1;
    EXPECT_EQ(press(CmdDispatch), "sim.gui.error.switchtomanual");
    EXPECT_EQ(press(CmdOpenGates), "sim.gui.error.switchtomanual");
    station->automaticDispatch = 0;
    // Harness and gates are both open here, so the answer shows which of the two is reported
    // first. Closing the harness then brings up the gates.
    station->harnessClosed = 0;
    station->gatesClosed = 0;
    EXPECT_EQ(press(CmdDispatch), "sim.gui.error.cannotdispatchharness");
    station->harnessClosed = 1;
    EXPECT_EQ(press(CmdDispatch), "sim.gui.error.cannotdispatchgates");
}

TEST_F(RideCommandsTest, SeatsFlySpeedsAndWhatIsNotACommand) {
    // Seats are read when a ride starts, so the fixture's ride is stopped and a new one started
    // without seats.
    seats = {0, 0, 0};
    ride->stopRide();
    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    // With no seats nothing would be selected, so a car and a seat are forced to see the command
    // correct the seat to -1.
    ride->selectedTrain = 0;
    ride->selectedCar = 0;
    ride->selectedSeat = 0;
    press(CmdChangeSeat);
    EXPECT_EQ(ride->selectedSeat, -1) << "a car without seats";

    EXPECT_TRUE(ride->executeCommand(CmdFlyFaster, true));
    // Fly speed depends on the key being held: faster gives 2 and slower 0.25, each replacing the
    // other rather than multiplying.
    EXPECT_EQ(ride->flySpeedFactor, 2.0f);
    EXPECT_TRUE(ride->executeCommand(CmdFlySlower, true));
    EXPECT_EQ(ride->flySpeedFactor, 0.25f);
    EXPECT_TRUE(ride->executeCommand(CmdFlyFaster, false));
    EXPECT_EQ(ride->flySpeedFactor, 1.0f) << "either release goes back to 1.0";

    // False means the input was not taken: numbers outside the commands, a fly key that is not
    // handled here, and releases of commands that act on the press. The casts give each pair the
    // same type, which the braced list needs.
    for (const auto& [command, pressed] : {std::pair{33, true}, std::pair{-1, true}, std::pair{int(CmdFlyUp), true},
                                           std::pair{int(CmdToggleSky), false}, std::pair{int(CmdExit), false}}) {
        EXPECT_FALSE(ride->executeCommand(command, pressed)) << command << " " << pressed;
    }
    // The release of exit was among the inputs above and must not have ended the ride.
    EXPECT_NE(ride->document, nullptr);

    // Exit ends the ride and opens the menu.
    EXPECT_TRUE(ride->executeCommand(CmdExit, true));
    EXPECT_EQ(ride->document, nullptr);
    EXPECT_EQ(app.menus, 1);
    // After the ride is gone the command is still accepted, as press checks, but it shows nothing.
    EXPECT_EQ(press(CmdRideView), "") << "riding only";
}

TEST_F(RideCommandsTest, TheScreensaversExitGoesToTheIntroOrClosing) {
    simState().screensaverMode = true;
    // This flag decides where the exit leads: to the intro when another track is wanted, otherwise
    // to closing.
    simState().nextTrackRequested = true;
    ride->executeCommand(CmdExit, true);
    EXPECT_EQ(simState().runState, AppState::Intro);
    // The first exit ended the ride, so a new one is needed to try the second way out.
    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    simState().nextTrackRequested = false;
    ride->executeCommand(CmdExit, true);
    EXPECT_EQ(simState().runState, AppState::Closing);
    // Neither way out may open the menu, unlike an exit outside the screensaver.
    EXPECT_EQ(app.menus, 0);
}

// Without a window size no effect can be made: the switch says nothing and stays off. Ending
// the ride drops the effect and the overlay windows, so the next ride makes its own.
TEST_F(RideCommandsTest, MotionBlurWithoutAnEffectSaysNothingAndTheRideEndReleasesIt) {
    simState().windowWidth = 0;
    EXPECT_EQ(press(CmdMotionBlur), "");
    EXPECT_EQ(blur(), nullptr);
    // A failed switch must not move on to the automatic state either.
    EXPECT_FALSE(ride->automaticMotionBlur);

    simState().windowWidth = 640;
    EXPECT_EQ(press(CmdMotionBlur), "sim.gui.msg.motionbluron");
    // The effect must exist before the ride ends, or finding it gone afterwards would prove
    // nothing.
    ASSERT_NE(blur(), nullptr);
    EXPECT_TRUE(rideRenderer().overlay.exists());
    ride->stopRide();
    EXPECT_EQ(blur(), nullptr);
    EXPECT_FALSE(rideRenderer().overlay.exists());
}
