#include "engine/platform/ProcessStart.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace vx3d::system {

bool startProcess(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // The started program may run long; reap it in the background so the caller does not
    // block and no zombie is left.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace vx3d::system
