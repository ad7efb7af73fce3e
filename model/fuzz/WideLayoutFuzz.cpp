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
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const random_layout::Draw draw = random_layout::byteDraw(data, size);
    const wide_layout::Layout layout = wide_layout::drawLayout(draw);
    const layout_ride::Outcome outcome = layout_ride::rideBuilt(
        [&](TrackDocument& document) { return wide_layout::build(document, layout); }, 60.0f);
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
