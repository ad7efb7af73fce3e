#include "engine/platform/ChildMessageBox.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/X11DisplayWatch.h"

namespace vx3d::system {
namespace {

constexpr long kLookNanoseconds = 20'000'000;  // how often the wait looks for a signal
constexpr int kExitShown = 0;
constexpr int kExitNotShown = 1;

// The program's handler of a lost display, which the child inherits, would log the loss, run
// the program's end and exit with the program's atexit work. The box's process ends alone.
void endBoxOnDisplayLoss(const char*) { _exit(kExitNotShown); }

// The threads of this process; 0 when /proc cannot tell.
int countThreads() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        ++count;
    }
    return error ? 0 : count;
}

[[noreturn]] void showAndExit(uint32_t icon, const std::string& title, const std::string& text) {
    watchX11DisplayLoss(&endBoxOnDisplayLoss);
    // A group of its own, so ending it also ends a helper the box starts (SDL may run one).
    setpgid(0, 0);
    // A background group: a note it writes to the terminal must not stop it.
    ::signal(SIGTTOU, SIG_IGN);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        if (isTerminationSignalWatched(number)) {
            ::signal(number, SIG_DFL);
        }
    }
    const bool shown = SDL_ShowSimpleMessageBox(icon, title.c_str(), text.c_str(), nullptr) == 0;
    _exit(shown ? kExitShown : kExitNotShown);  // nothing of the parent's runs at this exit
}

void endBox(pid_t child) {
    if (::kill(-child, SIGKILL) != 0) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ChildBoxResult showMessageBoxInChild(uint32_t icon, const std::string& title, const std::string& text) {
    if (countTerminationSignals() > 0) {
        return ChildBoxResult::Answered;  // the program is already asked to end
    }
    // The child of fork has only the thread that called it: a lock another thread held (in
    // malloc, Xlib, SDL) would stay locked there for good. The programs run one thread until
    // their first GL window; the GL driver keeps threads of its own after it, and a box shown
    // then stays in this process (holding a signal until its OK, as a box beside a window does).
    const int threads = countThreads();
    if (threads != 1) {
        logPrintf("The message box is shown by the program itself: it runs %d threads\n", threads);
        return ChildBoxResult::NotStarted;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return ChildBoxResult::NotStarted;
    }
    if (child == 0) {
        showAndExit(icon, title, text);
    }
    setpgid(child, child);  // as the child does: whichever runs first
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            const bool shown = WIFEXITED(status) && WEXITSTATUS(status) == kExitShown;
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
