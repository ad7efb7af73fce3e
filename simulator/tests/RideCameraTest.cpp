/*
 * Checks where the ride's cameras stand, how far they turn and zoom, and which train, car and seat
 * they follow. Simple views and the camera shake are tested by themselves, the rest on a ride
 * started on a small circuit with two trains. Tests write the ride's state directly, such as train
 * position, frame time or eye position, call updateCamera and read back the result. Seats per car
 * are taken from the fixture, so they must be set before the trains are started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/terrain/TerrainMap.h"
#include "simulator/app/CameraShake.h"
#include "simulator/app/SimView.h"
#include "simulator/tests/support/RideFixture.h"

using namespace ride_fixture;

namespace {

vx3d::Vector3 eyeOf(const SimRide& ride) { return ride.eyePosition; }

class RideCameraTest : public RideTest {
protected:
    // A ride on a circuit of two trains of three cars (the cars' seats from `seats`).
    void startTwoTrains() {
        const bool closed = true;
        const std::vector<int> kinds = {S, T, B, T, B, T, B, T, T, T};
        // The ASSERT macros here need a function that returns void, so the ride is left in the
        // fixture instead of being returned.
        ASSERT_TRUE(start(writeTrack("two.vxtrack", kinds, closed)));
        // The simulation is off while tyres and trains are changed. It comes on again only after
        // the document has been updated and validated with no errors.
        ride->document->setSimulationEnabled(false);
        track_builder::giveBrakesDriveTyres(*ride->document);
        ride->document->rebuildTrains(closed ? 2 : 1, 3, true);
        ride->document->update(kChangeTrack);
        ASSERT_EQ(ride->document->validateForSimulation(), 0);
        ASSERT_TRUE(ride->document->setSimulationEnabled(true));
        // The trains were rebuilt after the ride started, so the seat is chosen afresh from the
        // new ones.
        ride->selectFirstSeat();
        ASSERT_EQ(ride->document->trains().getTrainCount(), closed ? 2 : 1);
        ASSERT_EQ(ride->document->trains().getTrain(0)->getCarCount(), 3);
    }
};

} // namespace

TEST(SimView, TheFlyViewKeepsAboveTheGroundAndInsideTheWorld) {
    TrackDocument document;
    FlyView fly;
    fly.position.set(300.0f, -5.0f, 0.0f);
    // A zero move still applies the limits. x = 300 comes back to 219.5, half a metre inside 220,
    // and y = -5 rises to 0.5.
    fly.move(&document, vx3d::Vector3(0.0f, 0.0f, 0.0f), 10);
    EXPECT_EQ(fly.position, vx3d::Vector3(219.5f, 0.5f, 0.0f)) << "margin 0.5 without terrain";

    auto terrain = std::make_unique<TerrainMap>(100, 100, 10.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    terrain->setAllHeights(7.0f);
    document.setTerrainMap(std::move(terrain));
    fly.position.set(5.0f, 3.0f, 5.0f);
    // The flat ground is 7 high, so the lowest allowed eye height becomes 7 + 1 = 8 and the 3 set
    // above is raised to it.
    fly.move(&document, vx3d::Vector3(0.0f, 0.0f, 0.0f), 10);
    EXPECT_FLOAT_EQ(fly.position.y, 8.0f) << "terrain + 1";
    fly.position.set(5.0f, 149.9f, 5.0f);
    fly.move(&document, vx3d::Vector3(0.0f, 0.0f, 0.0f), 10);
    // The height comes back unchanged, so having terrain takes no margin off near the top.
    EXPECT_FLOAT_EQ(fly.position.y, 149.9f) << "margin 0 with terrain";
}

TEST(SimView, MovesFollowTheViewsTurnAndSpeed) {
    TrackDocument document;
    FlyView fly;
    fly.position.set(0.0f, 50.0f, 0.0f);
    fly.yaw = static_cast<float>(M_PI / 2);
    // Forward is -z, which a quarter turn of yaw carries to +x. 100 ms cover 1 m here, or 0.01 m
    // per ms.
    fly.move(&document, vx3d::Vector3(0.0f, 0.0f, -1.0f), 100);
    EXPECT_NEAR(fly.position.x, 1.0f, 1e-5) << "forward after a quarter turn";
    EXPECT_NEAR(fly.position.z, 0.0f, 1e-5);

    FlyByView flyBy;
    flyBy.move(&document, vx3d::Vector3(2.0f, 0.0f, 0.0f), 100);
    // The move vector scales the speed: 2 * 0.001 * 100 ms = 0.2.
    EXPECT_NEAR(flyBy.offset.x, 0.2f, 1e-6) << "0.001 m per ms";
    TargetView target;
    target.move(&document, vx3d::Vector3(2.0f, 0.0f, 0.0f), 100);
    // The target view ignores moves, so its position stays at the origin.
    EXPECT_EQ(target.position, vx3d::Vector3());
    EXPECT_EQ(PursuitView().offset, vx3d::Vector3(0.0f, 5.0f, 0.0f));

    RideView head;
    // The first two rows go past both limits, one on each side, and must land exactly on them. The
    // third lies within and must pass unchanged.
    const struct { float yaw, pitch, yawOut, pitchOut; } cases[] = {
        {3.0f, 2.0f, RideView::kYawLimit, RideView::kPitchLimit},
        {-3.0f, -2.0f, -RideView::kYawLimit, -RideView::kPitchLimit},
        {1.0f, -0.5f, 1.0f, -0.5f},
    };
    for (const auto& c : cases) {
        head.yaw = c.yaw;
        head.pitch = c.pitch;
        head.clampAngles();
        EXPECT_EQ(head.yaw, c.yawOut) << c.yaw;
        EXPECT_EQ(head.pitch, c.pitchOut) << c.pitch;
    }
}

TEST(CameraShake, StaysWithinItsLimitsAndWalksFromFrameToFrame) {
    // A fixed seed makes the random walk the same on each run.
    vx3d::seedRandom(3);
    CameraShake shake;
    vx3d::Matrix4 view;
    for (int i = 0; i < 200; ++i) {
        // The offsets live in the shake object and carry over from call to call, so the limits are
        // checked after each of 200 steps rather than once.
        shake.add(view, 80.0f, 4.0f);
        EXPECT_LE(std::fabs(shake.x), CameraShake::kLimitX);
        EXPECT_LE(std::fabs(shake.y), CameraShake::kLimitY);
    }
    // Without this, a shake that never moved would pass the limit checks too.
    EXPECT_NE(shake.x, 0.0f);
    CameraShake still;
    vx3d::Matrix4 untouched;
    still.add(untouched, 0.0f, 1.0f);
    EXPECT_EQ(untouched, vx3d::Matrix4()) << "a train at rest does not shake";
}

TEST_F(RideCameraTest, SeatlessCarsAreSkippedAndTrainsWrap) {
    seats = {0, 2, 0};
    startTwoTrains();
    EXPECT_EQ(ride->selectedTrain, 0);
    EXPECT_EQ(ride->selectedCar, 1) << "the first car has no seat";
    EXPECT_EQ(ride->selectedSeat, 0);
    ride->selectNextCar();
    EXPECT_EQ(ride->selectedCar, 1) << "the only car with seats again";
    // Seat 1 is set by hand to show that changing trains keeps the seat when the new car has it
    // too.
    ride->selectedSeat = 1;
    ride->selectNextTrain();
    EXPECT_EQ(ride->selectedTrain, 1);
    EXPECT_EQ(ride->selectedCar, 1);
    EXPECT_EQ(ride->selectedSeat, 1);
    ride->selectNextTrain();
    EXPECT_EQ(ride->selectedTrain, 0) << "wraps";
    ride->stopRide();

    seats = {0, 0, 0};
    // With no seat anywhere the train stays selected, while car and seat become -1, meaning none.
    startTwoTrains();
    EXPECT_EQ(ride->selectedTrain, 0);
    EXPECT_EQ(ride->selectedCar, -1);
    EXPECT_EQ(ride->selectedSeat, -1);
    ride->updateCamera();
    EXPECT_EQ(ride->currentViewKind(), RideViewKind::Fly) << "no car: the fly view is forced";
}

TEST_F(RideCameraTest, TheScreensaverChoosesItsCarBySeatMode) {
    seats = {0, 3, 3};
    simState().screensaverMode = true;
    simState().settings->allowrideview = true;
    // Car 0 has no seats, so mode 0 settles on car 1 and mode 1 on car 2. Mode 7 ends on the same
    // car as mode 0.
    for (const auto& [mode, car] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{7, 1}}) {
        simState().settings->seatmode = mode;
        startTwoTrains();
        EXPECT_EQ(ride->selectedTrain, 0) << mode;
        EXPECT_EQ(ride->selectedCar, car) << mode;
        // Which seat is taken is left open; it only has to be one of the car's three.
        EXPECT_GE(ride->selectedSeat, 0) << mode;
        EXPECT_LT(ride->selectedSeat, 3) << mode;
        ride->stopRide();
    }
    simState().settings->seatmode = 3;
    // Mode 3 may pick either car with seats, so several starts are made and each must avoid the
    // seatless one.
    for (int i = 0; i < 5; ++i) {
        startTwoTrains();
        EXPECT_TRUE(ride->selectedCar == 1 || ride->selectedCar == 2) << ride->selectedCar;
        ride->stopRide();
    }
}

TEST_F(RideCameraTest, TheOnboardCameraSitsInTheSeatLoweredBy22Centimetres) {
    seats = {2, 2, 2};
    startTwoTrains();
    simState().settings->shock = false;
    ride->updateCamera();
    vx3d::Matrix4 seat;
    ride->trainContainer()->getSeatMatrix(0, 0, 0, seat);
    // The camera's eye is compared with the origin of the seat matrix that the train container
    // gives, without an offset.
    const vx3d::Vector3 expected = seat.transformPoint(vx3d::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(eyeOf(*ride).x, expected.x, 1e-4);
    EXPECT_NEAR(eyeOf(*ride).y, expected.y, 1e-4);
    vx3d::Matrix4 hooked;
    ASSERT_TRUE(ride->getSeatMatrix(hooked));
    // The ride's own seat matrix has its origin 0.22 below the container's, measured along the
    // seat's own up axis, so the offset is carried through the seat's turn.
    const vx3d::Vector3 lowered = seat.transformPoint(vx3d::Vector3(0.0f, -0.22f, 0.0f));
    // Element 13 is the y part of the translation; the translation fills elements 12 to 14.
    EXPECT_NEAR(hooked[13], lowered.y, 1e-4);
}

TEST_F(RideCameraTest, TheTargetViewZoomsWithDistance) {
    startTwoTrains();
    // From the onboard view the first press leads to the fly view and the second to the target
    // view.
    ride->executeCommand(16, true);
    ride->executeCommand(16, true);
    ASSERT_EQ(ride->currentViewKind(), RideViewKind::Target);
    // This first update fills carFrame, from which the car's position is read next.
    ride->updateCamera();
    const vx3d::Vector3 car(ride->carFrame[12], ride->carFrame[13], ride->carFrame[14]);
    struct Case {
        float distance, fov;
    };
    // At 21 m the angle is half of the full 65 degrees. At 1 m or nearer it stays at 65, and
    // however far the car is it does not drop below 1.
    for (const Case& c : {Case{21.0f, 32.5f}, Case{0.5f, 65.0f}, Case{1.0f, 65.0f}, Case{1e6f, 1.0f}}) {
        ride->flyView->position = vx3d::Vector3::sum(car, vx3d::Vector3(0.0f, 0.0f, c.distance));
        ride->eyePosition = ride->flyView->position;
        ride->updateCamera();
        EXPECT_NEAR(ride->fieldOfView, c.fov, 1e-3) << c.distance;
        // The zoom factor is the squared ratio of the half-angle tangents against the full 65
        // degrees. It is 1 when the car is near and about 0.21 at 32.5 degrees.
        const double ratio = std::tan(c.fov / 2.0 * M_PI / 180.0) / std::tan(32.5 * M_PI / 180.0);
        EXPECT_NEAR(ride->zoomFactor, ratio * ratio, 1e-4) << c.distance;
    }
    // The camera looks at the car: the car lies straight ahead in eye space.
    const vx3d::Vector3 seen = ride->viewMatrix.transformPoint(car);
    EXPECT_NEAR(seen.x, 0.0f, 0.05f);
    // Eye space looks along -z, so a car in front of the camera has a negative z.
    EXPECT_LT(seen.z, 0.0f);
}

TEST_F(RideCameraTest, TheTrackingViewJumpsAheadWrapsAndStandsWhilePaused) {
    startTwoTrains();
    ride->currentView = ride->trackingView.get();
    // Asks for a new spot at once, without waiting for the usual time to pass. The update clears
    // the flag when it has moved.
    ride->trackingView->moveNow = true;
    Train& train = *ride->document->trains().getTrain(0);
    const float length = ride->document->spline().getTrackLength();
    train.position = length - 1.0f;
    train.speed = 10.0f;
    ride->updateCamera();
    EXPECT_FALSE(ride->trackingView->moveNow);
    // The train is 1 m before the end, so the spot would fall past it. Taking off one track length
    // leaves assemblyOffset + 19 m from the start.
    const float expected = length - 1.0f + ride->assemblyOffset + 17.0f + 3.0f - length;
    EXPECT_NEAR(ride->trackingView->lastDistance, expected, 1e-2) << "wrapped onto the circuit";

    // Within 4 s nothing moves; after 12 s any spot is taken; paused it stands.
    const vx3d::Vector3 spot = ride->trackingView->position;
    // Three seconds after the last move is still inside the 4 s hold.
    ride->currentFrameTime = ride->trackingView->lastMoveTime + 3000;
    ride->updateCamera();
    EXPECT_EQ(ride->trackingView->position, spot);
    ride->document->trains().simulation().paused = 1;
    ride->currentFrameTime = ride->trackingView->lastMoveTime + 20000;
    ride->updateCamera();
    EXPECT_EQ(ride->trackingView->position, spot) << "paused";
    // Only the pause is lifted and the frame time stays the same, which shows that the pause alone
    // held the camera back.
    ride->document->trains().simulation().paused = 0;
    ride->updateCamera();
    EXPECT_EQ(ride->trackingView->lastMoveTime, ride->currentFrameTime) << "12 s passed: taken";
    ride->stopRide();

    // An open shuttle track, no scene: the spot ends at the track's end.
    ride->document = std::make_unique<TrackDocument>();
    track_builder::buildTrack(*ride->document, {S, T, T, T}, 20.0f, false, 1);
    ASSERT_TRUE(ride->document->setSimulationEnabled(true));
    ride->selectedTrain = 0;
    ride->selectedCar = 0;
    ride->currentView = ride->trackingView.get();
    ride->trackingView->moveNow = true;
    ride->document->trains().getTrain(0)->position = ride->document->spline().getTrackLength() - 1.0f;
    ride->document->trains().getTrain(0)->speed = 10.0f;
    ride->updateCamera();
    // The lead again reaches beyond the last metre, but with no circuit to wrap onto it is cut off
    // at the track length.
    EXPECT_FLOAT_EQ(ride->trackingView->lastDistance, ride->document->spline().getTrackLength())
        << "an open track ends";
}
