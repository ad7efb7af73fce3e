#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/Random.h"
#include "model/device/BrakeDevice.h"
#include "model/device/ChainDevice.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

using namespace track_builder::kinds;

using track_builder::sectionOf;

// Starts the simulation of a track built from kinds (an empty list keeps the document's track)
// with the given number of trains.
void start(TrackDocument& document, const std::vector<int>& kinds, int trains = 1, float segmentLength = 25.0f) {
    if (!kinds.empty()) {
        track_builder::buildTrack(document, kinds, segmentLength, true);
    }
    if (trains != document.trains().getTrainCount()) {
        document.rebuildTrains(trains, document.getStyle()->getDefaultCarCount(), true);
        document.update(kChangeTrack);
    }
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
}

bool step(TrackDocument& document) { return document.trains().stepSimulation(0.04f, nullptr); }

} // namespace

TEST(StationScenario, ALapThroughTheStationRunsTheStateSequenceWithItsTimings) {
    vx3d::seedRandom(7);
    TrackDocument document;
    start(document, {S, X, X, X, X, X, X, X});
    auto* station = sectionOf<StationSection>(document, 0);
    ASSERT_EQ(station->state, StationSection::kPlaced);
    struct Change { int state; int32_t ms; };
    std::vector<Change> changes{{station->state, 0}};
    uint32_t dwell = 0;
    for (int i = 0; i < 15000 && document.trains().getTrain(0)->stationStops < 2; ++i) {
        ASSERT_TRUE(step(document));
        if (station->state != changes.back().state) {
            changes.push_back({station->state, document.trains().simulation().timeMs});
            if (station->state == StationSection::kDwellFirstHalf) {
                dwell = station->waitMs;
            }
        }
    }
    std::vector<int> states;
    for (const Change& c : changes) {
        states.push_back(c.state);
    }
    // States 3, 4 (stopped, settling) and 13 (releasing) pass within the step that reaches them.
    const std::vector<int> expected{1, 6, 11, 10, 11, 8, 11, 12, 14, 0,  // placed, then dispatched
                                    2, 9, 5, 7, 6, 11, 10, 11, 8, 11, 12, 14, 0};
    ASSERT_GE(states.size(), expected.size());
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + static_cast<long>(expected.size())), expected);
    auto msOf = [&](size_t index) { return changes[index].ms; };
    // Placed: 1.5 s open before the station closes up.
    EXPECT_NEAR(msOf(2) - msOf(1), 1500, 80);
    // Gates take 1.2 s.
    EXPECT_NEAR(msOf(6) - msOf(5), 1200, 80);
    // Restraints open for half the dwell, then the gates open in 1.2 s, then the second half.
    ASSERT_GE(dwell, 20000u);
    ASSERT_LE(dwell, 40000u);
    EXPECT_NEAR(msOf(13) - msOf(12), dwell / 2, 80);
    EXPECT_NEAR(msOf(14) - msOf(13), 1200, 80);
    EXPECT_NEAR(msOf(15) - msOf(14), dwell / 2, 80);
}

TEST(StationScenario, DwellTimesStayWithinTheLimitsEvenForWildDraws) {
    StationSection station(nullptr);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        vx3d::seedRandom(seed);
        const uint32_t ms = station.drawWaitMs();
        EXPECT_GE(ms, 20000u);
        EXPECT_LE(ms, 40000u);
    }
    // Draws far below zero must clamp to the minimum, not wrap to a huge unsigned wait.
    station.setWaitTimes(-50.0f, 20.0f, 40.0f, 100.0f);
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        vx3d::seedRandom(seed);
        const uint32_t ms = station.drawWaitMs();
        EXPECT_GE(ms, 20000u);
        EXPECT_LE(ms, 40000u);
    }
}

TEST(StationScenario, AFullNextBlockHoldsTheTrainWithEverythingClosed) {
    TrackDocument document;
    start(document, {S, X, X, B, X, X, X, X});
    auto* station = sectionOf<StationSection>(document, 0);
    Block* next = station->block->next;
    ASSERT_NE(next, station->block);
    next->trainCount = 1;
    next->trainMask = 1u << 31;  // a train the station's block does not hold
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(station->state, StationSection::kDispatchDecision);
    EXPECT_EQ(station->harnessClosed, 1);
    EXPECT_EQ(station->gatesClosed, 1);
    EXPECT_EQ(document.trains().getTrain(0)->speed, 0.0f);
    next->trainCount = 0;
    next->trainMask = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_GT(document.trains().getTrain(0)->speed, 0.0f);
}

TEST(StationScenario, PreBrakeAndLaunch) {
    TrackDocument document;
    start(document, {S, X, X, X, X, X, X, X});
    auto* station = sectionOf<StationSection>(document, 0);
    station->preBrakeEnabled = 1;
    station->launchEnabled = 1;
    station->attachSimulation(&document.trains().simulation());
    Train train;
    Gear* gear = document.trains().getTrain(0)->getGear(0);
    struct Case { float speed; bool braked; };
    for (const Case c : {Case{30.0f * kmh, true}, Case{22.0f * kmh, false}}) {
        station->brakes->switchOff();
        station->preBraking = 0;
        station->state = StationSection::kReceiving;
        train.position = station->start + 1.0f;
        train.speed = c.speed;
        station->updateTrain(gear, &train, 0.1f, nullptr);
        EXPECT_EQ(station->brakes->isActive(), c.braked) << c.speed;
    }
    // Below 15 km/h the pre-brake lets go.
    train.speed = 14.0f * kmh;
    station->brakes->switchOn();
    station->preBraking = 1;
    station->updateTrain(gear, &train, 0.1f, nullptr);
    EXPECT_FALSE(station->brakes->isActive());

    // A launch accelerates at 1.6 g below 200 km/h.
    station->state = StationSection::kDeparting;
    station->drive->switchOn();
    for (const float v : {10.0f, 55.0f, 56.0f}) {
        train.speed = v;
        gear->gravityTerm = 0.0f;
        station->updateTrain(gear, &train, 0.5f, nullptr);
        EXPECT_FLOAT_EQ(gear->gravityTerm, v < 55.555557f ? 15.70664f : 0.0f) << v;
    }
}

TEST(StationScenario, EmergencyStopHoldsAndRestores) {
    TrackDocument document;
    start(document, {S, X, X, X, X, X, X, X});
    auto* station = sectionOf<StationSection>(document, 0);
    station->brakes->switchOff();
    station->drive->switchOn();
    station->passesLeft = 3;
    document.trains().simulation().emergencyStop = 1;
    station->update(1000);
    EXPECT_TRUE(station->brakes->isActive());
    EXPECT_FALSE(station->drive->isActive());
    document.trains().simulation().emergencyStop = 0;
    station->update(1040);
    EXPECT_FALSE(station->brakes->isActive());
    EXPECT_TRUE(station->drive->isActive());
    EXPECT_EQ(station->passesLeft, 0);
}

TEST(LiftScenario, ARunningChainNeverLetsTheTrainFallBelowItsSpeed) {
    TrackDocument document;
    start(document, {S, X, T, L, L, L, X, X, X, X});
    auto* lift = sectionOf<LiftSection>(document, 5);
    ASSERT_NE(lift->chain, nullptr);
    Train& train = *document.trains().getTrain(0);
    int checked = 0;
    for (int i = 0; i < 8000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document));
        const bool inLift = train.frontSection == lift && train.rearSection == lift;
        if (inLift && lift->chain->isActive() && lift->chain->getSpeed() >= lift->liftSpeed) {
            EXPECT_GE(train.speed, lift->liftSpeed - 1e-4f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
    EXPECT_EQ(train.stationStops, 1);  // and the train got round
}

TEST(BrakeScenario, ATrimBrakeSlowsFastTrainsBelow15AndLetsSlowOnesPass) {
    // Tyres right after the brake take any train on. Before 50 m of flat track a train let go
    // at the brake's 10-15 km/h would come to rest short of the tyres: the brake lets it go
    // faster, at the speed it needs to get there. Before 25 m of flat track its own 10-15 km/h
    // bring the train to the tyres: the brake lets it go as set (a forecast with a margin of
    // its own let it go at 16-17 km/h).
    struct Case { float entry; bool braked; std::vector<int> kinds; float lowest; float highest; };
    const std::vector<int> tyresAfter = {S, X, T, T, B, X, X, X, X, X};
    const std::vector<int> flatRunAfter = {S, X, T, T, B, T, T, X, X, X};
    for (const Case& c : {Case{60.0f * kmh, true, tyresAfter, 10.0f * kmh, 15.0f * kmh},
                          Case{24.0f * kmh, false, tyresAfter, 15.0f * kmh, 24.0f * kmh},
                          Case{60.0f * kmh, true, flatRunAfter, 15.0f * kmh, 30.0f * kmh}}) {
        TrackDocument document;
        start(document, c.kinds);
        auto* brake = sectionOf<BrakeSection>(document, 4);
        brake->blockSection = false;
        document.setSimulationEnabled(false);
        document.update(kChangeTrack);
        ASSERT_TRUE(document.setSimulationEnabled(true));
        ASSERT_FALSE(brake->brakes->isActive());
        Train& train = *document.trains().getTrain(0);
        train.position = brake->start - train.length;
        train.speed = c.entry;
        bool everBraked = false;
        float exitSpeed = 0.0f;
        // Segment 7's own start: alike tyres in a row ride as one section from the first.
        const float tyres = document.spline().getSegment(7)->startDistance;
        bool reachedTyres = false;
        for (int i = 0; i < 2000 && !reachedTyres; ++i) {
            ASSERT_TRUE(step(document));
            everBraked = everBraked || brake->brakes->isActive();
            if (exitSpeed == 0.0f && train.back > brake->end) {
                exitSpeed = train.speed;
            }
            reachedTyres = train.front > tyres;
            ASSERT_GT(train.speed, 0.0f) << "at rest at " << train.position << " m, entering at " << c.entry;
        }
        EXPECT_EQ(everBraked, c.braked);
        EXPECT_GT(exitSpeed, c.lowest) << c.entry;
        EXPECT_LT(exitSpeed, c.highest) << c.entry;
        EXPECT_TRUE(reachedTyres) << c.entry;
    }
}

TEST(BrakeScenario, ABlockBrakeStartsEngagedAndClosesAgainWhenItsBlockEmpties) {
    TrackDocument document;
    start(document, {S, X, X, X, B, X, X, X, X, X});
    auto* brake = sectionOf<BrakeSection>(document, 4);
    EXPECT_TRUE(brake->brakes->isActive());
    Train& train = *document.trains().getTrain(0);
    bool released = false;
    for (int i = 0; i < 6000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document));
        released = released || !brake->brakes->isActive();
        if (released && brake->block->trainCount == 0) {
            EXPECT_TRUE(brake->brakes->isActive());
        }
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(train.stationStops, 1);
}

TEST(BrakeScenario, ACompleteStopHoldsFiveSecondsThenLaunches) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, X, X, X, B, T, T, T, T, T, T, X}, 25.0f, true);
    auto* brake = sectionOf<BrakeSection>(document, 4);
    brake->setBrakeFlags(true, 5, false, false);
    brake->setTransportDrive(true, 1, 2.7778f, 5.88999f, 1.96333f, true, 15.70664f);
    document.update(kChangeTrack);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& train = *document.trains().getTrain(0);
    int32_t stoppedAt = -1;
    int32_t goAt = -1;
    float topSpeed = 0.0f;
    for (int i = 0; i < 6000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document));
        if (stoppedAt < 0 && brake->stopState == BrakeSection::kStopWaiting) {
            stoppedAt = document.trains().simulation().timeMs;
            EXPECT_LT(std::fabs(train.speed), 0.001f);
        }
        if (goAt < 0 && brake->stopState == BrakeSection::kStopGo) {
            goAt = document.trains().simulation().timeMs;
        }
        if (goAt >= 0) {
            topSpeed = std::fmax(topSpeed, train.speed);
        }
    }
    ASSERT_GE(stoppedAt, 0);
    ASSERT_GE(goAt, 0);
    EXPECT_NEAR(goAt - stoppedAt, 5000, 80);
    EXPECT_GT(topSpeed, 10.0f);  // launched far beyond the drive's 10 km/h
}

TEST(CircuitScenario, TwoTrainsRunHalfAnHourReproducibly) {
    auto run = [](uint32_t seed, std::vector<float>& positions, std::vector<int>& stops) {
        vx3d::seedRandom(seed);
        TrackDocument document;
        track_builder::buildTrack(document, {S, X, X, L, L, X, X, B, X, X, X, X}, 25.0f, true);
        // Flat track: the block brake needs tyres to send a train it stopped on its way.
        sectionOf<BrakeSection>(document, 7)->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false, 0.0f);
        start(document, {}, 2);
        float frame = 0.08f;
        for (int i = 0; i < 30 * 60 * 25; ++i) {  // 30 minutes of 0.08 s frames
            ASSERT_TRUE(document.trains().simulate(frame, nullptr)) << document.trains().simulation().timeMs;
        }
        for (int t = 0; t < 2; ++t) {
            positions.push_back(document.trains().getTrain(t)->position);
            stops.push_back(document.trains().getTrain(t)->stationStops);
        }
    };
    std::vector<float> firstPositions, secondPositions;
    std::vector<int> firstStops, secondStops;
    run(11, firstPositions, firstStops);
    run(11, secondPositions, secondStops);
    EXPECT_GE(firstStops[0], 3);
    EXPECT_GE(firstStops[1], 3);
    EXPECT_EQ(firstPositions, secondPositions);
    EXPECT_EQ(firstStops, secondStops);
}

namespace {

// Marks the block as holding a train that no other block shares, as a train standing there
// would; the occupancy pass leaves the fake bit alone because no train has that index.
void occupyByStranger(Block& block, bool occupied) {
    block.trainCount = occupied ? 1 : 0;
    block.trainMask = occupied ? 1u << 31 : 0u;
}

// Two stations, each followed by a block brake with tyres, so that each station's next block
// is free when the trains stand in the stations.
void buildTwoStationCircuit(TrackDocument& document) {
    track_builder::buildTrack(document, {S, X, X, B, X, X, S, X, X, B, X, X}, 25.0f, true);
    for (const int brake : {3, 9}) {
        sectionOf<BrakeSection>(document, brake)->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false,
                                                                    0.0f);
    }
}

} // namespace

// Two synchronized stations, one train in each. The first one ready registers and waits in
// its dispatch decision with its synchro device on; both leave together once the second one
// is ready, and the counters are clear again afterwards.
TEST(StationScenario, SynchronizedStationsWaitForEachOtherAndLeaveTogether) {
    vx3d::seedRandom(3);
    TrackDocument document;
    buildTwoStationCircuit(document);
    auto* first = sectionOf<StationSection>(document, 0);
    auto* second = sectionOf<StationSection>(document, 6);
    first->setFlags(StationSection::kSynchronized);
    second->setFlags(StationSection::kSynchronized);
    start(document, {}, 2);
    ASSERT_EQ(document.trains().simulation().syncStationCount, 2);
    ASSERT_EQ(first->state, StationSection::kPlaced);
    ASSERT_EQ(second->state, StationSection::kPlaced);
    second->automaticDispatch = 0;  // the second operator keeps its train for now

    int32_t firstWaitingSince = -1;
    for (int i = 0; i < 500; ++i) {  // 20 s: well inside the 40 s timeout
        ASSERT_TRUE(step(document));
        if (firstWaitingSince < 0 && document.trains().simulation().syncReadyCount == 1) {
            firstWaitingSince = document.trains().simulation().timeMs;
        }
    }
    ASSERT_GE(firstWaitingSince, 0);
    EXPECT_EQ(first->state, StationSection::kDispatchDecision);
    EXPECT_TRUE(first->synchroDevice->isActive());
    EXPECT_EQ(document.trains().simulation().syncStamp, static_cast<uint32_t>(firstWaitingSince));
    EXPECT_EQ(document.trains().getTrain(0)->speed, 0.0f);

    second->automaticDispatch = 1;
    int32_t firstLeft = -1;
    int32_t secondLeft = -1;
    for (int i = 0; i < 500 && (firstLeft < 0 || secondLeft < 0); ++i) {
        ASSERT_TRUE(step(document));
        if (firstLeft < 0 && first->state >= StationSection::kDispatching) {
            firstLeft = document.trains().simulation().timeMs;
        }
        if (secondLeft < 0 && second->state >= StationSection::kDispatching) {
            secondLeft = document.trains().simulation().timeMs;
        }
    }
    ASSERT_GE(firstLeft, 0);
    ASSERT_GE(secondLeft, 0);
    EXPECT_LE(std::abs(firstLeft - secondLeft), 40);  // within a step of each other
    EXPECT_LT(firstLeft - firstWaitingSince, 40000);   // not by the timeout
    EXPECT_EQ(document.trains().simulation().syncReadyCount, 0);
    EXPECT_EQ(document.trains().simulation().syncGranted, 0);
    EXPECT_EQ(document.trains().simulation().syncStamp, 0u);
    EXPECT_FALSE(first->synchroDevice->isActive());
    EXPECT_FALSE(second->synchroDevice->isActive());
}

TEST(StationScenario, ASynchronizedStationWhosePartnerNeverComesLeavesAfterItsTimeout) {
    vx3d::seedRandom(3);
    TrackDocument document;
    buildTwoStationCircuit(document);
    auto* first = sectionOf<StationSection>(document, 0);
    auto* second = sectionOf<StationSection>(document, 6);
    first->setFlags(StationSection::kSynchronized);
    second->setFlags(StationSection::kSynchronized);
    first->setWaitTimes(30.0f, 20.0f, 10.0f, 5.0f);  // maxWait 10 s is the timeout
    start(document, {}, 2);
    second->automaticDispatch = 0;
    int32_t registeredAt = -1;
    int32_t leftAt = -1;
    for (int i = 0; i < 1000 && leftAt < 0; ++i) {
        ASSERT_TRUE(step(document));
        if (registeredAt < 0 && first->synchroDevice->isActive()) {
            registeredAt = document.trains().simulation().timeMs;
        }
        if (first->state == StationSection::kDispatching || first->state == StationSection::kDeparting) {
            leftAt = document.trains().simulation().timeMs;
        }
    }
    ASSERT_GE(registeredAt, 0);
    ASSERT_GE(leftAt, 0);
    EXPECT_NEAR(leftAt - registeredAt, 10000, 80);
    EXPECT_EQ(second->state, StationSection::kDispatchDecision);
    EXPECT_EQ(document.trains().simulation().syncReadyCount, 0);
}

// In manual dispatch the station never sends the train by itself; the operator's restraint
// command closes and opens the restraints from the dispatch decision, and handing the
// station back to automatic dispatch sends the train.
TEST(StationScenario, ManualDispatchWaitsForTheOperatorWhoTogglesTheRestraints) {
    vx3d::seedRandom(4);
    TrackDocument document;
    start(document, {S, X, X, X, X, X, X, X});
    auto* station = sectionOf<StationSection>(document, 0);
    Train& train = *document.trains().getTrain(0);
    station->automaticDispatch = 0;
    for (int i = 0; i < 1500; ++i) {  // a minute
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(station->state, StationSection::kDispatchDecision);
    EXPECT_EQ(station->harnessClosed, 0);  // placed with everything open, and left so
    EXPECT_EQ(train.speed, 0.0f);

    station->toggleHarness();
    EXPECT_EQ(station->state, StationSection::kRestraintsClosing);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(station->harnessClosed, 1);
    EXPECT_LT(train.harnessPosition, 0.00001f);
    EXPECT_EQ(station->state, StationSection::kDispatchDecision);

    station->toggleHarness();
    EXPECT_EQ(station->state, StationSection::kRestraintsOpening);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(station->harnessClosed, 0);
    EXPECT_FLOAT_EQ(train.harnessPosition, 1.0f);
    EXPECT_EQ(station->state, StationSection::kDispatchDecision);  // still waiting for the operator
    EXPECT_EQ(train.speed, 0.0f);

    // The command is refused while the gates move, and without a train.
    station->state = StationSection::kGatesClosing;
    station->toggleHarness();
    EXPECT_EQ(station->state, StationSection::kGatesClosing);
    station->state = StationSection::kDispatchDecision;

    station->automaticDispatch = 1;
    for (int i = 0; i < 500 && station->state != StationSection::kDeparting; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(station->state, StationSection::kDeparting);
    EXPECT_EQ(station->harnessClosed, 1);
    EXPECT_EQ(station->gatesClosed, 1);
}

// A chain lift climbing to a hill top whose next block is taken stops its chain once the train
// passes the hold point; the train stands on the slope without rolling back and goes on when
// the block is free.
TEST(LiftScenario, AHeldChainStopsAtTheHoldPointAndTheTrainDoesNotRollBack) {
    TrackDocument document;
    const std::vector<float> heights{1, 1, 1, 1, 8, 15, 22, 14, 6, 1, 1, 1};
    track_builder::buildTrack(document, {S, X, X, L, L, L, T, T, T, X, X, X}, 25.0f, true, 0, heights);
    start(document, {});
    auto* lift = sectionOf<LiftSection>(document, 5);
    ASSERT_EQ(lift->start, document.spline().getSegment(3)->startDistance);
    Block& next = *lift->block->next;
    ASSERT_NE(&next, lift->block);
    occupyByStranger(next, true);
    Train& train = *document.trains().getTrain(0);
    const float hold = lift->end - std::min(1.5f * train.length + 1.0f, 0.5f * lift->length);

    int heldSteps = 0;
    float heldAt = -1.0f;
    for (int i = 0; i < 8000 && heldSteps < 500; ++i) {
        ASSERT_TRUE(step(document));
        if (lift->holding != 0 && train.speed == 0.0f) {
            if (heldAt < 0.0f) {
                heldAt = train.position;
                EXPECT_GT(train.position, hold);
                EXPECT_LT(train.position, lift->end);
                EXPECT_GT(train.getGear(0)->slope, 0.1f);  // standing on the slope
            }
            EXPECT_FALSE(lift->chain->isActive());
            EXPECT_GE(train.position, heldAt - 1e-4f) << "rolled back";
            ++heldSteps;
        }
    }
    ASSERT_EQ(heldSteps, 500) << "the train never came to rest at the hold point";
    EXPECT_LT(train.position - heldAt, 0.5f);  // it stopped, not crept on

    occupyByStranger(next, false);
    for (int i = 0; i < 8000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(train.stationStops, 1);
}

// A block brake whose next block is taken stops the train and keeps its brakes on, whatever
// the speed, until the block is free; then its tyres send the train on.
TEST(BrakeScenario, ABlockBrakeHoldsAStoppedTrainUntilTheNextBlockIsFree) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, X, X, X, B, X, X, X, X, X}, 25.0f, true);
    auto* brake = sectionOf<BrakeSection>(document, 4);
    brake->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false, 0.0f);
    start(document, {});
    Block& next = *brake->block->next;
    occupyByStranger(next, true);
    Train& train = *document.trains().getTrain(0);
    int stoppedSteps = 0;
    for (int i = 0; i < 8000 && stoppedSteps < 500; ++i) {
        ASSERT_TRUE(step(document));
        if (train.speed == 0.0f && train.front > brake->zoneFrom && train.position < brake->end) {
            EXPECT_TRUE(brake->brakes->isActive());
            EXPECT_FALSE(brake->drive->isActive());
            ++stoppedSteps;
        }
    }
    ASSERT_EQ(stoppedSteps, 500);
    const float heldAt = train.position;
    EXPECT_LT(train.back, brake->end);
    occupyByStranger(next, false);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_GT(train.position, heldAt + 1.0f);
    for (int i = 0; i < 8000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(train.stationStops, 1);
}
