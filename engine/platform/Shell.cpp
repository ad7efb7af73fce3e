#include "engine/platform/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/platform/PathHelpers.h"

extern char** environ;

namespace vx3d::system {
namespace {

ShellOpener g_opener = &openWithXdgOpen;

bool isLink(const std::string& text) {
    return text.find("://") != std::string::npos || text.rfind("mailto:", 0) == 0;
}

} // namespace

ShellOpener setShellOpener(ShellOpener opener) {
    const ShellOpener previous = g_opener;
    g_opener = opener ? opener : &openWithXdgOpen;
    return previous;
}

bool openWithXdgOpen(const std::string& target) {
    std::string program = "xdg-open";
    std::vector<char*> arguments = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    // xdg-open may wait for the program it starts; reap it in the background so the caller
    // does not block and no zombie is left.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool openWithShell(const std::string& pathOrLink) {
    if (pathOrLink.empty()) {
        return false;
    }
    if (isLink(pathOrLink)) {
        return g_opener(pathOrLink);
    }
    std::string osPath = resolveExistingPath(pathOrLink);
    if (osPath[0] == '-') {
        osPath = "./" + osPath;  // a name beginning with '-' must not read as an option
    }
    return g_opener(osPath);
}

bool openFileUrl(const std::string& path) {
    std::string url = "file://";
    for (char c : path) {
        url += c == '\\' ? '/' : c;
    }
    return openWithShell(url);
}

} // namespace vx3d::system
