#include "engine/platform/Shell.h"

#include <vector>

#include "engine/platform/PathHelpers.h"
#include "engine/platform/ProcessStart.h"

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

bool openWithXdgOpen(const std::string& target) { return startProcess({"xdg-open", target}); }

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

std::string fileUrlOf(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c == '\\' ? '/' : c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/') {
            url += static_cast<char>(byte);
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

bool openFileUrl(const std::string& path, const std::string& anchor) {
    return openWithShell(anchor.empty() ? fileUrlOf(path) : fileUrlOf(path) + "#" + anchor);
}

} // namespace vx3d::system
