// The track editor program.
#include "editor/wx/app/CTarvelonEditor.h"
#include "engine/platform/TerminationSignals.h"

wxIMPLEMENT_APP_NO_MAIN(CTarvelonEditor);

int main(int argc, char** argv) {
    // Before the toolkit starts: a signal in the first seconds closes the editor once its loop
    // runs, instead of ending it by the default action.
    vx3d::system::watchTerminationSignals();
    return wxEntry(argc, argv);
}
