// TarvelonSimulator: until the simulator application lands, the program starts the engine's
// log in its own folder, records its arguments and exits cleanly.
#include <unistd.h>

#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"

namespace {

std::string executableFolder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int main(int argc, char** argv) {
    vx3d::logOpen();
    std::string logPath;
    vx3d::system::joinPath(executableFolder(), "log.txt", logPath);
    vx3d::setLogFile(logPath);
    vx3d::logPrintf("Tarvelon Simulator starting...\n");
    for (int i = 1; i < argc; ++i) {
        vx3d::logPrintf("Argument %d: %s\n", i, argv[i]);
    }
    vx3d::logPrintf("Tarvelon Simulator shut down...success!\n");
    vx3d::logClose();
    return 0;
}
