// Block brakes and several trains: the track check refuses a track only where a block brake
// must hold a train to rest and cannot move it on again, names that brake and says what makes
// the track ride; following the advice makes it ride. A brake with drive tyres lets a stopped
// train go whatever its target and window. A brake the check lets only trim, though it cannot
// move on a train it stops, is entered only while the block after it is free.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/device/BrakeDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/RideWatch.h"
#include "model/tests/support/WideLayout.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

using namespace track_builder;
using namespace track_builder::kinds;

namespace {

// A circuit as a designer lays it with the editor's defaults: the station, a lift to 14 m, the
// drop, a flat turn and two block brakes before the station (segments 8 and 9, counted from 1;
// alike, they act as one brake of two segments, named by its first).
const std::vector<int> kDefaultCircuit = {S, T, L, L, T, T, T, B, B};
const std::vector<float> kDefaultHeights = {1, 1, 1, 7, 14, 1, 1, 1, 1};

void buildDefaultCircuit(TrackDocument& document, int trains) {
    buildTrack(document, kDefaultCircuit, 20.0f, true, 0, kDefaultHeights);
    document.rebuildTrains(trains, 3, true);
}

// Tyres at a Speed of the segment's own, so that two brakes given tyres stay two blocks (block
// brakes in a row that work alike act as one).
void giveTyres(TrackDocument& document, int segment) {
    auto* brake = sectionOf<BrakeSection>(document, segment);
    brake->setTransportDrive(true, 0, brake->driveSpeed + 0.1f * static_cast<float>(segment), brake->driveAcceleration, brake->driveDeceleration, false,
                             brake->launchAcceleration);
    document.update(kChangeTrack);
}

} // namespace

TEST(BlockBrakeRefusal, TheEditorsDefaultsRideOrNameTheBrakeAndFollowingTheAdviceRides) {
    struct Case {
        const char* what;
        int trains;
        std::vector<int> tyres;  // segment indices (from 0) given drive tyres, as the advice says
        int refusedSegment;      // counted from 1; 0: rides
    };
    const Case cases[] = {
        {"one train", 1, {}, 0},
        {"two trains", 2, {}, 8},
        {"two trains, the brake before the station with tyres", 2, {8}, 0},
        {"three trains, the brake before the station with tyres", 3, {8}, 8},
        {"three trains, both brakes with tyres", 3, {7, 8}, 0},
        {"four trains on four blocks", 4, {7, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackDocument document;
        buildDefaultCircuit(document, c.trains);
        for (const int segment : c.tyres) giveTyres(document, segment);
        const SimulationRefusal refusal = document.explainValidation();
        if (c.refusedSegment != 0) {
            EXPECT_EQ(refusal.code, kSimulationTooManyTrains);
            EXPECT_EQ(refusal.segment, c.refusedSegment);
            EXPECT_EQ(refusal.advice, "Block brake (segment " + std::to_string(c.refusedSegment) +
                                          ") cannot move on a train it stops: give it drive tyres in Brake "
                                          "Settings, or put it on a slope");
            continue;
        }
        if (c.trains == 4) {
            // Four blocks hold three trains at most.
            EXPECT_EQ(refusal.code, kSimulationTooManyTrains);
            EXPECT_EQ(refusal.advice, "4 trains need 5 blocks: this track has 4");
            continue;
        }
        ASSERT_FALSE(refusal.refused()) << refusal.describe();
        ASSERT_TRUE(document.setSimulationEnabled(true));
        const ride_watch::RideReport report = ride_watch::ride(document, 300.0f, 150.0f);
        EXPECT_FALSE(report.stepFailed) << report.describe();
        EXPECT_TRUE(report.keepsLapping(0.95f)) << report.describe();
        EXPECT_LT(report.longestUnheldRest, 30.0f) << report.describe();
    }
}

// A block brake whose target equals its window lets go of nothing but a train at rest: with
// drive tyres it must let that one go, or the train placed on it and every train behind stand
// from the start.
TEST(BlockBrakeRefusal, ABrakeWithTyresLetsAStoppedTrainGoWhenItsTargetIsItsWindow) {
    TrackDocument document;
    buildDefaultCircuit(document, 2);
    for (const int segment : {7, 8}) {
        giveTyres(document, segment);
        auto* brake = sectionOf<BrakeSection>(document, segment);
        brake->setBrakeParameters(5.0f * kmh, brake->brakeDeceleration, 5.0f * kmh, brake->triggerPosition, false);
    }
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const ride_watch::RideReport report = ride_watch::ride(document, 300.0f, 150.0f);
    EXPECT_FALSE(report.stepFailed) << report.describe();
    EXPECT_TRUE(report.keepsLapping(1.0f)) << report.describe();
    EXPECT_GT(report.stationStops, 4) << report.describe();
}

// With one block to spare the free block goes round: a block brake right after the platform
// holds the train that has just left whenever the lift ahead holds the other for the platform,
// and without tyres on the flat it could never move it on again. Before, the check looked only
// at the blocks before the platform, and that train stood there for good.
TEST(BlockBrakeRefusal, WithOneBlockToSpareEveryBlockBrakeMustMoveATrainOn) {
    struct Case {
        const char* what;
        const char* brake;  // the block brake after the platform, as the wide layout writes it
        bool refused;
    };
    const Case cases[] = {
        {"no tyres", "B/6.00/1.00/1.4/5/1/0", true},
        {"drive tyres at 5 km/h", "B/6.00/1.00/1.4/5/1/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wide_layout::Layout layout;
        ASSERT_TRUE(layout.fromText(std::string("seed 0 trains 2 cars 1 pieces 5 S/6.00/1.00/2/5/1 ") + c.brake +
                                    " L/8.00/1.00 L/8.00/3.00 T/8.00/5.00"));
        const layout_ride::Outcome outcome = layout_ride::rideBuilt(
            [&](TrackDocument& document) { return wide_layout::build(document, layout); }, 240.0f);
        if (c.refused) {
            ASSERT_EQ(outcome.kind, layout_ride::Kind::Refused) << outcome.describe();
            EXPECT_NE(outcome.refusal.find("Block brake (segment 2) cannot move on a train it stops"), std::string::npos)
                << outcome.refusal;
            continue;
        }
        EXPECT_EQ(outcome.kind, layout_ride::Kind::Rides) << outcome.describe();
        EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
    }
}

// Blocks enough but places not: the refusal names the two block sections whose trains would
// stand too close, where it used to say "4 trains need 5 blocks ...: this track has 5".
TEST(BlockBrakeRefusal, TrainsHeldTooCloseTogetherAreNamedNotCounted) {
    wide_layout::Layout layout;
    ASSERT_TRUE(layout.fromText(
        "seed 0 trains 4 cars 3 pieces 18 S/3.00/1.00/0/0/1 S/3.00/1.00/2/5/1 T/3.00/1.00 T/6.00/1.20 L/8.00/1.00 "
        "L/28.50/3.91 L/8.00/14.27 L/8.00/17.18 L/8.00/20.09 T/8.00/23.00 T/29.00/18.24 B/3.00/1.00/0.4/5/1/0 "
        "S/3.00/1.00/0/0/1 S/3.00/1.00/0/0/1 S/3.00/1.00/0/0/1 L/8.00/1.00 L/8.00/3.00 T/8.00/5.00"));
    const layout_ride::Outcome outcome =
        layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, layout); }, 10.0f);
    ASSERT_EQ(outcome.kind, layout_ride::Kind::Refused) << outcome.describe();
    EXPECT_TRUE(outcome.refusalSound) << outcome.refusal;
    EXPECT_NE(outcome.refusal.find("Station (segment 13) holds a train"), std::string::npos) << outcome.refusal;
    EXPECT_NE(outcome.refusal.find("Block brake (segment 12)"), std::string::npos) << outcome.refusal;
    EXPECT_EQ(outcome.refusal.find("blocks longer than a train"), std::string::npos) << outcome.refusal;
}

// A block whose section cannot move on a train it holds to rest (a block brake without drive
// tyres on the flat) lets a train in only while the block after it is free too: the train waits
// in the block before, whose section moves it on again. Three blocks in a ring, own train bit 1.
TEST(BlockBrakeRefusal, ABlockThatCannotMoveATrainOnIsEnteredOnlyWithTheBlockAfterItFree) {
    struct RingCase {
        const char* what;
        bool nextStrands;
        uint32_t nextTrains;
        uint32_t afterTrains;
        bool taken;
    };
    const RingCase cases[] = {
        {"the next block taken", false, 2u, 0u, true},
        {"only the deciding train in the next block", false, 1u, 0u, false},
        {"a block after a block that moves trains on", false, 0u, 2u, false},
        {"a block after one that cannot move a train on", true, 0u, 2u, true},
        {"the deciding train itself after it", true, 0u, 1u, false},
        {"both free", true, 0u, 0u, false},
    };
    for (const RingCase& c : cases) {
        Block here;
        Block next;
        Block after;
        here.next = &next;
        next.next = &after;
        after.next = &here;
        next.strandsHeldTrain = c.nextStrands ? 1 : 0;
        next.trainMask = c.nextTrains;
        after.trainMask = c.afterTrains;
        EXPECT_EQ(here.isNextOccupiedByOther(1u), c.taken) << c.what;
    }
}

// The platform sends its train to a block brake without tyres on the flat, two blocks back from
// the next platform (the check lets such a brake only trim), right before a climb of 40 s: the
// train behind used to be held to rest on that brake for the block of the one on the lift, and
// stood there for good. It now waits on the platform.
TEST(BlockBrakeRefusal, ATrainWaitsOnThePlatformNotOnABrakeThatCannotMoveItOn) {
    wide_layout::Layout layout;
    ASSERT_TRUE(layout.fromText(
        "seed 153 trains 2 cars 8 pieces 23 S/21.50/3.00/3/0/0 S/23.50/3.00/3/0/0 S/21.50/3.00/3/0/0 "
        "B/24.50/3.00/1.2/10/1/0 L/22.00/3.00 L/20.00/10.79 L/17.50/17.88 L/28.00/24.08 T/12.50/34.00 T/18.50/27.24 "
        "T/12.50/17.24 T/12.00/10.49 B/21.50/4.00/1/10/0/0 S/3.00/4.00/0/55/0 X/16.50/4.00/10 L/27.50/4.00 "
        "L/21.00/14.63 L/15.50/22.75 L/11.00/28.75 T/15.00/33.00 T/21.50/24.00 T/13.50/11.10 X/7.00/3.00/40"));
    const layout_ride::Outcome outcome = layout_ride::rideBuilt(
        [&](TrackDocument& document) { return wide_layout::build(document, layout, 'L', 1); }, 300.0f);
    EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
}
