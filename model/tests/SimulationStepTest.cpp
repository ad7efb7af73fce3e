/*
 * Checks how the simulation divides frames into steps, keeps its clock, detects failed steps,
 * validates tracks, places trains and lets stations leave together. Tests that ride build a small
 * track in a TrackDocument and enable the simulation, which is refused if validation rejects the
 * track; then they advance it with simulate, which takes a frame, or stepSimulation, which takes
 * one step of the given length. Both report success as a bool. The wrapping and sync tests need no
 * track: they set the fields of a bare TrackSimulation directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SimulationLogger.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Car.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

// Each entry of a kinds list becomes one segment in riding order, so {S, T, B, T} reads like the
// track itself.
constexpr int T = kSectionTrack;
constexpr int S = kSectionStation;
constexpr int B = kSectionBrake;

// Counts the steps the simulation takes and their times.
class CountingLogger : public SimulationLogger {
public:
    void logStep(double time, Train*) override { times.push_back(time); }
    std::vector<double> times;
};

// A flat circuit with one station and one train, started.
class RunningCircuit : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can take a started
    // simulation with its clock at zero for granted.
    void SetUp() override {
        track_builder::buildTrack(document, {S, T, T, T, T, T, T, T}, 20.0f, true);
        ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
        ASSERT_TRUE(document.setSimulationEnabled(true));
    }
    Train& train() { return *document.trains().getTrain(0); }
    TrackDocument document;
};

} // namespace

// A 0.1 s frame is cut to 0.08 s and run as two steps of 0.04 s, while a frame of exactly 0.08 s
// runs as one step. The logger is not cleared in between, so its count goes from 2 to 3.
TEST_F(RunningCircuit, LongFramesAreCutToTwoStepsShortOnesAreOne) {
    CountingLogger logger;
    // The frame has to be a variable: simulate takes it by reference and writes back the length it
    // really used.
    float frame = 0.1f;
    EXPECT_TRUE(document.trains().simulate(frame, &logger));
    EXPECT_FLOAT_EQ(frame, 0.08f);
    ASSERT_EQ(logger.times.size(), 2u);
    EXPECT_NEAR(document.trains().simulation().lastTimeStep, 0.04f, 1e-9);
    frame = 0.08f;
    EXPECT_TRUE(document.trains().simulate(frame, &logger));
    EXPECT_EQ(logger.times.size(), 3u);
    EXPECT_FLOAT_EQ(document.trains().simulation().lastTimeStep, 0.08f);
}

// Since 0.04f is slightly less than 0.04, 25 frames add up to 0.99999998 s. In milliseconds that
// is 999.99998, which gives 999 when truncated; rounding would give 1000.
TEST_F(RunningCircuit, TimeMsIsTruncatedAndTheSamplerSeesThePreviousFrame) {
    std::vector<float> sampled;
    document.trains().simulation().rideSampler = [&](float previous) { sampled.push_back(previous); };
    document.trains().simulation().reset();
    document.trains().simulation().build(document);
    ASSERT_TRUE(document.setSimulationEnabled(false));
    // Set while the simulation is stopped, so the samples also show that starting it again keeps
    // the sampler.
    document.trains().simulation().rideSampler = [&](float previous) { sampled.push_back(previous); };
    ASSERT_TRUE(document.setSimulationEnabled(true));
    for (int i = 0; i < 25; ++i) {
        float frame = 0.04f;
        document.trains().simulate(frame, nullptr);
    }
    EXPECT_DOUBLE_EQ(document.trains().simulation().time, 0.9999999776482582);
    EXPECT_EQ(document.trains().simulation().timeMs, 999);
    ASSERT_EQ(sampled.size(), 24u);  // the first frame has no previous one
    EXPECT_FLOAT_EQ(sampled.front(), 0.04f);
}

// The return value tells the two idle cases apart: a paused simulation returns true without moving
// its clock, a stopped one returns false.
TEST_F(RunningCircuit, SimulateRefusesWhenStoppedAndIdlesWhenPaused) {
    document.trains().simulation().paused = 1;
    float frame = 0.04f;
    EXPECT_TRUE(document.trains().simulate(frame, nullptr));
    EXPECT_EQ(document.trains().simulation().timeMs, 0);
    document.setSimulationEnabled(false);
    EXPECT_FALSE(document.trains().simulate(frame, nullptr));
}

TEST_F(RunningCircuit, ATrainAtRestOnLevelTrackStaysAtRestAndRollingBackStopsAtZero) {
    document.trains().simulation().emergencyStop = 0;
    Train& t = train();
    // Take the train out of the station's hands: plain track everywhere it stands.
    t.speed = 0.0f;
    // The gears hold these terms between steps, so zeroing the speed alone would leave whatever
    // the station last put there to push or brake the train.
    for (Gear* gear : t.gears) {
        gear->gravityTerm = 0.0f;
        gear->deviceDeceleration = 0.0f;
    }
    t.position = 80.0f;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
        EXPECT_GE(t.speed, 0.0f);
        EXPECT_LT(t.speed, 1e-6f);
    }
    t.position = 80.0f;
    t.speed = -1.0f;
    float previous = t.speed;
    // 400 steps of 0.04 s are 16 s, so at 1 m/s or less the train rolls back at most 16 m from the
    // 80 m mark. The speed has to climb towards zero without a dip and end at exactly zero,
    // because a resistance that overshot would push the train forwards.
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
        EXPECT_LE(t.speed, 0.0f);
        EXPECT_GE(t.speed, previous);
        previous = t.speed;
    }
    EXPECT_EQ(t.speed, 0.0f);
}

TEST(SimulationStep, AGearReachingTheEndOfAnOpenTrackFailsTheStep) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, T, T, T, T}, 20.0f, false, 1);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& train = *document.trains().getTrain(0);
    const float L = document.trains().simulation().trackLength;
    // Leaves half a train length plus 0.5 m to the end of the track. At 10 m/s a step covers about
    // 0.4 m, so the 20 steps below are ample to run off the end.
    train.position = L - 0.5f * train.length - 0.5f;
    train.speed = 10.0f;
    bool ok = true;
    for (int i = 0; i < 20 && ok; ++i) {
        ok = document.trains().stepSimulation(0.04f, nullptr);
    }
    EXPECT_FALSE(ok);
}

TEST(SimulationStep, OverlappingTrainsFailTheStep) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, B, T, B, T, B, T, T, T}, 25.0f, true);
    track_builder::giveBrakesDriveTyres(document);
    document.rebuildTrains(2, document.trains().getTrain(0)->getCarCount(), true);
    document.update(kChangeTrack);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& a = *document.trains().getTrain(0);
    Train& b = *document.trains().getTrain(1);
    const float L = document.trains().simulation().trackLength;
    const float len = document.trains().simulation().trainLength;
    struct Case { float gap; bool ok; };
    // The gap is measured forwards from the first train. In the last case it is nearly a whole
    // lap, which puts the second train len - 0.5 m behind the first: the overlap must be found in
    // that direction too.
    for (const Case& c : {Case{len + 5.0f, true}, Case{len - 0.5f, false}, Case{L - len + 0.5f, false}}) {
        a.position = 100.0f;
        b.position = std::fmod(100.0f + c.gap, L);
        a.speed = b.speed = 0.0f;
        // Trains at rest and a step of 1 ms keep the gaps practically as set, so the result
        // depends on the spacing alone.
        EXPECT_EQ(document.trains().stepSimulation(0.001f, nullptr), c.ok) << c.gap;
    }
}

// With the station as the one block boundary, the block follows itself. Its end lies 1 mm below
// its start although its length is the whole lap, so end minus start does not give the length.
TEST(SimulationBlocks, OneBlockCoversTheCircuitEndingJustShortOfItsStart) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, T, T, T, T}, 20.0f, true);
    ASSERT_EQ(document.trains().getBlockCount(), 1);
    const Block& block = *document.trains().getBlock(0);
    EXPECT_FLOAT_EQ(block.length, document.trains().simulation().trackLength);
    EXPECT_NEAR(block.end, block.start - 0.001f, 1e-4f);
    EXPECT_EQ(block.next, &block);
}

// Circuits and shuttles have opposite needs: a circuit must be closed, a shuttle must be open and
// may have one train. A circuit needs enough blocks for its trains, so two trains fail with the
// station's single block but pass once two brakes make it three. Rows that leave out the last
// member get segments of 20 m.
TEST(SimulationValidation, CodesInOrder) {
    struct Case { const char* name; std::vector<int> kinds; bool closed; int shuttle; int trains; int code;
                  float segmentLength = 20.0f; };
    const Case cases[] = {
        {"valid", {S, T, T, T, T, T}, true, 0, 1, kSimulationValid},
        {"too many trains for the blocks", {S, T, T, T, T, T}, true, 0, 2, kSimulationTooManyTrains},
        {"two trains, three blocks", {S, T, B, T, B, T, T, T, T, T}, true, 0, 2, kSimulationValid},
        {"no station", {T, T, B, T, T, T}, true, 0, 1, kSimulationNoStation},
        {"open circuit", {S, T, T, T, T, T}, false, 0, 1, kSimulationNotClosed},
        {"closed shuttle", {S, T, T, T, T, T}, true, 1, 1, kSimulationTrackClosed},
        {"shuttle with two trains", {S, T, T, T, T, T}, false, 1, 2, kSimulationTooManyForShuttle},
        {"too short", {S, T}, true, 0, 1, kSimulationTrackTooShort, 2.0f},
        {"no train", {S, T, T, T, T, T}, true, 0, 0, kSimulationNotEnoughTrains},
    };
    for (const Case& c : cases) {
        TrackDocument document;
        track_builder::buildTrack(document, c.kinds, c.segmentLength, c.closed, c.shuttle);
        track_builder::giveBrakesDriveTyres(document);
        document.rebuildTrains(c.trains, document.getStyle()->getDefaultCarCount(), true);
        document.update(kChangeTrack);
        EXPECT_EQ(document.validateForSimulation(), c.code) << c.name;
        // A track that fails validation is never started.
        EXPECT_EQ(document.setSimulationEnabled(true), c.code == kSimulationValid) << c.name;
    }
}

// Results lie from 0 up to but not including the track length: -30 becomes 70 and 100 becomes 0. A
// zero length or a distance that is not finite gives 0, since fmod would return NaN for them.
TEST(SimulationStep, WrappingGuardsZeroLengthAndNonFiniteDistances) {
    TrackSimulation simulation;
    simulation.trackLength = 0.0f;
    EXPECT_EQ(simulation.wrapDistance(5.0f), 0.0f);
    simulation.trackLength = 100.0f;
    EXPECT_EQ(simulation.wrapDistance(NAN), 0.0f);
    EXPECT_EQ(simulation.wrapDistance(INFINITY), 0.0f);
    // Floats near 1e9 are 64 apart, so adding 30 changes nothing. The expected value is therefore
    // computed from the same float instead of being written as 30.
    EXPECT_FLOAT_EQ(simulation.wrapDistance(1.0e9f + 30.0f), std::fmod(1.0e9f + 30.0f, 100.0f));
    EXPECT_FLOAT_EQ(simulation.wrapDistance(-30.0f), 70.0f);
    EXPECT_FLOAT_EQ(simulation.wrapDistance(100.0f), 0.0f);
}

// 3.0e6 s are 3e9 ms, more than a signed 32-bit integer holds but less than 2^32. The stored value
// wraps to a negative number, and the cast to unsigned brings back 3000000039.
TEST_F(RunningCircuit, TheClockWrapsInsteadOfOverflowingOnLongRuns) {
    document.trains().simulation().time = 3.0e6;  // about 35 days
    ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
    EXPECT_EQ(static_cast<uint32_t>(document.trains().simulation().timeMs), 3000000039u);  // 0.04f lies below 0.04
}

TEST(SimulationPlacement, APassThatPlacesNoTrainEndsThePlacement) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, T, T, T, T}, 20.0f, true);
    document.rebuildTrains(3, document.getStyle()->getDefaultCarCount(), true);
    document.update(kChangeTrack);
    ASSERT_EQ(document.trains().getBlockCount(), 1);
    // Starts the simulation directly, because setSimulationEnabled would refuse three trains on
    // one block and placeTrains would not be reached.
    document.trains().simulation().start(document);
    // The first train takes the only block and the other two find none. Repeating passes until
    // every train has a place would loop forever, so a pass without progress has to end it.
    document.trains().placeTrains();  // one block for three trains: must return
    EXPECT_EQ(document.trains().getBlock(0)->trainCount, 1);
    EXPECT_EQ(document.trains().getTrain(0)->homeSection, document.trains().getBlock(0)->section);
    document.trains().simulation().stop();
}

// Enabling stands every train where the first step will find it: ends, gears and cars (the
// ride reads seats and draws the cars before that step), also after an earlier ride moved them.
// Upright, suspended and spinning cars.
TEST(SimulationPlacement, EnablingStandsTheTrainsWhereTheFirstStepFindsThem) {
    for (int style : {0, 2, 20}) {
        SCOPED_TRACE(style);
        TrackDocument document;
        track_builder::buildTrack(document, {S, kSectionLift, T, T, B, T, T, T, T}, 20.0f, true);
        track_builder::giveBrakesDriveTyres(document);
        document.setStyle(style, 0);
        document.rebuildTrains(2, document.getStyle()->getDefaultCarCount(), true);
        document.update(kChangeTrack);
        // The second round starts from wherever the first ride left the trains, so stale frames or
        // ends would show up there.
        for (int ride = 0; ride < 2; ++ride) {
            ASSERT_TRUE(document.setSimulationEnabled(true));
            std::vector<vx3d::Matrix4> placed;
            std::vector<float> ends;
            for (int t = 0; t < document.trains().getTrainCount(); ++t) {
                const Train& train = *document.trains().getTrain(t);
                ends.insert(ends.end(), {train.front, train.back});
                for (const Gear* gear : train.gears) {
                    placed.push_back(gear->frame);
                }
                for (const Car* car : train.cars) {
                    placed.push_back(car->frame);
                }
            }
            // A step of zero length moves nothing but still works out the ends and frames, so any
            // difference comes from the placement.
            ASSERT_TRUE(document.trains().stepSimulation(0.0f, nullptr));
            size_t next = 0;
            for (int t = 0; t < document.trains().getTrainCount(); ++t) {
                const Train& train = *document.trains().getTrain(t);
                EXPECT_FLOAT_EQ(ends[2 * static_cast<size_t>(t)], train.front) << t;
                EXPECT_FLOAT_EQ(ends[2 * static_cast<size_t>(t) + 1], train.back) << t;
                // Gears before cars, train by train: the same order in which placed was filled.
                // The running index next pairs the entries, so both loops must change together.
                std::vector<const RollThing*> parts(train.gears.begin(), train.gears.end());
                parts.insert(parts.end(), train.cars.begin(), train.cars.end());
                for (const RollThing* part : parts) {
                    const vx3d::Matrix4& before = placed[next++];
                    float difference = 0.0f;
                    for (int k = 0; k < 16; ++k) {
                        difference = std::max(difference, std::fabs(before.m[k] - part->frame.m[k]));
                    }
                    EXPECT_LT(difference, 1e-4f) << "train " << t << " part " << next - 1;
                }
            }
            // Half a minute of riding moves the trains off their stations before the next start.
            for (int i = 0; i < 750; ++i) {
                ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
            }
            ASSERT_TRUE(document.setSimulationEnabled(false));
        }
    }
}

// A grant needs as many registrations as there are sync stations, here two, or a wait longer than
// the timeout. Registered at 1000 ms with a timeout of 40000 ms, a lone station is still refused
// at 41000 and released at 41001.
TEST(SimulationSync, StationsDispatchTogetherOrAfterTheTimeout) {
    TrackSimulation simulation;
    simulation.syncStationCount = 2;
    simulation.timeMs = 1000;
    simulation.registerSyncStation();
    EXPECT_FALSE(simulation.isSyncDispatchGranted(40000));
    simulation.registerSyncStation();
    EXPECT_TRUE(simulation.isSyncDispatchGranted(40000));
    simulation.unregisterSyncStation();
    simulation.unregisterSyncStation();
    EXPECT_FALSE(simulation.isSyncDispatchGranted(40000));
    // A partner that never becomes ready: the timeout after the last registration releases.
    simulation.registerSyncStation();
    simulation.timeMs = 41000;
    EXPECT_FALSE(simulation.isSyncDispatchGranted(40000));
    simulation.timeMs = 41001;
    EXPECT_TRUE(simulation.isSyncDispatchGranted(40000));
    // Nobody unregistered here: the call that grants by timeout clears the waiting registration
    // itself, so asking is not free of side effects.
    EXPECT_EQ(simulation.syncReadyCount, 0);
}
