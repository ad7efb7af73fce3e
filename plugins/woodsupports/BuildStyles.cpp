#include "plugins/woodsupports/BuildStyles.h"

#include "plugins/woodsupports/BentLoop.h"
#include "plugins/woodsupports/SteepleLegs.h"
#include "plugins/woodsupports/StepPosts.h"
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {

// The Simple style adds nothing outside the main posts and never looks at the wide-supports
// options.
void generateSimple(SupportBuild& build) {
    BentStyle simple;
    runBentLoop(build, simple);
}

void generateSteeple(SupportBuild& build) {
    SteepleLegs steeple;
    runBentLoop(build, steeple);
}

void generateCathedral(SupportBuild& build) {
    StepPosts cathedral(false);
    runBentLoop(build, cathedral);
}

void generateChapel(SupportBuild& build) {
    StepPosts chapel(true);
    runBentLoop(build, chapel);
}

} // namespace woodsupports
