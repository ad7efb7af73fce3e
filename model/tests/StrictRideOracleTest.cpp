// The strict judge of a ride (layout_ride::brokenRules and the ride invariants), each rule shown
// failing on a case that breaks it: a refusal that names no section and change, a train rolling
// back into a platform counted twice, a platform that lets through a train it could stop, a
// crash that no brake's limit explains, a train that stops coming round.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/WideLayout.h"

namespace {

layout_ride::Outcome rideLine(const std::string& line, float seconds) {
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(line)) << line;
    return layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, layout); },
                                  seconds);
}

// A small flat circuit with a platform, for the refusal's words.
const char* const kSmallCircuit = "seed 0 trains 1 cars 2 pieces 6 S/12.00/1.00/0/0/0 T/12.00/1.00 L/12.00/1.00 "
                                  "L/12.00/5.00 T/12.00/9.00 T/12.00/5.00";

} // namespace

TEST(StrictRideOracle, ARefusalIsSoundOnlyNamingASegmentOfTheRightKindAndAChange) {
    struct RefusalCase {
        const char* words;
        bool sound;
    };
    const RefusalCase cases[] = {
        {"", false},
        {"Too many trains for the blocks of this track.", false},          // today's words: no section
        {"Segment 2 is too short to stop a train.", false},                // no change
        {"Lengthen segment 0: its platform cannot stop a train.", true},
        {"Segment 2: the lift cannot hold a train; lengthen it.", true},
        {"Segment 1 (plain track) cannot stop a train: lengthen it.", false},  // no brake there to lengthen
        {"Too many trains: remove a train or add a block brake after segment 4.", true},
        {"Lengthen segment 40.", false},                                   // no such segment
    };
    TrackDocument document;
    wide_layout::Layout layout;
    ASSERT_TRUE(layout.fromText(kSmallCircuit));
    ASSERT_TRUE(wide_layout::build(document, layout));
    for (const RefusalCase& c : cases) EXPECT_EQ(layout_ride::refusalIsSound(c.words, document), c.sound) << c.words;
}

// A refusal with only the track check's bare code names no section and no change: it breaks the
// rule. The check's reason for too many trains counts the blocks, and is sound only where the
// count is true of the track.
TEST(StrictRideOracle, ARefusalWithOnlyACodeBreaksTheRule) {
    std::string line = kSmallCircuit;
    line.replace(line.find("trains 1 cars 2"), 15, "trains 6 cars 9");
    const layout_ride::Outcome outcome = rideLine(line, 10.0f);
    ASSERT_EQ(outcome.kind, layout_ride::Kind::Refused) << outcome.describe();
    EXPECT_EQ(layout_ride::brokenRules(outcome).count("refusal"), 0u) << outcome.describe();

    TrackDocument document;
    wide_layout::Layout layout;
    ASSERT_TRUE(layout.fromText(line));
    ASSERT_TRUE(wide_layout::build(document, layout));
    const int blocks = document.trains().getBlockCount();
    EXPECT_FALSE(layout_ride::refusalIsSound(describeSimulationValidation(kSimulationTooManyTrains), document));
    const std::string counted = "6 trains need 7 blocks: this track has " + std::to_string(blocks);
    EXPECT_TRUE(layout_ride::refusalIsSound(counted, document)) << counted;
    const std::string miscounted = "6 trains need 7 blocks: this track has " + std::to_string(blocks + 1);
    EXPECT_FALSE(layout_ride::refusalIsSound(miscounted, document)) << miscounted;
}

namespace {

// Rides a built line step by step with the invariants watched; `meddle` runs before each step.
struct WatchedRide {
    std::vector<std::string> violations;
    bool rolledBackOntoThePlatform = false;
};

WatchedRide rideWatched(const std::string& line, float seconds,
                        const std::function<void(TrackDocument&)>& meddle = {}) {
    WatchedRide result;
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(line)) << line;
    vx3d::seedRandom(5);
    TrackDocument document;
    EXPECT_TRUE(wide_layout::build(document, layout));
    EXPECT_EQ(document.validateForSimulation(), kSimulationValid);
    EXPECT_TRUE(document.setSimulationEnabled(true));
    ride_invariants::Watch watch(document);
    const auto platforms = ride_invariants::platformsOf(document.trains().simulation());
    for (int step = 0; step < int(seconds / 0.04f); ++step) {
        if (meddle) meddle(document);
        if (!document.trains().stepSimulation(0.04f, nullptr)) break;
        watch.afterStep(0.04f);
        const Train& train = *document.trains().getTrain(0);
        const float rear = train.position + train.gears.back()->offset;
        for (const auto& platform : platforms) {
            float into = rear - platform.start;
            if (into < 0.0f) into += document.trains().simulation().trackLength;
            if (train.speed < -0.1f && into <= platform.length) result.rolledBackOntoThePlatform = true;
        }
    }
    result.violations = watch.found();
    return result;
}

bool breaks(const WatchedRide& ride, const std::string& tag) {
    for (const std::string& v : ride.violations) {
        if (v.find("[" + tag + "]") != std::string::npos) return true;
    }
    return false;
}

std::string listed(const WatchedRide& ride) {
    std::string text;
    for (const std::string& v : ride.violations) text += "\n  " + v;
    return text;
}

} // namespace

// A one-car train sent off at a walk fails the 6 m hump after the platform and rolls back onto
// it, last gear first: the station counts it once. Counting the last gear in on top of the step
// (the rule before trains rolling back were counted once) breaks the section count. The 6 m
// platform is too short for its drive to see the train over the hump even from where it stops
// trains.
TEST(StrictRideOracle, ATrainRollingBackOntoThePlatformIsCountedOnce) {
    const WatchedRide ride = rideWatched("seed 0 trains 1 cars 1 pieces 10 S/6.00/1.00/4/5/0 T/10.00/1.00 "
                                         "T/12.00/1.00 T/12.00/7.00 L/12.00/1.00 L/12.00/5.00 T/12.00/9.00 "
                                         "T/12.00/5.00 T/10.00/1.00 X/10.00/1.00/20",
                                         120.0f);
    EXPECT_TRUE(ride.rolledBackOntoThePlatform) << "the fixture no longer rolls back: make the hump higher";
    EXPECT_FALSE(breaks(ride, "count")) << listed(ride);
}

// A station kept from receiving (it claims to be letting a train pass through) lets the train the
// drop brings in at 11 m/s run over its 30 m platform: the watch reports the platform.
TEST(StrictRideOracle, APlatformThatLetsThroughATrainItCouldStopBreaksTheRide) {
    const std::string line = "seed 0 trains 1 cars 2 pieces 8 S/30.00/1.00/4/0/0 T/10.00/1.00 L/12.00/1.00 "
                             "L/12.00/5.80 T/12.00/10.60 T/12.00/5.80 T/15.00/1.00 X/10.00/1.00/15";
    const WatchedRide sound = rideWatched(line, 90.0f);
    EXPECT_FALSE(breaks(sound, "platform")) << listed(sound);
    const WatchedRide broken = rideWatched(line, 90.0f, [](TrackDocument& document) {
        auto* station = dynamic_cast<StationSection*>(document.trains().simulation().getSection(0));
        if (station != nullptr && station->state == StationSection::kIdle && station->trainCount == 0) {
            station->state = StationSection::kPassingThrough;
        }
    });
    EXPECT_TRUE(breaks(broken, "platform")) << listed(broken);
}

// Braking as the trains meet excuses nothing: a launch sends the second train up the lift while
// the first still climbs it, and the lift slows the second only as it runs into the first. The
// lenient rule called that the brakes' limit; a lift is no brake, and no platform or brake let
// the train come in too fast. (Once the station keeps the train until the lift is clear, the
// layout rides and there is no crash to judge.)
TEST(StrictRideOracle, ACrashOnALiftIsNeverTheBrakesLimit) {
    random_layout::Layout layout;
    ASSERT_TRUE(layout.fromText("seed 1126 length 11.00 splits 1 launch 1 speed 5.0 wait 8.0 after 0 hump 0.00 "
                                "top 15.00 approach 2 arrival 25.0 brake 0 brakesplits 0 cars 2 trains 2"));
    const layout_ride::Outcome outcome = layout_ride::ride(layout, 60.0f);
    if (outcome.kind != layout_ride::Kind::Crash) GTEST_SKIP() << "rides now: " << outcome.describe();
    EXPECT_TRUE(outcome.crashWhileBraking) << outcome.describe();
    EXPECT_FALSE(outcome.crashAtTheBrakesLimit()) << outcome.describe();
    EXPECT_EQ(layout_ride::brokenRules(outcome).count("crash"), 1u) << outcome.describe();
}

// A block brake of 3 m at 0.4 g after a 12 m drop stops nothing faster than 2 m/s: the second
// train comes into it at 14 m/s while the first stands at the platform right after it, and runs
// onto that platform into the first. The last brake it passed is that platform, which, empty,
// would stop it; with the first train in its zone it has no room, and the brake that had to keep
// the train out was too weak: the brakes' limit. The same circuit with a 12 m brake at 1.4 g rides.
TEST(StrictRideOracle, ACrashPastABlockBrakeTooWeakForItsDropIsTheBrakesLimit) {
    struct BrakeCase { const char* brake; bool crashes; };
    const BrakeCase cases[] = {{"B/3.00/1.00/0.4/5/1/5", true}, {"B/12.00/1.00/1.4/5/1/5", false}};
    for (const BrakeCase& c : cases) {
        const std::string line = std::string("seed 0 trains 2 cars 4 pieces 8 S/20.00/1.00/2/5/0 T/6.00/1.00 "
                                             "L/8.00/1.00 L/8.00/4.00 L/8.00/7.00 L/8.00/10.00 T/27.00/13.00 ") +
                                 c.brake;
        const layout_ride::Outcome outcome = rideLine(line, 60.0f);
        EXPECT_EQ(outcome.kind == layout_ride::Kind::Crash, c.crashes) << c.brake << ": " << outcome.describe();
        EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << c.brake << ": " << outcome.describe();
        if (c.crashes) {
            EXPECT_FALSE(outcome.crashTooFastForTheLastBrake) << "the last brake is no longer the platform: "
                                                              << outcome.describe();
            EXPECT_NE(outcome.keeperEntry.find("came into the brake"), std::string::npos) << outcome.describe();
        }
    }
}

// Standing is judged over the ride's last half (here 120 s of 240): a train that covers a quarter
// lap there comes round, and so does one of a busy ride that queues at the blocks before a
// platform, dwell after dwell, if it comes to a station stop there and has moved in the last
// minute. A train held for good does neither.
TEST(StrictRideOracle, ATrainComesRoundByAQuarterLapOrByAStationStopInTheQueue) {
    struct LappingCase {
        const char* what;
        float lateLaps;
        float stopAt;      // its last station stop, seconds into the ride; -1: none
        float stillAtEnd;  // seconds
        bool comesRound;
    };
    const LappingCase cases[] = {
        {"a quarter lap", 0.25f, -1.0f, 100.0f, true},
        {"queued, then stopped at the platform", 0.22f, 224.0f, 15.0f, true},
        {"queued, its last stop before the last half", 0.22f, 110.0f, 5.0f, false},
        {"stopped, then held for good", 0.22f, 130.0f, 70.0f, false},
        {"never stopped and barely moved", 0.05f, -1.0f, 0.0f, false},
    };
    for (const LappingCase& c : cases) {
        layout_ride::Outcome outcome;
        outcome.report.laps = {1.0f, 1.5f};
        outcome.report.lateLaps = {0.6f, c.lateLaps};
        outcome.report.stillAtEnd = {0.0f, c.stillAtEnd};
        outcome.stops.push_back({0, 10.0f, 200.0f});
        if (c.stopAt >= 0.0f) outcome.stops.push_back({1, 10.0f, c.stopAt});
        EXPECT_EQ(layout_ride::everyTrainComesRound(outcome, 240.0f), c.comesRound) << c.what;
    }
}
