#include <gtest/gtest.h>

#include <cmath>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/CrashSite.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"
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
