#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace vx3d::testing {

// A helper process of a test (its own X server, a window manager) that ends with the test
// process however that ends: its clean-up, the deadline's _exit, a crash, CTest's kill at its
// limit. A helper left behind would keep running for good and, holding the test's output open,
// keep CTest waiting for the output's end. The kernel sends the helper `endSignal` when the
// thread that started it ends (PR_SET_PDEATHSIG), so the test's own thread must start it, as a
// fixture or a test body does.
struct TiedHelperStart {
    std::vector<std::string> arguments;    // [0] is looked up on PATH when it has no '/'
    std::vector<std::string> environment;  // "NAME=value"
    int passedDescriptor = -1;             // this process's descriptor handed to the helper...
    int passedAs = -1;                     // ...as this number (the helper's only extra one)
    bool quiet = false;                    // its standard output and error go to /dev/null
    int endSignal = SIGTERM;               // Xvfb removes its lock file on TERM
};

// The program's path: as given when it names a folder, else the first executable on PATH.
inline std::string programOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= folders.size()) {
        const size_t end = std::min(folders.find(':', begin), folders.size());
        const std::string folder = end > begin ? folders.substr(begin, end - begin) : ".";
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        begin = end + 1;
    }
    return {};
}

// The helper's id, 0 when it could not be started. Everything the child needs is made before the
// fork: between fork and exec a threaded process may only make async-signal-safe calls.
inline pid_t startTiedHelper(const TiedHelperStart& start) {
    if (start.arguments.empty()) {
        return 0;
    }
    const std::string program = programOnPath(start.arguments[0]);
    if (program.empty()) {
        return 0;
    }
    std::vector<std::string> arguments = start.arguments;
    std::vector<std::string> environment = start.environment;
    std::vector<char*> argv;
    for (std::string& word : arguments) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& word : environment) {
        envp.push_back(word.data());
    }
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) {
        return child > 0 ? child : 0;
    }
    // The parent may have ended before the signal was asked for: then none would come.
    if (prctl(PR_SET_PDEATHSIG, start.endSignal) != 0 || getppid() != parent) {
        _exit(127);
    }
    if (start.passedDescriptor >= 0) {
        if (start.passedDescriptor == start.passedAs) {
            fcntl(start.passedAs, F_SETFD, 0);  // dup2 onto itself would leave close-on-exec set
        } else if (dup2(start.passedDescriptor, start.passedAs) < 0) {
            _exit(127);
        }
    }
    if (start.quiet) {
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing < 0 || dup2(nothing, STDOUT_FILENO) < 0 || dup2(nothing, STDERR_FILENO) < 0) {
            _exit(127);
        }
        if (nothing > STDERR_FILENO) {
            close(nothing);
        }
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
}

} // namespace vx3d::testing
