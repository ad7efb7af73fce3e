#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/tests/support/DisplayNumberPipe.h"
#include "engine/tests/support/TiedHelperProcess.h"

namespace {

using vx3d::testing::startTiedHelper;
using vx3d::testing::TiedHelperStart;

TiedHelperStart running(std::vector<std::string> arguments) {
    TiedHelperStart start;
    start.arguments = std::move(arguments);
    start.environment = {"PATH=/usr/bin:/bin"};
    return start;
}

// The helper's wait status once it ended, or -1 when it still ran after `limit`.
int statusWithin(pid_t helper, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(helper, &status, WNOHANG) == helper) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(helper, SIGKILL);
    waitpid(helper, &status, 0);
    return -1;
}

// The kernel ties the helper to the thread that started it: a thread that ends stands here for
// a test process ended without its clean-up, which the test itself cannot survive to watch.
TEST(TiedHelperProcess, EndsWhenItsStarterEndsAndGetsTheDescriptorItWasHanded) {
    pid_t sleeper = 0;
    std::thread([&] { sleeper = startTiedHelper(running({"sleep", "60"})); }).join();
    ASSERT_NE(sleeper, 0);
    const int status = statusWithin(sleeper, std::chrono::seconds(10));
    ASSERT_NE(status, -1) << "the helper outlived the thread that started it";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;

    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    TiedHelperStart start = running({"sh", "-c", "echo 42 >&3; echo noise; echo noise >&2"});
    start.passedDescriptor = pipeEnds[1];
    start.passedAs = 3;
    start.quiet = true;
    const pid_t writer = startTiedHelper(start);
    close(pipeEnds[1]);
    ASSERT_NE(writer, 0);
    EXPECT_EQ(vx3d::testing::readDisplayNumber(pipeEnds[0], std::chrono::seconds(10)), "42\n");
    close(pipeEnds[0]);
    const int written = statusWithin(writer, std::chrono::seconds(10));
    EXPECT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0) << written;

    EXPECT_EQ(startTiedHelper(running({"no-such-program-anywhere"})), 0);
}

} // namespace
