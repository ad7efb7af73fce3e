// The terrain editor program.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/TerminationSignals.h"
#include "terraformer/shell/TerraformerCommandLine.h"
#include "terraformer/wx/TerraformerApp.h"

int main(int argc, char** argv) {
    // Before the toolkit starts: a signal in the first seconds closes the program once its loop
    // runs, instead of ending it by the default action.
    vx3d::system::watchTerminationSignals();
    // Answered before the toolkit starts, so it needs no display.
    if (terraformer::terraformerHelpRequested(std::vector<std::string>(argv, argv + argc))) {
        std::fputs(terraformer::terraformerUsageText().c_str(), stdout);
        return 0;
    }
    return terraformer::terraformerMain(argc, argv);
}
