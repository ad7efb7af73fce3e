// Seeds: testdata/wide-layouts
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/WideLayout.h"

// Any bytes as the draws of a wide circuit (one to three platforms at their own heights, pieces
// of unequal length, lifts, brakes, tyres and humps, one to six trains), ridden for a simulated
// minute and judged strictly: a refusal that names no section and change, a crash short of the
// brakes' limit, a platform that lets through a train it could stop, a train resting where
// nothing holds it, a broken count, or a ride in which no station dispatches a train at all,
// aborts. Bytes run out as zeros, so every input is a layout, and none is skipped.
//
// Whether every train keeps coming round is judged over the last half of the ride, and half a
// minute is too short for it: a train that waits out the default 30 s dwell and then a taken
// block covers under a quarter lap there on a sound ride. A minute that shows nothing else wrong
// but a train not coming round is ridden again for four minutes, as the seeded sweep rides it,
// and judged on that; and four that show only that are ridden for ten: a queue of trains
// crawling through long platforms at a walk moves a train on that slowly, where trains held
// for good never move.
namespace {

constexpr float kRideSeconds = 60.0f;
constexpr float kLappingSeconds[] = {240.0f, 600.0f};
constexpr float kLongestUnheldRest = 30.0f;

layout_ride::Outcome rideFor(const wide_layout::Layout& layout, float seconds) {
    return layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, layout); },
                                  seconds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const random_layout::Draw draw = random_layout::byteDraw(data, size);
    const wide_layout::Layout layout = wide_layout::drawLayout(draw);
    layout_ride::Outcome outcome = rideFor(layout, kRideSeconds);
    for (const float longer : kLappingSeconds) {
        if (outcome.kind == layout_ride::Kind::Stands && outcome.report.longestUnheldRest <= kLongestUnheldRest &&
            outcome.violations.empty()) {
            outcome = rideFor(layout, longer);
        }
    }
    std::set<std::string> broken = layout_ride::brokenRules(outcome);
    // The trains start in the stations and behind them: within a minute some station sends one off.
    if (outcome.kind != layout_ride::Kind::Refused && outcome.departures.empty()) broken.insert("no-departure");
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: breaks %s: %s\n", layout.toText().c_str(), layout_ride::joined(broken).c_str(),
                     outcome.describe().c_str());
        std::abort();
    }
    return 0;
}
