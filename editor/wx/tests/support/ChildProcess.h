#pragma once
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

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
