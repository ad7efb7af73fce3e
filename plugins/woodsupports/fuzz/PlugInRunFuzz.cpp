// Feeds arbitrary tracks to the plug-in through a fake host: up to 16 vertex records and their
// segment words from the bytes, any float, and one activation per build style and build mode
// and per tool mode (the layout is in PlugInRunInput.h). Every run must close its session,
// write only inside the lists it sized and deliver a structure that keeps the rules of
// StructureInvariants (every float finite as long as the track's own floats are finite and
// within 10 km). Each generation gets a quarter of the plug-in's time budget, so that one
// input stays within seconds even when every generation runs out of time.
// Seeds: testdata/woodsupports/seeds testdata/woodsupports/slow testdata/woodsupports/far-out
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plugins/woodsupports/tests/support/PlugInRunInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault =
        woodsupports::testing::runPlugInInput(data, size, woodsupports::kGenerationBudget / 4);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
