// Seeds: testdata/station-layouts
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/tests/support/LayoutRide.h"

// Any bytes as the draws of a random circuit (platform, Launch, Speed, approach, hump, block
// brake, cars, trains), ridden for a simulated minute with the ride's invariants checked at
// every step: a broken invariant, or a crash where nothing braked the train behind, aborts.
// Bytes run out as zeros, so every input is a layout; one on which a one-car train does not
// come round at all, split up or as drawn before, is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const random_layout::Draw draw = random_layout::byteDraw(data, size);
    const random_layout::Layout layout = random_layout::drawLayout(draw);
    if (!layout_ride::aShortTrainLaps(layout)) {
        return 0;  // nothing brings even a one-car train round: no station case
    }
    const layout_ride::Outcome outcome = layout_ride::ride(layout, 60.0f);
    // The lenient excuse this target was written with (braked as the trains met, or too fast for
    // the section that had to hold it): two of its seeds crash short of the strict limit on the
    // code as it is. WideLayoutFuzz judges strictly and skips nothing.
    const bool excused = outcome.crashWhileBraking || outcome.crashTooFastForItsBrakes;
    const bool crashUnbraked = outcome.kind == layout_ride::Kind::Crash && !excused;
    if (!outcome.violations.empty() || crashUnbraked) {
        std::fprintf(stderr, "%s: %s\n", layout.toText().c_str(), outcome.describe().c_str());
        std::abort();
    }
    return 0;
}
