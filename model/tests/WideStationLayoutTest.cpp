// Seeded circuits of the wide generator (one to three platforms at their own heights, pieces of
// unequal length, lifts, brakes, tyres and humps after a platform, drops straight into one, one to
// six trains of one to twelve cars), ridden and judged strictly; and the same circuits ridden with
// each kind of piece Split up, which must change nothing a rider sees. The rules each seed still
// breaks on the code as it is are listed in testdata/simulation/strict-open-faults.txt (sweeps
// "wide" and "split"). One layout alone: TARVELON_WIDE_LAYOUT='<line or seed>'
// --gtest_filter='WideStationLayouts.OneLayout'.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/OpenFaults.h"
#include "model/tests/support/RideTrace.h"
#include "model/tests/support/WideLayout.h"

namespace {

using layout_ride::Kind;
using wide_layout::Layout;

constexpr float kRideSeconds = 240.0f;

std::string listed(const std::vector<std::string>& cases) {
    std::string text;
    for (size_t i = 0; i < cases.size() && i < 10; ++i) text += "\n  " + cases[i];
    if (cases.size() > 10) text += "\n  ... " + std::to_string(cases.size() - 10) + " more";
    return text;
}

layout_ride::Outcome rideWide(const Layout& layout, float seconds, char splitKind = 0, int splits = 0) {
    return layout_ride::rideBuilt(
        [&](TrackDocument& document) { return wide_layout::build(document, layout, splitKind, splits); }, seconds);
}

struct Shard {
    uint32_t firstSeed;
    int count;
};

void PrintTo(const Shard& shard, std::ostream* out) { *out << "seeds " << shard.firstSeed << " +" << shard.count; }

class WideStationLayouts : public testing::TestWithParam<Shard> {};

// No seed is skipped: a layout on which even a one-car train stops coming round is a broken ride
// like any other.
TEST_P(WideStationLayouts, EveryLayoutRidesSoundlyOrIsRefusedNamingWhatToChange) {
    std::vector<std::string> broken;
    for (uint32_t seed = GetParam().firstSeed; seed < GetParam().firstSeed + uint32_t(GetParam().count); ++seed) {
        const Layout layout = wide_layout::seededLayout(seed);
        const layout_ride::Outcome outcome = rideWide(layout, kRideSeconds);
        const std::set<std::string> fresh = open_faults::unlisted("wide", seed, layout_ride::brokenRules(outcome));
        if (!fresh.empty()) {
            broken.push_back(layout.toText() + ": breaks " + layout_ride::joined(fresh) + ": " + outcome.describe());
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << GetParam().count << " layouts broke:" << listed(broken);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WideStationLayouts, testing::Values(Shard{1, 10}, Shard{11, 10}, Shard{21, 10}, Shard{31, 10},
                                                                  Shard{41, 10}, Shard{51, 10}));

// What a split must keep: the same refusal, or the same stops (place within 0.5 m, time within
// 1 s), dwells (within 1 s) and departure and launch speeds (within 2 %, 0.05 m/s at a crawl,
// plus the change of speed over the step each was read at),
// in order, as far as the shorter ride of the two goes. Which train it is does not matter: the
// trains are alike. Empty: the same; else what differed first.
std::string differences(const layout_ride::Outcome& whole, const layout_ride::Outcome& split, float seconds) {
    char text[200];
    if (whole.kind != split.kind) {
        return std::string("rode as ") + layout_ride::kindName(whole.kind) + ", split as " +
               layout_ride::kindName(split.kind) + ": " + split.describe();
    }
    if (whole.kind == Kind::Refused) {
        return whole.reason == split.reason ? "" : "refused for another reason";
    }
    const float until = std::min(whole.report.stepFailed ? whole.report.failedAt : seconds,
                                 split.report.stepFailed ? split.report.failedAt : seconds) - 2.0f;
    size_t k = 0;
    for (; k < whole.stops.size() && k < split.stops.size(); ++k) {
        const auto& a = whole.stops[k];
        const auto& b = split.stops[k];
        if (a.time > until || b.time > until) break;
        if (std::fabs(a.position - b.position) > 0.5f || std::fabs(a.time - b.time) > 1.0f) {
            std::snprintf(text, sizeof text, "stop %zu: train %d at %.2f m at %.2f s, split train %d at %.2f m at %.2f s",
                          k, a.train, double(a.position), double(a.time), b.train, double(b.position), double(b.time));
            return text;
        }
    }
    const auto stopsBefore = [&](const auto& stops) {
        size_t n = 0;
        for (const auto& stop : stops) n += stop.time <= until ? 1 : 0;
        return n;
    };
    // A stop just before the cut may have its twin (within 0.5 m and 1 s) just after it.
    const auto twinsPastTheCut = [&](const auto& more, const auto& fewer, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i >= fewer.size() || std::fabs(more[i].position - fewer[i].position) > 0.5f ||
                std::fabs(more[i].time - fewer[i].time) > 1.0f) {
                return false;
            }
        }
        return true;
    };
    const size_t wholeStops = stopsBefore(whole.stops);
    const size_t splitStops = stopsBefore(split.stops);
    const bool twinned = wholeStops > splitStops ? twinsPastTheCut(whole.stops, split.stops, splitStops, wholeStops)
                                                 : twinsPastTheCut(split.stops, whole.stops, wholeStops, splitStops);
    if (!twinned) {
        std::snprintf(text, sizeof text, "%zu stops, split %zu", wholeStops, splitStops);
        return text;
    }
    for (size_t d = 0; d < whole.departures.size() && d < split.departures.size(); ++d) {
        const auto& a = whole.departures[d];
        const auto& b = split.departures[d];
        if (a.time > until || b.time > until) break;
        // Each speed is read at a step's end, off the moment the train left by up to that step's
        // change (a drive holding its Speed pushes and eases off in turns): the two may be that
        // far apart on top of the 2 %.
        const float speedSlack =
            std::max(0.05f, 0.02f * std::fabs(a.speed)) + std::fabs(a.stepChange) + std::fabs(b.stepChange);
        const bool dwellDiffers = (a.dwell < 0.0f) != (b.dwell < 0.0f) || std::fabs(a.dwell - b.dwell) > 1.0f;
        if (std::fabs(a.speed - b.speed) > speedSlack || dwellDiffers) {
            std::snprintf(text, sizeof text,
                          "departure %zu: train %d at %.2f m/s after %.1f s, split train %d at %.2f m/s after %.1f s", d,
                          a.train, double(a.speed), double(a.dwell), b.train, double(b.speed), double(b.dwell));
            return text;
        }
    }
    return "";
}

// Split up of a platform, a block brake, a lift or tyres changes nothing a rider sees. Each seed
// draws a wide layout of one to four trains and how often its pieces are split (1-3); the dwell
// is short, so the ride sees several stops.
constexpr float kSplitRideSeconds = 150.0f;

Layout splitCase(uint32_t seed) {
    Layout layout = wide_layout::seededLayout(seed);
    layout.trains = 1 + int(seed % 4);
    for (wide_layout::Piece& piece : layout.pieces) {
        if (piece.kind == 'S' && piece.values[0] == 0.0f) piece.values[0] = 5.0f;
    }
    return layout;
}

class SplitInvariance : public testing::TestWithParam<Shard> {};

TEST_P(SplitInvariance, SplittingAnyKindOfPieceChangesNoStopDwellOrDepartureNorARefusal) {
    std::vector<std::string> broken;
    for (uint32_t seed = GetParam().firstSeed; seed < GetParam().firstSeed + uint32_t(GetParam().count); ++seed) {
        const Layout layout = splitCase(seed);
        const layout_ride::Outcome whole = rideWide(layout, kSplitRideSeconds);
        std::set<std::string> differed;
        std::string first;
        for (const char kind : {'S', 'B', 'L', 'X'}) {
            bool has = false;
            for (const auto& piece : layout.pieces) has = has || piece.kind == kind;
            if (!has) continue;
            const int splits = 1 + int((seed / 4) % 3);
            const layout_ride::Outcome split = rideWide(layout, kSplitRideSeconds, kind, splits);
            const std::string difference = differences(whole, split, kSplitRideSeconds);
            if (!difference.empty()) {
                differed.insert(std::string("split-") + kind);
                if (first.empty()) first = std::string(1, kind) + " split " + std::to_string(splits) + ": " + difference;
            }
        }
        const std::set<std::string> fresh = open_faults::unlisted("split", seed, differed);
        if (!fresh.empty()) broken.push_back(layout.toText() + ": " + layout_ride::joined(fresh) + ": " + first);
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << GetParam().count << " layouts differed:" << listed(broken);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SplitInvariance, testing::Values(Shard{101, 6}, Shard{107, 6}, Shard{113, 6}, Shard{119, 6}));

// The layout TARVELON_WIDE_LAYOUT names: its whole line, or only a seed ("split <seed>": that
// seed as the split sweep rides it, whose heights the line's two decimals would round).
bool layoutFromEnvironment(Layout& layout) {
    const char* text = std::getenv("TARVELON_WIDE_LAYOUT");
    if (text == nullptr) return false;
    const bool splitSweep = std::string(text).rfind("split ", 0) == 0;
    const char* number = splitSweep ? text + 6 : text;
    char* end = nullptr;
    const unsigned long seed = std::strtoul(number, &end, 10);
    if (end != number && *end == '\0') {
        layout = splitSweep ? splitCase(uint32_t(seed)) : wide_layout::seededLayout(uint32_t(seed));
        return true;
    }
    return layout.fromText(text);
}

} // namespace

TEST(WideStationLayouts, ALayoutReadsBackFromItsLine) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const Layout layout = wide_layout::seededLayout(seed);
        Layout read;
        ASSERT_TRUE(read.fromText(layout.toText())) << layout.toText();
        EXPECT_EQ(read.toText(), layout.toText());
    }
    Layout bad;
    EXPECT_FALSE(bad.fromText("seed 1 trains 2 cars 3 pieces 2 S/12.00/1.00/0/0/0"));
    EXPECT_FALSE(bad.fromText("seed 1 trains 2 cars 3"));
}

// A train of 24 m on a 3 m platform whose Speed is a walk (5 km/h), with 29.5 m of flat track to
// the lift: it stops with its middle past the platform, so the drive pushes it off as a whole, up
// to that Speed, and it came to rest half a metre short of the lift for good. Such a departure is
// driven up to the speed it needs too, as one that leaves with the cars on the platform alone is.
TEST(WideStationLayouts, ALongTrainPushedOffAsAWholeAtAWalkComesToTheLift) {
    Layout layout;
    ASSERT_TRUE(layout.fromText("seed 0 trains 1 cars 12 pieces 12 S/3.00/3.50/2/5/0 T/29.50/3.50 L/26.00/3.50 "
                                "L/19.00/9.86 T/27.00/14.50 B/3.00/8.50/0.4/5/1/0 S/20.50/8.50/0/0/1 "
                                "S/3.00/8.50/0/70/0 L/23.00/8.50 L/23.00/16.50 T/23.00/24.50 T/23.00/14.00"));
    const layout_ride::Outcome outcome = rideWide(layout, 120.0f);
    EXPECT_EQ(outcome.kind, Kind::Rides) << outcome.describe();
    EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
    EXPECT_GE(outcome.report.stationStops, 2) << outcome.describe();
}

// A platform followed by a hump, whose trains, in fast, stop near the end: the first departure,
// from where the train was placed, clears the hump, but pushed as set over the metre or two
// left under its last gear a train stopped late did not. One train on a 5 m platform with
// drive tyres stood on the crest for good; with three, one launched off a 9.5 m platform rolled
// back off the hump into the next train, received by the platform meanwhile.
TEST(WideStationLayouts, ATrainStoppedNearThePlatformsEndLeavesFastEnoughToClearTheHumpAfterIt) {
    const char* const lines[] = {
        "seed 0 trains 1 cars 1 pieces 10 S/5.00/1.00/0/70/0 T/29.50/1.00 T/6.00/3.60 L/8.00/1.00 L/8.00/3.00 "
        "T/8.00/5.00 S/3.00/1.00/0/0/1 L/8.00/1.00 L/8.00/3.00 T/8.00/5.00",
        "seed 0 trains 3 cars 1 pieces 18 S/26.00/8.50/2/85/0 T/6.00/8.50 T/9.50/11.10 L/14.50/8.50 L/18.50/11.36 "
        "T/12.00/15.00 B/3.00/9.00/0.4/10/0/0 S/9.50/9.00/2/5/1 T/26.50/9.00 T/15.00/11.70 L/12.50/9.00 "
        "L/14.50/14.00 L/12.00/19.80 L/21.00/24.60 T/10.00/33.00 T/10.00/27.30 T/8.00/21.60 T/15.00/17.05",
    };
    for (const char* line : lines) {
        Layout layout;
        ASSERT_TRUE(layout.fromText(line)) << line;
        const layout_ride::Outcome outcome = rideWide(layout, kRideSeconds);
        EXPECT_EQ(outcome.kind, Kind::Rides) << line << "\n" << outcome.describe();
        EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << line << "\n" << outcome.describe();
        EXPECT_GE(outcome.report.stationStops, 4) << line << "\n" << outcome.describe();
    }
}

// One layout from its line or seed, for looking into a failure; TARVELON_SPLIT_KIND (S, B, L, X)
// and TARVELON_SPLITS ride it split.
TEST(WideStationLayouts, OneLayout) {
    Layout layout;
    if (!layoutFromEnvironment(layout)) GTEST_SKIP() << "set TARVELON_WIDE_LAYOUT to a layout's line or a seed";
    const char* kind = std::getenv("TARVELON_SPLIT_KIND");
    const char* splits = std::getenv("TARVELON_SPLITS");
    const layout_ride::Outcome outcome =
        rideWide(layout, kRideSeconds, kind != nullptr ? kind[0] : char(0), splits != nullptr ? std::atoi(splits) : 0);
    std::printf("%s\n%s\nbreaks: %s\n", layout.toText().c_str(), outcome.describe().c_str(),
                layout_ride::joined(layout_ride::brokenRules(outcome)).c_str());
    for (const auto& stop : outcome.stops) {
        std::printf("stop: train %d at %.2f m at %.2f s\n", stop.train, double(stop.position), double(stop.time));
    }
}

// Prints the ride of the layout TARVELON_WIDE_LAYOUT names (split as OneLayout splits it) as it
// goes: --gtest_filter='WideStationLayouts.TraceOfOneLayout'.
TEST(WideStationLayouts, TraceOfOneLayout) {
    Layout layout;
    if (!layoutFromEnvironment(layout)) GTEST_SKIP() << "set TARVELON_WIDE_LAYOUT to a layout's line or a seed";
    const char* kind = std::getenv("TARVELON_SPLIT_KIND");
    const char* splits = std::getenv("TARVELON_SPLITS");
    std::printf("%s\n", layout.toText().c_str());
    vx3d::seedRandom(5);
    TrackDocument document;
    ASSERT_TRUE(wide_layout::build(document, layout, kind != nullptr ? kind[0] : char(0),
                                   splits != nullptr ? std::atoi(splits) : 0));
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid) << document.explainValidation().describe();
    ASSERT_TRUE(document.setSimulationEnabled(true));
    ride_trace::printRide(document);
}
