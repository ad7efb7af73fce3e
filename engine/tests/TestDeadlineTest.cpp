// The test programs' own deadline (support/TestDeadline.h): a test that fails and then hangs,
// as a GUI test does when a modal dialog nobody answers opens after a failed step, is ended
// with a line that says why, rather than at CTest's limit; a test that is only slow, or whose
// table row failed, runs to its end while it makes progress. The probes run in children of
// this program with a short quiet time; they skip unless it asks for them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/tests/support/TestDeadline.h"

extern char** environ;

namespace {

constexpr const char* kProbeVariable = "TARVELON_TEST_DEADLINE_PROBE";

bool probing() { return std::getenv(kProbeVariable) != nullptr; }

constexpr const char* kShortQuietTime = "2";
constexpr auto kLessThanTheQuietTime = std::chrono::milliseconds(700);

void hangForAMinute() { std::this_thread::sleep_for(std::chrono::seconds(60)); }

TEST(TestDeadlineProbe, FailsAndThenHangs) {
    if (!probing()) {
        GTEST_SKIP() << "run by TestDeadline.AHangingTestIsEndedWithALineThatSaysWhy";
    }
    ADD_FAILURE() << "the probe's own failure";
    hangForAMinute();
}

TEST(TestDeadlineProbe, HangsInsideAWait) {
    if (!probing()) {
        GTEST_SKIP() << "run by TestDeadline.AHangingTestIsEndedWithALineThatSaysWhy";
    }
    const test_deadline::WaitDeadline wait("the probe's wait");
    hangForAMinute();
}

// A table whose first row fails, then rows that together take several quiet times, each done in
// less than one: a slow wait that keeps looking at its condition, and rows that report their end.
TEST(TestDeadlineProbe, FailsInAFirstRowAndGoesOnSlowly) {
    if (!probing()) {
        GTEST_SKIP() << "run by TestDeadline.AHangingTestIsEndedWithALineThatSaysWhy";
    }
    ADD_FAILURE() << "row 0 failed";
    {
        test_deadline::WaitDeadline wait("the probe's slow wait");
        for (int look = 0; look < 6; ++look) {
            std::this_thread::sleep_for(kLessThanTheQuietTime);
            wait.stillWaiting();
        }
    }
    for (int row = 1; row <= 4; ++row) {
        std::this_thread::sleep_for(kLessThanTheQuietTime);
        test_deadline::madeProgress();
    }
    std::printf("every row ran\n");
}

struct Probe {
    const char* test;
    const char* line;  // in its output
    bool ended;        // by the deadline
};

TEST(TestDeadline, AHangingTestIsEndedWithALineThatSaysWhy) {
    if (probing()) {
        GTEST_SKIP();
    }
    const Probe probes[] = {
        {"TestDeadlineProbe.FailsAndThenHangs", "failed and then made no progress for 2 s", true},
        {"TestDeadlineProbe.HangsInsideAWait", "A wait (the probe's wait) has not come back to its condition for 2 s",
         true},
        {"TestDeadlineProbe.FailsInAFirstRowAndGoesOnSlowly", "every row ran", false},
    };
    TempFolder folder("test_deadline");
    setenv(kProbeVariable, "1", 1);
    setenv("TARVELON_TEST_QUIET_SECONDS", kShortQuietTime, 1);
    // All at once: the hanging ones take the short quiet time, the slow one several.
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (const Probe& probe : probes) {
        const std::string filter = std::string("--gtest_filter=") + probe.test;
        const std::string output = folder.file(probe.test);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char self[] = "/proc/self/exe";
        char* arguments[] = {self, const_cast<char*>(filter.c_str()), nullptr};
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, self, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        children.push_back(child);
    }
    unsetenv(kProbeVariable);
    unsetenv("TARVELON_TEST_QUIET_SECONDS");
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(probes[i].test);
        int status = 0;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // gtest's own end of a failed run is 1 as well: the line tells the two apart.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_LT(seconds, 50.0) << "the probe ran on to its own end";
        std::stringstream text;
        text << std::ifstream(folder.file(probes[i].test)).rdbuf();
        EXPECT_NE(text.str().find(probes[i].line), std::string::npos) << text.str();
        EXPECT_EQ(text.str().find("Ended here.") != std::string::npos, probes[i].ended) << text.str();
    }
}

} // namespace
