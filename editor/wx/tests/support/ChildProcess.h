#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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
