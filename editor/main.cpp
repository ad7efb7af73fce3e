// The track editor program.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/wx/app/CTarvelonEditor.h"
#include "engine/platform/TerminationSignals.h"

wxIMPLEMENT_APP_NO_MAIN(CTarvelonEditor);

int main(int argc, char** argv) {
    // Before the toolkit starts: a signal in the first seconds closes the editor once its loop
    // runs, instead of ending it by the default action.
    vx3d::system::watchTerminationSignals();
    // Answered before the toolkit starts, so it needs no display.
    if (parseEditorCommandLine(std::vector<std::string>(argv, argv + argc)).helpRequested) {
        std::fputs(editorUsageText().c_str(), stdout);
        return 0;
    }
    return wxEntry(argc, argv);
}
