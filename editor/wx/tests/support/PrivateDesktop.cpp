/*
 * Runs an Xvfb server and an openbox manager as child processes and starts other programs on that
 * display. The server comes first because the manager needs its display name, and a failed server
 * start skips the manager. The name that startServer stores goes into the environment of the
 * manager and of the programs spawnOn starts. The server reports through a pipe and the manager
 * through a flag file, so the constructor returns only once both have answered or one has failed.
 * The destructor ends the manager before the server it is a client of.
 */
#include "editor/wx/tests/support/PrivateDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/tests/support/DisplayNumberPipe.h"
#include "engine/tests/support/TiedHelperProcess.h"

extern char** environ;

namespace {

constexpr int kStartSeconds = 20;

// The '=' after the name must match too, so that DISPLAY does not also match DISPLAY_X=1. That
// byte is read only after the whole name matched, so it lies within the entry.
bool names(const char* entry, const std::string& variable) {
    return std::strncmp(entry, variable.c_str(), variable.size()) == 0 && entry[variable.size()] == '=';
}

// The environment of this process with DISPLAY replaced and the unset variables left out.
std::vector<std::string> environmentWithDisplay(const std::string& display, const std::vector<std::string>& unset = {}) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool keep = !names(*entry, "DISPLAY");
        for (const std::string& variable : unset) {
            keep = keep && !names(*entry, variable);
        }
        if (keep) {
            variables.emplace_back(*entry);
        }
    }
    variables.push_back("DISPLAY=" + display);
    return variables;
}

// The pointers lead into the strings of words, which must outlive them and stay unchanged. The
// closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawnp: the program is looked up on PATH when it has no '/'.
pid_t spawnWith(std::vector<std::string> arguments, std::vector<std::string> environment,
                const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    pid_t child = 0;
    return posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), envp.data()) == 0 ? child : 0;
}

// Asks with SIGTERM and polls 100 times at 20 ms, about 2 s, before it forces the end with
// SIGKILL. Both ways reap the child, so no zombie stays. An id of 0 must return early: kill would
// take it as this process's whole group.
void endChild(pid_t child) {
    if (child == 0) {
        return;
    }
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

} // namespace

PrivateDesktop::PrivateDesktop() { ready = startServer() && startWindowManager(); }

PrivateDesktop::~PrivateDesktop() {
    endChild(windowManager);
    endChild(server);
    // Empty until mkdtemp has succeeded. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    if (!flagFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(flagFolder, ignored);
    }
}

bool PrivateDesktop::startServer() {
    // Xvfb picks a free display number itself and writes it to the descriptor -displayfd names.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        failure = "no pipe";
        return false;
    }
    // The server and the manager end with this process (a test ended without its clean-up
    // would leave them running for good) and write nowhere the test's runner reads.
    vx3d::testing::TiedHelperStart start;
    start.arguments = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    start.environment = environmentWithDisplay("");
    start.passedDescriptor = pipeEnds[1];
    // Must agree with the number after -displayfd in the arguments.
    start.passedAs = 3;
    start.quiet = true;
    server = vx3d::testing::startTiedHelper(start);
    // This process's copy of the write end is closed before the read; while it is open, the pipe
    // shows no end of file even if the server has died.
    close(pipeEnds[1]);
    const std::string number =
        server != 0 ? vx3d::testing::readDisplayNumber(pipeEnds[0], std::chrono::seconds(kStartSeconds)) : std::string();
    close(pipeEnds[0]);
    // The line end tells a complete number from one cut short: "12\n" becomes ":12", while "1"
    // alone counts as a failure.
    if (server == 0 || number.find('\n') == std::string::npos) {
        failure = "Xvfb did not start (is the package xvfb installed?)";
        return false;
    }
    name = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool PrivateDesktop::startWindowManager() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/vx3d_desktop_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        failure = "no temporary folder";
        return false;
    }
    flagFolder = folder;
    const std::string flag = flagFolder + "/managing";
    // openbox runs the --startup command once it manages the screen.
    vx3d::testing::TiedHelperStart start;
    start.arguments = {"openbox", "--sm-disable", "--startup", "touch " + flag};
    start.environment = environmentWithDisplay(name);
    start.quiet = true;
    windowManager = vx3d::testing::startTiedHelper(start);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (windowManager != 0 && !std::filesystem::exists(flag) && std::chrono::steady_clock::now() < end) {
        int status = 0;
        // A manager that has exited is reaped here and its id set to 0, so the destructor does not
        // signal an id the system may have given to another process.
        if (waitpid(windowManager, &status, WNOHANG) == windowManager) {
            windowManager = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (windowManager == 0 || !std::filesystem::exists(flag)) {
        failure = "openbox did not take the display " + name + " (is the package openbox installed?)";
        return false;
    }
    return true;
}

// The child belongs to the caller, who has to wait for it: the destructor ends just the server and
// the manager.
pid_t PrivateDesktop::spawnOn(const std::vector<std::string>& arguments) const {
    return spawnWith(arguments, environmentWithDisplay(name));
}

pid_t PrivateDesktop::spawnOn(const std::vector<std::string>& arguments, const std::string& errorsPath,
                              const std::vector<std::string>& unset) const {
    Start how;
    how.errorsPath = errorsPath;
    how.unset = unset;
    return spawnOn(arguments, how);
}

pid_t PrivateDesktop::spawnOn(const std::vector<std::string>& arguments, const Start& how) const {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is opened in the child, so this process's own standard error stays as it is.
    if (!how.errorsPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, how.errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    // A child inherits an ignored disposition: ignored here for the moment of the start.
    std::vector<struct sigaction> before(how.ignoredSignals.size());
    // Dispositions belong to the whole process, so its other threads ignore these signals too
    // until they are restored below.
    for (size_t i = 0; i < how.ignoredSignals.size(); ++i) {
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        sigemptyset(&ignoring.sa_mask);
        sigaction(how.ignoredSignals[i], &ignoring, &before[i]);
    }
    const pid_t child = spawnWith(arguments, environmentWithDisplay(how.display.empty() ? name : how.display, how.unset),
                                  &actions);
    for (size_t i = 0; i < how.ignoredSignals.size(); ++i) {
        sigaction(how.ignoredSignals[i], &before[i], nullptr);
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}
