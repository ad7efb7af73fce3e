#include <gtest/gtest.h>

#include <cmath>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/CrashSite.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

using namespace track_builder::kinds;

// A circuit of 25 m segments with three brakes and two trains, started; segment 4 is a
// brake that ends no block.
class CrashSiteOnACircuit : public ::testing::Test {
protected:
    void SetUp() override {
        track_builder::buildTrack(document, {S, T, B, T, B, T, B, T, T, T}, 25.0f, true);
        track_builder::giveBrakesDriveTyres(document);
        static_cast<BrakeSection*>(document.spline().getSegment(4)->getSection())->blockSection = false;
        document.rebuildTrains(2, document.trains().getTrain(0)->getCarCount(), true);
        document.update(kChangeTrack);
        ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
        ASSERT_TRUE(document.setSimulationEnabled(true));
    }
    float middleOf(int segment) const {
        const TrackSegment& s = *document.spline().getSegment(segment);
        return 0.5f * (s.startDistance + s.endDistance);
    }
    TrackDocument document;
};

} // namespace

// The trains are set overlapping around a point and the step is left to fail as it does in a
// ride; the site is that point, with the section acting there.
TEST_F(CrashSiteOnACircuit, TwoTrainsMeetWhereTheirOverlapIsNamedByItsSection) {
    const TrackSimulation& simulation = document.trains().simulation();
    const float L = simulation.trackLength;
    const float gap = simulation.trainLength - 2.0f;
    struct Case { const char* name; float at; int segment; int kind; bool block; };
    const Case cases[] = {
        {"block brake", middleOf(2), 2, kSectionBrake, true},
        {"brake that ends no block", middleOf(4), 4, kSectionBrake, false},
        {"plain track", middleOf(3), 3, kSectionTrack, false},
        {"station, across the circuit's start", 1.0f, 0, kSectionStation, true},
    };
    for (const Case& c : cases) {
        Train& behind = *document.trains().getTrain(1);
        Train& ahead = *document.trains().getTrain(0);
        behind.position = simulation.wrapDistance(c.at - 0.5f * gap);
        ahead.position = simulation.wrapDistance(c.at + 0.5f * gap);
        behind.speed = ahead.speed = 0.0f;
        ASSERT_FALSE(document.trains().stepSimulation(0.001f, nullptr)) << c.name;

        const CrashSite site = findCrashSite(document);
        EXPECT_EQ(site.kind, CrashSite::kTrainsMet) << c.name;
        EXPECT_EQ(site.segmentIndex, c.segment) << c.name;
        EXPECT_EQ(site.sectionKind, c.kind) << c.name;
        EXPECT_EQ(site.blockSection, c.block) << c.name;
        const float off = std::fabs(site.distance - c.at);
        EXPECT_LT(std::fmin(off, L - off), 0.1f) << c.name;
    }

    document.trains().getTrain(1)->position = middleOf(2);
    document.trains().getTrain(0)->position = middleOf(6);
    EXPECT_EQ(findCrashSite(document).kind, CrashSite::kNone) << "trains apart explain nothing";
}

TEST(CrashSite, ATrainOffAnOpenEndIsPlacedAtThatEnd) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, B, T, T, T}, 20.0f, false, 1);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& train = *document.trains().getTrain(0);
    const float L = document.trains().simulation().trackLength;
    struct Case { const char* name; float position; float speed; int segment; float distance; };
    const Case cases[] = {
        {"forward off the far end", L - 0.5f * train.length - 0.5f, 10.0f, 5, L},
        {"backward off the start", 0.5f * train.length + 0.5f, -10.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        train.position = c.position;
        train.speed = c.speed;
        bool ok = true;
        for (int i = 0; i < 20 && ok; ++i) {
            ok = document.trains().stepSimulation(0.04f, nullptr);
        }
        ASSERT_FALSE(ok) << c.name;
        const CrashSite site = findCrashSite(document);
        EXPECT_EQ(site.kind, CrashSite::kRanOffEnd) << c.name;
        EXPECT_EQ(site.segmentIndex, c.segment) << c.name;
        EXPECT_FLOAT_EQ(site.distance, c.distance) << c.name;
    }
}

// A train sent at 54 km/h onto a 0.1 g block brake while the train ahead stands just past its
// end: the ride fails where they meet, and the site tells what the train came in at and what
// the brake stops (v = sqrt(2 a d) over the brake's zone, two thirds of its 25 m).
TEST_F(CrashSiteOnACircuit, ATrainTooFastForItsBlockBrakeIsNamedWithBothSpeeds) {
    auto* brake = static_cast<BrakeSection*>(document.spline().getSegment(2)->getSection());
    float target, deceleration, window, trigger;
    bool atFirstCar;
    brake->getBrakeParameters(target, deceleration, window, trigger, atFirstCar);
    brake->setBrakeParameters(target, 0.1f * 9.81665f, window, trigger, atFirstCar);
    const TrackSegment& brakeSegment = *document.spline().getSegment(2);
    const float trainLength = document.trains().simulation().trainLength;
    Train& behind = *document.trains().getTrain(1);  // placed at the block brake of segment 6
    Train& ahead = *document.trains().getTrain(0);   // placed in the station
    behind.position = brakeSegment.startDistance - 0.5f * trainLength - 1.0f;
    behind.speed = 15.0f;
    ahead.position = brakeSegment.endDistance + 0.5f * trainLength + 2.0f;
    ahead.speed = 0.0f;
    bool ok = true;
    for (int i = 0; i < 250 && ok; ++i) {
        ok = document.trains().stepSimulation(0.04f, nullptr);
    }
    ASSERT_FALSE(ok);
    EXPECT_EQ(document.trains().simulation().lastFailure, TrackSimulation::StepFailure::kTrainsMet);
    const CrashSite site = findCrashSite(document);
    EXPECT_EQ(site.kind, CrashSite::kTrainsMet);
    EXPECT_EQ(site.cause, CrashSite::kCameInTooFast);
    EXPECT_EQ(site.blockSegmentIndex, 2);
    EXPECT_EQ(site.blockSectionKind, kSectionBrake);
    EXPECT_NEAR(site.blockLength, brakeSegment.endDistance - brakeSegment.startDistance, 1e-3f);
    EXPECT_NEAR(site.entrySpeed, 15.0f, 0.1f);
    EXPECT_NEAR(site.stoppableSpeed, std::sqrt(2.0f * 0.981665f * site.blockLength * (1.0f - trigger)), 1e-3f);
}

// A speed that is no longer a number, however it came about, fails the step at once instead
// of riding on (a wrapped position would read as 0 and every later step succeed), and the
// site says which train and where.
TEST_F(CrashSiteOnACircuit, AStepWhoseSpeedIsNoLongerFiniteFails) {
    struct Case { const char* name; float speed; float deviceDeceleration; };
    const Case cases[] = {
        {"speed not a number", NAN, 0.0f},
        {"speed infinite", INFINITY, 0.0f},
        {"a device's deceleration minus infinite", 10.0f, -INFINITY},
        {"a device's deceleration not a number", 10.0f, NAN},
    };
    for (const Case& c : cases) {
        document.setSimulationEnabled(false);
        ASSERT_TRUE(document.setSimulationEnabled(true)) << c.name;
        Train& train = *document.trains().getTrain(1);
        train.position = middleOf(8);
        const float position = train.position;
        train.speed = c.speed;
        for (Gear* gear : train.gears) {
            gear->deviceDeceleration = c.deviceDeceleration;
        }
        EXPECT_FALSE(document.trains().stepSimulation(0.04f, nullptr)) << c.name;
        const TrackSimulation& simulation = document.trains().simulation();
        EXPECT_EQ(simulation.lastFailure, TrackSimulation::StepFailure::kSpeedOutOfBounds) << c.name;
        EXPECT_EQ(simulation.failedTrain, 1) << c.name;
        EXPECT_EQ(train.position, position) << c.name << ": the train stays where it stood";
        const CrashSite site = findCrashSite(document);
        EXPECT_EQ(site.kind, CrashSite::kSpeedOutOfBounds) << c.name;
        EXPECT_EQ(site.segmentIndex, 8) << c.name;
    }
}
