/*
 * Derives the user's folders from environment variables at each call and creates chains of
 * folders. Only values beginning with '/' are accepted; a relative one counts as unset.
 */
#include "engine/platform/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace vx3d::system {
namespace {

bool isAbsoluteVariable(const char* value) { return value != nullptr && value[0] == '/'; }

} // namespace

std::string getXdgFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    if (isAbsoluteVariable(value)) {
        return std::string(value) + "/tarvelon";
    }
    const char* home = std::getenv("HOME");
    if (isAbsoluteVariable(home)) {
        return std::string(home) + "/" + homeFallback + "/tarvelon";
    }
    return {};
}

std::string getUserStateFolder() { return getXdgFolder("XDG_STATE_HOME", ".local/state"); }

std::string getUserPicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    return isAbsoluteVariable(pictures) ? std::string(pictures) : getUserStateFolder();
}

bool makeFolders(const std::string& osPath) {
    if (osPath.empty()) {
        return false;
    }
    // The added '/' lets the loop make the last folder too: "/a/b" becomes "/a/b/" and gives "/a",
    // then "/a/b". The search starts at 1 to skip the root.
    const std::string path = osPath.back() == '/' ? osPath : osPath + "/";
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // mkdir reports EEXIST for a plain file as well, so the final path is checked to be a folder.
    struct stat info{};
    return ::stat(osPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace vx3d::system
