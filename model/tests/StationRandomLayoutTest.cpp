// Seeded random circuits as the editor makes them (platforms split up, Launch or drive tyres at
// any Speed, plain track, humps and drops around the station, block brakes with and without
// drive tyres, one to ten cars, one to four trains), ridden with the ride's invariants checked
// at every step and judged strictly (layout_ride::brokenRules); the rules each seed still breaks
// on the code as it is are listed in testdata/simulation/strict-open-faults.txt (sweep "random").
// Each failure names its seed and the layout's line; a layout line can be ridden
// alone with TARVELON_LAYOUT='<line>' (or only its seed) and --gtest_filter='RandomStationLayouts.OneLayout'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/tests/support/TestFolders.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/OpenFaults.h"
#include "model/tests/support/RecordLines.h"
#include "model/tests/support/RideTrace.h"

namespace {

using layout_ride::Kind;
using random_layout::Layout;

constexpr float kRideSeconds = 600.0f;

std::string listed(const std::vector<std::string>& cases) {
    std::string text;
    for (size_t i = 0; i < cases.size() && i < 10; ++i) text += "\n  " + cases[i];
    if (cases.size() > 10) text += "\n  ... " + std::to_string(cases.size() - 10) + " more";
    return text;
}

// What a sound ride of a layout is: refused before the ride with a reason that names a section
// and a change, or ridden with every invariant holding at every step, every train coming round.
// A crash is the brakes' physical limit only when the train behind came into the last platform
// or brake it passed faster than that one can stop it (layout_ride::brokenRules).
bool sound(const layout_ride::Outcome& outcome) { return layout_ride::brokenRules(outcome).empty(); }

// Rides the layout of a line, expecting it to ride soundly; its outcome for further checks.
layout_ride::Outcome expectRidesSoundly(const std::string& line) {
    SCOPED_TRACE(line);
    Layout layout;
    EXPECT_TRUE(layout.fromText(line));
    const layout_ride::Outcome outcome = layout_ride::ride(layout, kRideSeconds);
    EXPECT_EQ(outcome.kind, Kind::Rides) << outcome.describe();
    EXPECT_TRUE(sound(outcome)) << outcome.describe();
    return outcome;
}

struct Shard {
    uint32_t firstSeed;
    int count;
};

void PrintTo(const Shard& shard, std::ostream* out) { *out << "seeds " << shard.firstSeed << " +" << shard.count; }

class RandomStationLayouts : public testing::TestWithParam<Shard> {};

TEST_P(RandomStationLayouts, EveryLayoutRidesWithItsInvariantsOrIsRefusedWithAReason) {
    std::vector<std::string> broken;
    int cases = 0;
    for (uint32_t seed = GetParam().firstSeed; seed < GetParam().firstSeed + uint32_t(GetParam().count); ++seed) {
        const Layout layout = random_layout::seededLayout(seed);
        if (!layout_ride::aShortTrainLaps(layout)) continue;
        ++cases;
        const layout_ride::Outcome outcome = layout_ride::ride(layout, kRideSeconds);
        const std::set<std::string> fresh = open_faults::unlisted("random", seed, layout_ride::brokenRules(outcome));
        if (!fresh.empty()) {
            broken.push_back(layout.toText() + ": breaks " + layout_ride::joined(fresh) + ": " + outcome.describe());
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << cases << " layouts broke:" << listed(broken);
    EXPECT_GT(cases, GetParam().count / 4) << "too few layouts on which a short train comes round";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomStationLayouts,
                         testing::Values(Shard{1001, 50}, Shard{1051, 50}, Shard{1101, 50}, Shard{1151, 50},
                                         Shard{1201, 50}, Shard{1251, 50}, Shard{1301, 50}, Shard{1351, 50}));

const std::string kClassRecord = test_folders::testDataFolder() + "/simulation/layout-classes.txt";

// The layout TARVELON_LAYOUT names: a layout's whole line, or only a seed of the sweep.
bool layoutFromEnvironment(Layout& layout) {
    const char* text = std::getenv("TARVELON_LAYOUT");
    if (text == nullptr) return false;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(text, &end, 10);
    if (end != text && *end == '\0') {
        layout = random_layout::seededLayout(uint32_t(seed));
        return true;
    }
    return layout.fromText(text);
}

} // namespace

// A layout refused as the same layout with its platform laid in one piece is: Split up changes no
// refusal.
static bool refusedAsLaidInOnePiece(Layout layout, const layout_ride::Outcome& outcome) {
    if (layout.stationSplits == 0) return false;
    layout.stationSplits = 0;
    const layout_ride::Outcome onePiece = layout_ride::ride(layout, kRideSeconds, false);
    return onePiece.kind == Kind::Refused && onePiece.reason == outcome.reason;
}

// Nothing that rode is lost: every layout of the record that rode before the stations learnt
// to brake a platform as one, to count trains rolling back in once and to place trains only
// where something moves them rides now. The record sorts 300 seeded layouts as the code before
// that change rode them (rides, refused, stands, crash).
//
// To record again (only with the code the record is meant to describe):
//   TARVELON_RECORD_LAYOUT_CLASSES=1 <this test program> --gtest_filter='RandomStationLayouts.Nothing*'
TEST(RandomStationLayouts, NothingThatRodeBeforeIsLost) {
    if (std::getenv("TARVELON_RECORD_LAYOUT_CLASSES") != nullptr) {
        std::FILE* out = std::fopen(kClassRecord.c_str(), "w");
        ASSERT_NE(out, nullptr);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            const Layout layout = random_layout::seededLayout(seed);
            const layout_ride::Outcome outcome = layout_ride::ride(layout, kRideSeconds, false);
            std::fprintf(out, "%s => %s\n", layout.toText().c_str(), layout_ride::kindName(outcome.kind));
        }
        std::fclose(out);
        GTEST_SKIP() << "recorded " << kClassRecord;
    }
    const std::vector<std::string> lines = record_lines::read(kClassRecord);
    ASSERT_FALSE(lines.empty()) << kClassRecord;
    // Layouts that rode and are lost still: open faults, listed as above.
    const std::set<uint32_t> stillLost = {};
    std::vector<std::string> lost;
    int rode = 0;
    int refusedAsOnePlatform = 0;
    for (const std::string& line : lines) {
        const size_t arrow = line.find(" => ");
        ASSERT_NE(arrow, std::string::npos) << line;
        if (line.substr(arrow + 4) != "rides") continue;
        Layout layout;
        ASSERT_TRUE(layout.fromText(line.substr(0, arrow))) << line;
        ++rode;
        const layout_ride::Outcome outcome = layout_ride::ride(layout, kRideSeconds, false);
        const bool open = stillLost.count(layout.seed) != 0;
        if (outcome.kind == Kind::Refused && refusedAsLaidInOnePiece(layout, outcome)) {
            ++refusedAsOnePlatform;
            continue;
        }
        if (outcome.kind != Kind::Rides && !open) lost.push_back(layout.toText() + ": " + outcome.describe());
        if (outcome.kind == Kind::Rides && open) std::printf("seed %u rides again: take it off the list\n", layout.seed);
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << rode << " layouts that rode no longer do:" << listed(lost);
    // Trains used to queue on the pieces of a split platform, each piece a block of its own: a
    // platform is one block now, as laid in one piece.
    EXPECT_LE(refusedAsOnePlatform, 2) << "more layouts than the known two are refused as their one-piece platform";
}

// One train stopped near the end of its platform (in off a drop and a block brake, braked by the
// stop zone alone) is sent off fast enough for the hump after it: before, the drive on the few
// metres of platform left sent it off too slow, it rolled back and forth between the platform and
// the hump and stood. Each layout is one of the sweep's, unsplit, with one car.
TEST(RandomStationLayouts, OneTrainStoppedNearThePlatformsEndLeavesForTheHumpAfterIt) {
    const char* const lines[] = {
        "seed 1236 length 20.00 splits 0 launch 0 speed 85.0 wait 7.0 after 1 hump 1.20 top 22.00 approach 2 "
        "arrival 83.0 brake 2 brakesplits 0 cars 1 trains 1",
        "seed 1259 length 25.00 splits 0 launch 0 speed 90.0 wait 12.0 after 1 hump 3.00 top 17.00 approach 2 "
        "arrival 41.0 brake 2 brakesplits 0 cars 1 trains 1",
        "seed 1356 length 27.00 splits 0 launch 0 speed 55.0 wait 8.0 after 1 hump 1.00 top 12.00 approach 0 "
        "arrival 33.0 brake 1 brakesplits 0 cars 1 trains 1",
    };
    for (const char* line : lines) {
        const layout_ride::Outcome outcome = expectRidesSoundly(line);
        // The train starts in the station: every lap it completes ends with a stop.
        EXPECT_GE(outcome.report.stationStops, int(std::floor(outcome.report.laps[0] - 0.1f)))
            << line << ": " << outcome.describe();
    }
}

// A train longer than its 7 m platform, its front already on the 2.5 m hump after it: the drive
// on the cars over the platform alone sent it off too slow, and it stood on the hump or rolled
// back and forth before it. Each is driven off as a whole, with one train or two.
TEST(RandomStationLayouts, ATrainLongerThanItsPlatformLeavesOverTheHumpAfterIt) {
    for (const int trains : {1, 2}) {
        for (const int cars : {4, 5}) {
            expectRidesSoundly("seed 0 length 7.00 splits 2 launch 0 speed 15.0 wait 8.0 after 1 hump 2.50 "
                               "top 4.00 approach 0 arrival 12.0 brake 1 brakesplits 1 cars " +
                               std::to_string(cars) + " trains " + std::to_string(trains));
        }
    }
}

// A station whose Speed is a walk (5 km/h), with flat track to the lift: the train it sent off at
// that Speed came to rest short of the lift, on the first lap or a later one. It is driven up to
// the speed it needs, with one train or two (the split platform is one block: the second train
// waits on a block brake with drive tyres).
TEST(RandomStationLayouts, AWalkingPaceDepartureComesToTheLift) {
    const char* const lines[] = {
        "seed 0 length 6.00 splits 0 launch 0 speed 5.0 wait 4.0 after 0 hump 0.00 top 8.00 approach 0 "
        "arrival 20.0 brake 0 brakesplits 0 cars 1 trains 1",
        "seed 0 length 7.00 splits 0 launch 0 speed 5.0 wait 4.0 after 0 hump 0.00 top 8.00 approach 0 "
        "arrival 40.0 brake 0 brakesplits 0 cars 1 trains 1",
        "seed 0 length 7.00 splits 1 launch 0 speed 5.0 wait 4.0 after 0 hump 0.00 top 8.00 approach 0 "
        "arrival 20.0 brake 2 brakesplits 0 cars 1 trains 2",
    };
    for (const char* line : lines) expectRidesSoundly(line);
}

// Two trains, three blocks: the lift lets a train down onto a block brake that cannot stop it
// before the platform, where the other train stands. That train waits for the lift's block and
// moves off as the lift's train leaves it, so the lift does not wait for it once it is ready; but
// with a dwell longer than the climb (20 s, 60 s) it still stood there for its dwell, and the
// train off the drop ran into it. The lift waits for a train dwelling there now.
TEST(RandomStationLayouts, ALiftWaitsForATrainDwellingPastTheBrakeItsTrainsOverrun) {
    for (const char* wait : {"4.0", "20.0", "60.0"}) {
        const layout_ride::Outcome outcome = expectRidesSoundly(
            std::string("seed 0 length 7.00 splits 1 launch 0 speed 5.0 wait ") + wait +
            " after 0 hump 0.00 top 8.00 approach 0 arrival 20.0 brake 2 brakesplits 0 cars 1 trains 2");
        EXPECT_GE(outcome.report.stationStops, 5) << outcome.describe();
    }
}

// One layout from its line, for looking into a failure.
TEST(RandomStationLayouts, OneLayout) {
    Layout layout;
    if (!layoutFromEnvironment(layout)) GTEST_SKIP() << "set TARVELON_LAYOUT to a layout's line or a seed";
    const layout_ride::Outcome outcome = layout_ride::ride(layout, kRideSeconds);
    EXPECT_TRUE(sound(outcome)) << outcome.describe();
    std::printf("%s\n", outcome.describe().c_str());
}

// Prints where each train is every second of a layout's ride, for looking into a failure:
// TARVELON_LAYOUT='<line>' --gtest_filter='RandomStationLayouts.TraceOfOneLayout'.
TEST(RandomStationLayouts, TraceOfOneLayout) {
    Layout layout;
    if (!layoutFromEnvironment(layout)) GTEST_SKIP() << "set TARVELON_LAYOUT to a layout's line or a seed";
    std::printf("%s\n", layout.toText().c_str());
    vx3d::seedRandom(5);
    TrackDocument document;
    ASSERT_TRUE(random_layout::build(document, layout));
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    ride_trace::printRide(document);
}
