/*
 * Shows a message box from a separate program and turns how that program ends into a
 * ChildBoxResult. showMessageBoxInChild starts it through startBoxProgram, then alternates between
 * a non-blocking waitpid and a look at the termination count until one of them settles the answer.
 * The process group made at the start is what lets endBox and the killed-box branch reach the
 * box's helpers too.
 */
#include "engine/platform/ChildMessageBox.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/MessageBoxProgram.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/TerminationSignals.h"

extern char** environ;

namespace vx3d::system {
namespace {

namespace program = message_box_program;

constexpr long kLookNanoseconds = 20'000'000;  // how often the wait looks for a signal

// Error wins when both flags are set; an icon with neither, a warning for instance, gets the word
// for no icon.
const char* iconWord(uint32_t icon) {
    if ((icon & SDL_MESSAGEBOX_ERROR) != 0) {
        return program::kIconError;
    }
    if ((icon & SDL_MESSAGEBOX_INFORMATION) != 0) {
        return program::kIconInformation;
    }
    return program::kIconNone;
}

// Starts the box program in a process group of its own (so ending the group also ends the
// helper SDL's box forks), with no signal blocked. 0 and errorNumber set when it cannot start.
pid_t startBoxProgram(const std::string& path, const char* icon, const std::string& title,
                      const std::string& text, int& errorNumber) {
    char* const argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(icon),
                          const_cast<char*>(title.c_str()), const_cast<char*>(text.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // The signal mask is inherited across a spawn, so an empty one is set to let the box receive
    // signals this thread blocks.
    posix_spawnattr_setsigmask(&attributes, &none);
    // Group 0 makes the child lead a new group whose id is its own pid, which is why kill(-child)
    // reaches the group.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    errorNumber = ::posix_spawn(&child, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return errorNumber == 0 ? child : 0;
}

// Kills the group, or the child alone if that fails, then reaps the child so that no zombie stays
// behind. SIGKILL cannot be caught or ignored, so the box has no way to refuse.
void endBox(pid_t child) {
    if (::kill(-child, SIGKILL) != 0) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string messageBoxProgramPath() {
    const std::string self = getRunningExecutablePath();
    if (self.empty()) {
        return {};
    }
    return (std::filesystem::path(self).parent_path() / program::kFileName).string();
}

ChildBoxResult showMessageBoxInChild(uint32_t icon, const std::string& title, const std::string& text,
                                     const std::string& programPath) {
    if (countTerminationSignals() > 0) {
        return ChildBoxResult::Answered;  // the program is already asked to end
    }
    // Preset for an empty path, where no spawn runs to give the log line a reason.
    int errorNumber = ENOENT;
    const pid_t child =
        programPath.empty() ? 0 : startBoxProgram(programPath, iconWord(icon), title, text, errorNumber);
    if (child == 0) {
        logPrintf("The message box program \"%s\" could not be started (%s); the program shows the box itself\n",
                  programPath.c_str(), std::strerror(errorNumber));
        return ChildBoxResult::NotStarted;
    }
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (WIFSIGNALED(status)) {
                ::kill(-child, SIGKILL);  // a helper SDL's box forked could outlive a killed one
            }
            const bool shown = WIFEXITED(status) && WEXITSTATUS(status) == program::kExitShown;
            return shown ? ChildBoxResult::Answered : ChildBoxResult::NotShown;
        }
        if (done < 0 && errno != EINTR) {
            return ChildBoxResult::Answered;  // reaped elsewhere: it has ended
        }
        if (countTerminationSignals() > 0) {
            endBox(child);
            return ChildBoxResult::Answered;
        }
        const timespec pause{0, kLookNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

} // namespace vx3d::system
