/*
 * Checks how a program's start and its fatal end behave: the command line is turned into argc and
 * argv for a main function whose result is passed back, and fatal errors are kept as text, logged,
 * or end the process. recordingMain stands in for the program and leaves what it received in the
 * two variables above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ApplicationEntry.h"
#include "engine/app/FatalError.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

namespace vx3d {
namespace {

// At file level because a function with main's signature has no parameter through which to hand
// back results.
std::vector<std::string> seenWords;
bool terminated = false;

int recordingMain(int argc, char** argv) {
    seenWords.assign(argv, argv + argc);
    // C and C++ promise main a null pointer after the last argument.
    terminated = argv[argc] == nullptr;
    return 42;
}

TEST(ApplicationEntry, SplitsTheCommandLineAndReturnsWhatMainReturns) {
    // Quotes hold a word with a space together and are dropped; a tab separates words as a space
    // does.
    EXPECT_EQ(runApplicationEntry("sim.exe -s \"tracks\\my track.vxtrack\"\t-nostats", recordingMain), 42);
    EXPECT_EQ(seenWords, (std::vector<std::string>{"sim.exe", "-s", "tracks\\my track.vxtrack", "-nostats"}));
    EXPECT_TRUE(terminated);
}

TEST(ApplicationEntry, PassesWordsTheSystemSplitAlreadyUnchanged) {
    char program[] = "TarvelonSimulator";
    char option[] = "-s";
    char path[] = "a \"quoted\" name";
    char* argv[] = {program, option, path, nullptr};
    EXPECT_EQ(runApplicationEntry(3, argv, recordingMain), 42);
    EXPECT_EQ(seenWords, (std::vector<std::string>{"TarvelonSimulator", "-s", "a \"quoted\" name"}));
}

TEST(FatalError, KeepsAtMost255CharactersAndLogsTheReport) {
    logOpen();
    resetLastErrorText();
    EXPECT_STREQ(getLastErrorText(), "no error");
    reportFatalError(std::string(300, 'e'), -1, 5, "the system's words");
    EXPECT_EQ(std::string(getLastErrorText()), std::string(255, 'e'));
    EXPECT_NE(getCollectedLogText().find("FATAL ERROR: " + std::string(255, 'e') +
                                         " CODE: -1 LASTERROR: 5\nthe system's words\n"),
              std::string::npos);
    logClose();
}

TEST(FatalError, ANullAllocationEndsTheProcessWithMinusOne) {
    system::setMessageBoxHandler(nullptr);
    // The system keeps the low eight bits of an exit status, so -1 is seen as 255.
    EXPECT_EXIT(checkAllocation(nullptr), ::testing::ExitedWithCode(255), "Runtime Error: Out of memory");
    int value = 0;
    checkAllocation(&value);  // returns
}

} // namespace
} // namespace vx3d
