/*
 * The tests turn a crash site into the report shown to the rider and compare its lines word for
 * word. A report has a headline and then details: where it happened, a cause line if there is one,
 * and how to restart. Most sites are filled in by hand, while one test runs a real simulation into
 * a collision and takes the site from the document. The wording depends on the registered texts,
 * the key names and the bindings, so the fixture sets these up before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/CrashSite.h"
#include "simulator/app/CrashReport.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"

namespace {

// Creates the global services first, then fills in the texts and key names that the expected
// strings are made of. Each test gets its own set, which is destroyed afterwards.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGlobalServices();
        registerDefaultTexts();
        fillKeyNames();
    }
    void TearDown() override { destroyGlobalServices(); }
};

CrashSite siteOf(CrashSite::Kind kind, int segment, int sectionKind, bool block) {
    // Fields not set here keep their defaults, so a site from this helper names no cause; tests
    // that want a cause line set it themselves.
    CrashSite site;
    site.kind = kind;
    site.segmentIndex = segment;
    site.sectionKind = sectionKind;
    site.blockSection = block;
    return site;
}

} // namespace

TEST_F(CrashReportTest, TheReasonNamesTheSectionAndTheSegmentCountedFromOne) {
    struct Case { CrashSite site; const char* reason; };
    // Segment indices count from 0 and the text from 1, so index 11 reads as segment 12. The block
    // flag changes the wording for a brake only: a station or lift with the flag set is named
    // without it. A site of kind kNone has index -1 and mentions no segment at all.
    const Case cases[] = {
        {siteOf(CrashSite::kTrainsMet, 11, kSectionBrake, true), "Two trains met on the block brake (segment 12)."},
        {siteOf(CrashSite::kTrainsMet, 4, kSectionBrake, false), "Two trains met on the brake (segment 5)."},
        {siteOf(CrashSite::kTrainsMet, 0, kSectionStation, true), "Two trains met on the station (segment 1)."},
        {siteOf(CrashSite::kTrainsMet, 2, kSectionLift, true), "Two trains met on the lift (segment 3)."},
        {siteOf(CrashSite::kTrainsMet, 6, kSectionTransport, false), "Two trains met on the transport (segment 7)."},
        {siteOf(CrashSite::kTrainsMet, 8, kSectionTrack, false), "Two trains met on the track (segment 9)."},
        {siteOf(CrashSite::kRanOffEnd, 5, kSectionTrack, false),
         "A train ran off the open end of the track (segment 6)."},
        {siteOf(CrashSite::kNone, -1, kSectionTrack, false), "The simulation stopped."},
    };
    for (const Case& c : cases) {
        const CrashReport report = makeCrashReport(c.site, makeDefaultBindings());
        EXPECT_EQ(report.headline, "CRASH") << c.reason;
        // Two lines, the reason and the restart hint, as these sites carry no cause.
        ASSERT_EQ(report.details.size(), 2u) << c.reason;
        EXPECT_EQ(report.details[0], c.reason);
        EXPECT_EQ(report.details[1], "Press 8 to restart the ride.") << c.reason;
    }
}

TEST_F(CrashReportTest, TheRestartLineFollowsTheUsersBinding) {
    const CrashSite site = siteOf(CrashSite::kTrainsMet, 0, kSectionStation, true);
    KeyBindingList moved = makeDefaultBindings();
    // The default key has to go first, or the mouse button would be just a second way to trigger
    // the command. findBinding points into the list it is given, so the edit changes that list
    // alone.
    findBinding(moved, CmdResetSim)->clear();
    findBinding(moved, CmdResetSim)->addMouseButton(4);
    KeyBindingList unbound = makeDefaultBindings();
    findBinding(unbound, CmdResetSim)->clear();
    std::string middle;
    findBinding(moved, CmdResetSim)->getText(middle);
    struct Case { const char* name; KeyBindingList bindings; std::string line; };
    // A command whose binding is empty and a list that lacks the command altogether lead to the
    // same hint, which sends the rider to the menu.
    const Case cases[] = {
        {"on a mouse button", moved, "Press " + middle + " to restart the ride."},
        {"unbound", unbound, "Ride the track again from the menu to restart."},
        {"no bindings", {}, "Ride the track again from the menu to restart."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeCrashReport(site, c.bindings).details[1], c.line) << c.name;
    }
    // The name was taken from the binding itself to build the expected line, so it is pinned here;
    // otherwise an empty name could pass unnoticed.
    EXPECT_EQ(middle, "Middle Mouse");
}

// A recorded crash: on a circuit of 25 m segments, a train sent at 54 km/h onto a block brake of
// 0.1 g while the train ahead stands just past it. The report says where, why in the speeds a
// designer can compare, and what to change.
TEST_F(CrashReportTest, ATrainTooFastForItsBlockBrakeIsToldWhatItCameInAtAndWhatTheBrakeStops) {
    using namespace track_builder::kinds;
    TrackDocument document;
    track_builder::buildTrack(document, {S, T, B, T, B, T, B, T, T, T}, 25.0f, true);
    track_builder::giveBrakesDriveTyres(document);
    // Index 2 is the first B in the list above, which is what makes the cast to BrakeSection
    // valid.
    auto* brake = static_cast<BrakeSection*>(document.spline().getSegment(2)->getSection());
    float target, deceleration, window, trigger;
    bool atFirstCar;
    // All parameters are read so that they can be written back with only the deceleration changed.
    // At 0.1 g, or 0.98 m/s2, a full 25 m would stop at most sqrt(2 * 0.98 * 25) = 7 m/s, about 25
    // km/h; the 20 km/h in the report lies below that bound.
    brake->getBrakeParameters(target, deceleration, window, trigger, atFirstCar);
    brake->setBrakeParameters(target, 0.1f * 9.81665f, window, trigger, atFirstCar);
    document.rebuildTrains(2, document.trains().getTrain(0)->getCarCount(), true);
    document.update(kChangeTrack);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const TrackSegment& brakeSegment = *document.spline().getSegment(2);
    const float trainLength = document.trains().simulation().trainLength;
    Train& behind = *document.trains().getTrain(1);
    Train& ahead = *document.trains().getTrain(0);
    // With position taken as the middle of a train, this puts the front 1 m before the brake, and
    // the tail of the train ahead 2 m past its end. The gap to close is therefore 1 + 25 + 2 = 28
    // m. The speed of 15 m/s is the 54 km/h of the report.
    behind.position = brakeSegment.startDistance - 0.5f * trainLength - 1.0f;
    behind.speed = 15.0f;
    ahead.position = brakeSegment.endDistance + 0.5f * trainLength + 2.0f;
    ahead.speed = 0.0f;
    bool ok = true;
    // At most 250 steps of 0.04 s, or 10 s of riding. The loop ends at the first step that reports
    // failure, which leaves the trains where they met for findCrashSite.
    for (int i = 0; i < 250 && ok; ++i) {
        float frame = 0.04f;
        ok = document.trains().simulate(frame, nullptr);
    }
    ASSERT_FALSE(ok);
    const CrashReport report = makeCrashReport(findCrashSite(document), makeDefaultBindings());
    ASSERT_EQ(report.details.size(), 3u);
    // Only the beginning is compared, because the section they meet on follows from the motion and
    // is not what this test is about.
    EXPECT_EQ(report.details[0].rfind("Two trains met on ", 0), 0u) << report.details[0];
    EXPECT_EQ(report.details[1],
              "The train came in at 54 km/h; this 25 m block brake stops trains up to 20 km/h: lengthen it, raise "
              "its deceleration, or run fewer trains.");
    EXPECT_EQ(report.details[2], "Press 8 to restart the ride.");
}

TEST_F(CrashReportTest, TheCauseLineTakesTheRidersUnitsAndEachCauseItsOwnWords) {
    CrashSite fast = siteOf(CrashSite::kTrainsMet, 0, kSectionStation, true);
    fast.cause = CrashSite::kCameInTooFast;
    // The block that failed to hold the train is described apart from the place of the collision.
    // For a station the text says platform and speaks of its brakes.
    fast.blockSectionKind = kSectionStation;
    fast.blockLength = 30.0f;
    // Speeds are in metres per second and lengths in metres, rounded to whole numbers in the text:
    // 15 m/s is 54 km/h or 33.6, shown as 34 mph; 10 m/s is 36 km/h or 22 mph; 30 m is 98 ft.
    fast.entrySpeed = 15.0f;
    fast.stoppableSpeed = 10.0f;
    CrashSite many = siteOf(CrashSite::kTrainsMet, 3, kSectionTrack, false);
    many.cause = CrashSite::kTooManyTrains;
    CrashSite back = siteOf(CrashSite::kTrainsMet, 3, kSectionLift, true);
    back.cause = CrashSite::kRolledBack;
    struct Case { const char* name; CrashSite site; bool imperial; const char* first; const char* cause; };
    // The last row sets no cause, yet expects a cause line: for a speed out of bounds the kind of
    // the site is enough to choose it.
    const Case cases[] = {
        {"platform, metric", fast, false, "Two trains met on the station (segment 1).",
         "The train came in at 54 km/h; this 30 m platform stops trains up to 36 km/h: lengthen the platform, raise "
         "its brakes' deceleration, or run fewer trains."},
        {"platform, imperial", fast, true, "Two trains met on the station (segment 1).",
         "The train came in at 34 mph; this 98 ft platform stops trains up to 22 mph: lengthen the platform, raise "
         "its brakes' deceleration, or run fewer trains."},
        {"too many trains", many, false, "Two trains met on the track (segment 4).",
         "Too many trains for the blocks: a train found no free block to wait in. Add a block brake, or run fewer "
         "trains."},
        {"rolled back", back, false, "Two trains met on the lift (segment 4).",
         "The train ahead rolled back into the one behind: it did not make it over what came next. Give it more "
         "speed there, or run fewer trains."},
        {"speed out of bounds", siteOf(CrashSite::kSpeedOutOfBounds, 6, kSectionStation, true), false,
         "A train's speed went out of bounds on the station (segment 7).",
         "A setting of this section is out of range: check its speeds, accelerations and decelerations in the "
         "editor."},
    };
    for (const Case& c : cases) {
        const CrashReport report = makeCrashReport(c.site, makeDefaultBindings(), c.imperial);
        // The cause stands between the reason and the restart line, which makes three lines in
        // every case here.
        ASSERT_EQ(report.details.size(), 3u) << c.name;
        EXPECT_EQ(report.details[0], c.first) << c.name;
        EXPECT_EQ(report.details[1], c.cause) << c.name;
    }
}
