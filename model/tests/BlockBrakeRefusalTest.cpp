// Block brakes and several trains: the track check refuses a track only where a block brake
// must hold a train to rest and cannot move it on again, names that brake and says what makes
// the track ride; following the advice makes it ride. A brake with drive tyres lets a stopped
// train go whatever its target and window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/device/BrakeDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/RideWatch.h"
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
