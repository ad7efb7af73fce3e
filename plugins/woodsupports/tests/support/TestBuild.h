#pragma once
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports::testing {

// The build the tests fill one pass at a time outside any generation (each generation makes
// and drops its own).
inline SupportBuild& testBuild() {
    static SupportBuild build;
    return build;
}
inline TrackData& trackData() { return testBuild().track; }
inline SupportOutput& supportOutput() { return testBuild().out; }

} // namespace woodsupports::testing
