// TarvelonSimulator: the program's entry. The application lives in simulator/app.
#include "engine/app/ApplicationEntry.h"
#include "engine/platform/TerminationSignals.h"
#include "simulator/app/SimApp.h"

int main(int argc, char** argv) {
    // Before anything starts: a signal at any stage closes the window's way (settings saved,
    // no crash assumed at the next start), never by the default action.
    vx3d::system::watchTerminationSignals();
    return vx3d::runApplicationEntry(argc, argv, appMain);
}
