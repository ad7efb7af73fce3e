#include "simulator/app/SimApp.h"

namespace {

// The one application object, made before the entry point runs.
VXSimApp theApp;

} // namespace

int appMain(int argc, char** argv) { return theApp.main(argc, argv); }
