#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// How long a built program may take to show its window and draw its first frame: a sanitized
// build takes ten seconds on an idle machine and several times that beside a full test run.
constexpr std::chrono::seconds kProgramStartLimit{120};

// Starts arguments[0] with the arguments and this process's environment; its id, 0 when it
// could not be started.
inline pid_t spawnProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> words;
    for (const std::string& word : arguments) {
        words.push_back(const_cast<char*>(word.c_str()));
    }
    words.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, words[0], nullptr, nullptr, words.data(), environ) == 0 ? child : 0;
}

// Waits for the child for at most limit; its exit code (128 + the signal when one ended it), or
// -1 when it is still running (it is then killed).
inline int waitForExit(pid_t child, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// How long a program may take from a close (its window's, a signal's) to its own end, the last
// step it takes (a log line, its settings written); and how long after that the process may
// take to go: a sanitized build's leak scan at exit alone took 21 s of a loaded machine's CPU.
constexpr std::chrono::seconds kProgramEndLimit{90};
constexpr std::chrono::seconds kExitMargin{240};

struct ProgramEnd {
    bool ownEndSeen = false;  // ended() answered true before the process went or the limit passed
    int exitCode = -1;        // as waitForExit answers
};

// Waits for the program's own end as ended() sees it, at most limit, then for the process to go,
// at most kExitMargin more; the exit code does not wait on the leak scan's speed, and a report
// of the scan is read apart from the process's standard error.
inline ProgramEnd waitForProgramEnd(pid_t child, const std::function<bool()>& ended,
                                    std::chrono::seconds limit = kProgramEndLimit) {
    ProgramEnd result;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (ended()) {
            result.ownEndSeen = true;
            break;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            result.ownEndSeen = ended();
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exitCode = waitForExit(child, kExitMargin);
    return result;
}
