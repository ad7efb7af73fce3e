// TarvelonSimulator: the program's entry. The application lives in simulator/app.
#include "engine/app/ApplicationEntry.h"
#include "simulator/app/SimApp.h"

int main(int argc, char** argv) { return vx3d::runApplicationEntry(argc, argv, appMain); }
