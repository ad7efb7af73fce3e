#include "plugins/woodsupports/BuildStyles.h"

#include "plugins/woodsupports/BentLoop.h"
#include "plugins/woodsupports/SteepleLegs.h"
#include "plugins/woodsupports/StepPosts.h"
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {

// The Simple style adds nothing outside the main posts and never looks at the wide-supports
// options.
void generateSimple(SupportBuild& build) {
    const ActiveBuildScope active(build);
    BentStyle simple;
    runBentLoop(simple);
}

void generateSteeple(SupportBuild& build) {
    const ActiveBuildScope active(build);
    SteepleLegs steeple;
    runBentLoop(steeple);
}

void generateCathedral(SupportBuild& build) {
    const ActiveBuildScope active(build);
    StepPosts cathedral(false);
    runBentLoop(cathedral);
}

void generateChapel(SupportBuild& build) {
    const ActiveBuildScope active(build);
    StepPosts chapel(true);
    runBentLoop(chapel);
}

} // namespace woodsupports
