/*
 * Starts real child processes to check that arguments arrive unchanged and that a failed start is
 * reported as false.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/ProcessStart.h"
#include "engine/tests/TempFolder.h"

namespace {

TEST(ProcessStart, HandsEveryArgumentOverUntouchedWithoutAShell) {
    TempFolder folder("process_start");
    const std::string out = folder.file("out.txt");
    const std::string odd = "a \"quoted\" $HOME; `x` #1 %20";
    // The shell here is the started program itself: "sh" fills $0, the odd text becomes $1 and the
    // output path $2.
    ASSERT_TRUE(vx3d::system::startProcess({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", odd, out}));
    std::string text;
    // The child writes in its own time, so the file is polled for up to 200 x 10 ms = 2 seconds.
    for (int i = 0; i < 200 && text != odd; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream read;
        read << std::ifstream(out).rdbuf();
        text = read.str();
    }
    EXPECT_EQ(text, odd);
}

TEST(ProcessStart, AMissingProgramOrAnEmptyListIsNotStarted) {
    EXPECT_FALSE(vx3d::system::startProcess({}));
    EXPECT_FALSE(vx3d::system::startProcess({""}));
    EXPECT_FALSE(vx3d::system::startProcess({"/nonexistent/folder/program", "-s"}));
}

} // namespace
