#include "engine/tests/support/PrivateXServer.h"

#include "engine/tests/support/DisplayNumberPipe.h"
#include "engine/tests/support/TiedHelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
    // The server ends with this process: a test ended without its clean-up would leave it
    // running for good.
    TiedHelperStart start;
    start.arguments = {"Xvfb", "-displayfd", std::to_string(kNumberDescriptor), "-screen", "0", "640x480x24",
                       "-nolisten", "tcp"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        start.environment.emplace_back(*entry);
    }
    start.passedDescriptor = pipeEnds[1];
    start.passedAs = kNumberDescriptor;
    server = startTiedHelper(start);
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
