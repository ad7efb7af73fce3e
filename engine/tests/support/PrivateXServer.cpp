#include "engine/tests/support/PrivateXServer.h"

#include "engine/tests/support/DisplayNumberPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace vx3d::testing {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr int kNumberDescriptor = 3;

} // namespace

PrivateXServer::PrivateXServer() {
    // Xvfb picks a free display number itself and writes it to the descriptor -displayfd names.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kNumberDescriptor);
    const std::string descriptor = std::to_string(kNumberDescriptor);
    const char* arguments[] = {"Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "640x480x24",
                               "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&server, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ) != 0) {
        server = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    const std::string number = server != 0 ? readDisplayNumber(pipeEnds[0], kStartLimit) : std::string();
    close(pipeEnds[0]);
    if (server != 0 && number.find('\n') != std::string::npos) {
        name = ":" + number.substr(0, number.find('\n'));
    }
}

PrivateXServer::~PrivateXServer() {
    if (server != 0) {
        kill(server, SIGKILL);
        int status = 0;
        waitpid(server, &status, 0);
    }
}

} // namespace vx3d::testing
