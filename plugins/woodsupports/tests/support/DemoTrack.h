#pragma once
#include <functional>

#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace woodsupports::testing {

// The demo track of the program folder ("tracks/Tarvelon Demo.vxtrack") as host records, with
// the heights of its terrain. It is read through the model library, which only the tests and
// the benchmark link; the plug-in itself links none of it.
struct DemoTrack {
    SyntheticTrack track;
    std::function<float(float x, float z)> terrain;
    bool loaded = false; // false when the program folder has no demo track yet
};

// Read once per process.
const DemoTrack& demoTrack();

} // namespace woodsupports::testing
