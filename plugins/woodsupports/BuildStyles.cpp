#include "plugins/woodsupports/BuildStyles.h"

#include "plugins/woodsupports/BentLoop.h"
#include "plugins/woodsupports/SteepleLegs.h"
#include "plugins/woodsupports/StepPosts.h"

namespace woodsupports {

// The Simple style adds nothing outside the main posts and never looks at the wide-supports
// options.
void generateSimple() {
    BentStyle simple;
    runBentLoop(simple);
}

void generateSteeple() {
    SteepleLegs steeple;
    runBentLoop(steeple);
}

void generateCathedral() {
    StepPosts cathedral(false);
    runBentLoop(cathedral);
}

void generateChapel() {
    StepPosts chapel(true);
    runBentLoop(chapel);
}

} // namespace woodsupports
