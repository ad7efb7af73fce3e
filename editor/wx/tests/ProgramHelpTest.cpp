// "-h" and "--help" of every built program: the options on standard output and exit code 0,
// before any window; so it works where no display is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/wx/tests/support/ChildProcess.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"

namespace {

// Runs arguments[0] with its output and errors written to the two files; its exit code.
int runWithOutputTo(const std::vector<std::string>& arguments, const std::string& outPath,
                    const std::string& errorsPath) {
    std::vector<char*> words;
    for (const std::string& word : arguments) {
        // The pointers refer to the caller's strings, which outlive the call. The cast is needed
        // because posix_spawn takes non-const pointers, though it does not change the text.
        words.push_back(const_cast<char*>(word.c_str()));
    }
    // The argument list must end with a null pointer.
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating matters because the cases reuse the same two files: a shorter output would
    // otherwise keep the tail of the one before.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // No PATH search is made, so words[0] must be a path. Passing environ hands on this process's
    // environment, including the removal of DISPLAY by the test.
    const bool started = posix_spawn(&child, words[0], &actions, nullptr, words.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // -2 stands for a program that could not be started, so it cannot pass for exit code 0.
    return started ? waitForExit(child, std::chrono::seconds(60)) : -2;
}

struct HelpCase {
    const char* program;
    std::vector<std::string> arguments;  // after the program
    std::vector<const char*> options;    // each named in the output
};

TEST(ProgramHelp, EachProgramPrintsItsOptionsAndEndsWithoutADisplay) {
    const std::string folder = test_folders::programFolder();
    const HelpCase cases[] = {
        {"TarvelonEditor", {"--help"}, {"TRACK", "-forcesw", "-h, --help"}},
        {"TarvelonEditor", {"track.vxtrack", "-h"}, {"TRACK", "-forcesw", "-h, --help"}},
        {"TarvelonTerraformer", {"--help"}, {"TRACK", "-h, --help"}},
        {"TarvelonTerraformer", {"-h"}, {"TRACK", "-h, --help"}},
        {"TarvelonSimulator", {"--help"}, {"-s TRACK", "-t TRACK", "-screensaver", "-nostats", "-h, --help"}},
    };
    TempFolder output("program_help");
    // Copied into a string before unsetenv, since the pointer from getenv need not stay valid
    // afterwards.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    for (const HelpCase& c : cases) {
        std::string line = c.program;
        for (const std::string& argument : c.arguments) {
            line += " " + argument;
        }
        // Names the command line in each failure, for example the program followed by
        // "track.vxtrack -h".
        SCOPED_TRACE(line);
        std::vector<std::string> command{folder + "/" + c.program};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const std::string outPath = (output.path / "out.txt").string();
        const std::string errorsPath = (output.path / "errors.txt").string();
        EXPECT_EQ(runWithOutputTo(command, outPath, errorsPath), 0) << readTestFile(errorsPath);
        const std::string out = readTestFile(outPath);
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // printed before the usage line.
        EXPECT_EQ(out.rfind(std::string("Usage: ") + c.program, 0), 0u) << out;
        for (const char* option : c.options) {
            EXPECT_NE(out.find(option), std::string::npos) << "names " << option << "\n" << out;
        }
        EXPECT_EQ(readTestFile(errorsPath), "");
    }
    // Puts the display back for later tests in this process; if there was none, it stays unset.
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
}

} // namespace
