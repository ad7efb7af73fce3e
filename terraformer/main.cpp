// The terrain editor program.
#include <cstdio>
#include <string>
#include <vector>

#include "terraformer/shell/TerraformerCommandLine.h"
#include "terraformer/wx/TerraformerApp.h"

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so it needs no display.
    if (terraformer::terraformerHelpRequested(std::vector<std::string>(argv, argv + argc))) {
        std::fputs(terraformer::terraformerUsageText().c_str(), stdout);
        return 0;
    }
    return terraformer::terraformerMain(argc, argv);
}
