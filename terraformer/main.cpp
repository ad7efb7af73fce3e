// The terrain editor program.
#include "engine/platform/TerminationSignals.h"
#include "terraformer/wx/TerraformerApp.h"

int main(int argc, char** argv) {
    // Before the toolkit starts: a signal in the first seconds closes the program once its loop
    // runs, instead of ending it by the default action.
    vx3d::system::watchTerminationSignals();
    return terraformer::terraformerMain(argc, argv);
}
