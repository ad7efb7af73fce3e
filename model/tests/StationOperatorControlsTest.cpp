/*
 * Calls single operator commands on hand-made objects and reads the resulting fields back, with no
 * ride and no time step between. The station tests share a fixture in which the station, its
 * simulation and two linked blocks are plain members, so each test sets up a situation by writing
 * fields. Whether a train may leave turns on the train count and bit mask of the following block,
 * compared with the bit of the train in hand. The remaining tests cover the emergency stop
 * reaching the sections, the search for a track's station, and the release of brakes with their
 * sounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/device/BrakeDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/sound/RCStaticSound.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

// A station standing alone, attached to a simulation by hand, its block followed by another.
class StationControlsTest : public ::testing::Test {
protected:
    // The station's own block and the train in hand must carry the same bit, 0x2, or the station's
    // train would count as a stranger in the masks. The clock stands at 5000 so that a timer
    // started by a command differs from the 0 a test writes beforehand.
    void SetUp() override {
        station.simulation = &simulation;
        station.attached = 1;
        station.trainPresent = 1;
        station.nowMs = 5000;
        station.block = &own;
        own.next = &next;
        own.trainCount = 1;
        own.trainMask = 0x2;
        waiting.blockBit = 0x2;
        station.platform.inHand = &waiting;
    }

    TrackSimulation simulation;
    Train waiting;  // the station's train, bit 0x2 of the masks
    StationSection station{nullptr};
    Block own;
    Block next;
};

// A row whose expected state equals its starting state says that the command must be ignored.
struct GateCase {
    bool gatesClosed;
    int32_t state;
    int32_t expected;
};

// The direction follows gatesClosed, not the movement under way: closed gates go to opening even
// from kGatesClosing, and open ones to closing even from kGatesOpening. While the restraints move,
// the command changes nothing.
TEST_F(StationControlsTest, GatesToggleOnlyWhileNothingElseMoves) {
    const GateCase cases[] = {
        {true, StationSection::kStopped, StationSection::kGatesOpening},
        {true, StationSection::kGatesOpening, StationSection::kGatesOpening},
        {true, StationSection::kGatesClosing, StationSection::kGatesOpening},
        {true, StationSection::kRestraintsOpening, StationSection::kRestraintsOpening},
        {true, StationSection::kRestraintsClosing, StationSection::kRestraintsClosing},
        {false, StationSection::kDwellFirstHalf, StationSection::kGatesClosing},
        {false, StationSection::kGatesOpening, StationSection::kGatesClosing},
        {false, StationSection::kGatesClosing, StationSection::kGatesClosing},
        {false, StationSection::kRestraintsOpening, StationSection::kRestraintsOpening},
        {false, StationSection::kRestraintsClosing, StationSection::kRestraintsClosing},
    };
    for (const GateCase& c : cases) {
        station.gatesClosed = c.gatesClosed ? 1 : 0;
        station.state = c.state;
        // Both values are markers that show whether the command touched them. From kStopped with
        // closed gates the timer becomes 5000 and the position 0; from kDwellFirstHalf with open
        // gates the timer becomes 5000 but the position stays 0.5; an ignored command leaves 0 and
        // 0.5.
        station.timerStart = 0;
        station.gatePosition = 0.5f;
        station.toggleGates();
        EXPECT_EQ(station.state, c.expected) << c.gatesClosed << " " << c.state;
        const bool started = c.state != c.expected;
        EXPECT_EQ(station.timerStart, started ? 5000u : 0u) << c.gatesClosed << " " << c.state;
        EXPECT_EQ(station.gatePosition, started && c.gatesClosed ? 0.0f : 0.5f) << c.gatesClosed << " " << c.state;
    }
    station.trainPresent = 0;
    station.state = StationSection::kStopped;
    station.toggleGates();
    EXPECT_EQ(station.state, StationSection::kStopped) << "no train waiting";
}

// The lamp (canDispatch) and the command (dispatches) have separate expectations because they
// differ for a station that is not attached.
struct DispatchCase {
    const char* label;
    bool attached, harness, gates, emergencyStop;
    int32_t nextTrains;
    uint32_t nextMask;
    bool canDispatch;
    bool dispatches;
};

// The next block counts as free when it is empty or holds just the station's own train: count 1
// with mask 0x2 passes, count 1 with 0x4 does not, nor does count 2 with 0x6.
TEST_F(StationControlsTest, DispatchNeedsClosedRestraintsAndGatesAndAFreeNextBlock) {
    const DispatchCase cases[] = {
        {"ready", true, true, true, false, 0, 0, true, true},
        {"departing train still in the next block", true, true, true, false, 1, 0x2, true, true},
        {"another train in the next block", true, true, true, false, 1, 0x4, false, false},
        {"two trains in the next block", true, true, true, false, 2, 0x6, false, false},
        {"harness open", true, false, true, false, 0, 0, false, false},
        {"gates open, harness closed", true, true, false, false, 0, 0, false, false},
        {"emergency stop", true, true, true, true, 0, 0, false, false},
        {"not attached: no lamp, but the command works", false, true, true, false, 0, 0, false, true},
    };
    for (const DispatchCase& c : cases) {
        station.attached = c.attached ? 1 : 0;
        station.harnessClosed = c.harness ? 1 : 0;
        station.gatesClosed = c.gates ? 1 : 0;
        simulation.emergencyStop = c.emergencyStop ? 1 : 0;
        next.trainCount = c.nextTrains;
        next.trainMask = c.nextMask;
        // Set again for every row, since a successful dispatch leaves kDispatching behind. The
        // lamp is read before the command for the same reason.
        station.state = StationSection::kDispatchDecision;
        EXPECT_EQ(station.canDispatch(), c.canDispatch) << c.label;
        station.dispatch();
        EXPECT_EQ(station.state, c.dispatches ? StationSection::kDispatching : StationSection::kDispatchDecision)
            << c.label;
    }
}

// A block shorter than a train holds the train ahead (its rear) and the station's own train at
// once: the train ahead, still in the next block, is another train all the same. Taking any
// train the two blocks share for the station's own let both go on together.
TEST_F(StationControlsTest, ATrainAheadThatAlsoReachesBackIntoThisBlockIsAnotherTrain) {
    // The blocks share 0x6 & 0x4 = 0x4, which is not zero, yet the station's train is 0x2. Only a
    // comparison with that train's own bit tells the two apart.
    own.trainCount = 2;
    own.trainMask = 0x2 | 0x4;
    next.trainCount = 1;
    next.trainMask = 0x4;
    station.state = StationSection::kDispatchDecision;
    EXPECT_FALSE(station.canDispatch());
    station.dispatch();
    EXPECT_EQ(station.state, StationSection::kDispatchDecision);
}

// Harness and gates are not set here, so the second half relies on a newly constructed station
// having both closed.
TEST_F(StationControlsTest, DispatchWantsAWaitingTrainAndToleratesNoBlock) {
    station.trainPresent = 0;
    station.state = StationSection::kDispatchDecision;
    station.dispatch();
    EXPECT_EQ(station.state, StationSection::kDispatchDecision);
    station.trainPresent = 1;
    // With neither block nor simulation there is no next block and no emergency stop to consult,
    // and the command must go through without following either pointer.
    station.block = nullptr;
    station.simulation = nullptr;
    station.dispatch();
    EXPECT_EQ(station.state, StationSection::kDispatching);
}

// Records what the emergency stop tells it.
class HoldRecorder : public TrackSection {
public:
    HoldRecorder() : TrackSection(nullptr) {}
    // Keeps the calls in order, so a repeated or missing call shows up as well as a wrong value.
    void holdDrive(bool hold) override { holds.push_back(hold); }
    std::vector<bool> holds;
};

// Each change of the stop must reach both sections exactly once: true when it is set, false when
// it is lifted.
TEST(EmergencyStop, HoldsEveryDriveAndBlocksTheStation) {
    TrackSimulation simulation;
    HoldRecorder a;
    HoldRecorder b;
    simulation.sections = {&a, &b};
    simulation.setEmergencyStop(true);
    EXPECT_EQ(simulation.emergencyStop, 1);
    simulation.setEmergencyStop(false);
    EXPECT_EQ(simulation.emergencyStop, 0);
    EXPECT_EQ(a.holds, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.holds, (std::vector<bool>{true, false}));
}

// Stations lie at segments 0 and 2, and the one at 2 must be returned. A track with no station
// gives null.
TEST(FindStationSection, TheLastStationOfTheTrackAnswers) {
    TrackDocument document;
    track_builder::buildTrack(document, {kSectionStation, kSectionTrack, kSectionStation, kSectionLift}, 20.0f,
                              true);
    StationSection* found = document.trains().findStationSection();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, document.spline().getSegment(2)->effectiveSection);
    TrackDocument none;
    track_builder::buildTrack(none, {kSectionTrack, kSectionLift, kSectionTrack}, 20.0f, true);
    EXPECT_EQ(none.trains().findStationSection(), nullptr);
}

TEST(BrakeOpen, OpeningEngagedBrakesStopsTheFrictionAndPlaysTheValve) {
    BrakeDevice brakes;
    brakes.frictionSound = new RCStaticSound(0, 1.0f, 10.0f);
    brakes.valveSound = new RCStaticSound(0, 1.0f, 10.0f);
    // Both fade flags start as true so that the checks after the audible opening can see them
    // cleared.
    brakes.valveSound->fadingOut = true;
    brakes.frictionSound->fadingIn = true;

    brakes.open(true);  // released already: nothing
    EXPECT_EQ(brakes.valveSound->request, RCStaticSound::kRequestNone);

    brakes.switchOn();
    brakes.frictionPlaying = 1;
    brakes.open(false);
    EXPECT_EQ(brakes.active, 0);
    EXPECT_EQ(brakes.frictionPlaying, 1) << "silently: the sounds are left alone";
    EXPECT_EQ(brakes.valveSound->request, RCStaticSound::kRequestNone);

    // The silent opening released the brakes, and opening released brakes does nothing, so they
    // must be engaged again. frictionPlaying is still 1 from before, which gives this opening a
    // friction sound to stop.
    brakes.switchOn();
    brakes.open(true);
    EXPECT_EQ(brakes.active, 0);
    EXPECT_EQ(brakes.frictionPlaying, 0);
    EXPECT_EQ(brakes.frictionSound->request, RCStaticSound::kRequestStop);
    EXPECT_FALSE(brakes.frictionSound->fadingIn);
    EXPECT_EQ(brakes.valveSound->request, RCStaticSound::kRequestPlayOnce);
    EXPECT_FALSE(brakes.valveSound->fadingOut);

    // Without a sound layer the device would only forget its sounds: give them back here.
    brakes.frictionSound->release();
    brakes.valveSound->release();
    // Cleared so that the device holds no pointer to a released sound when it is destroyed at the
    // end of the test.
    brakes.frictionSound = nullptr;
    brakes.valveSound = nullptr;
}

} // namespace
