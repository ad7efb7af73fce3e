/*
 * Passes documents and links to one replaceable opener function, and finds runnable programs by
 * path or on PATH. A path is first resolved to a system path, while a link goes to the opener
 * unchanged. File addresses are built percent-encoded and then take the link route, so they are
 * not resolved again.
 */
#include "engine/platform/Shell.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/PathHelpers.h"
#include "engine/platform/ProcessStart.h"

namespace vx3d::system {
namespace {

ShellOpener g_opener = &openWithXdgOpen;

// "://" counts anywhere in the text, "mailto:" only at its start.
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
        // Unsigned, because a byte above 127 held in a signed char would give a negative index
        // into kHex. '#' is 0x23, so its halves 2 and 3 give "%23".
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

std::string findProgram(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "";
    // With <= an empty entry at the end is still visited: for "/usr/bin:" the second round starts
    // at 9, the length, and gives an empty folder, searched as ".". After the last entry start is
    // size + 1, which ends the loop.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string findBrowserProgram() {
    if (const char* browsers = std::getenv("BROWSER")) {
        const std::string list = browsers;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            if (std::string program = findProgram(list.substr(start, end - start)); !program.empty()) {
                return program;
            }
            start = end + 1;
        }
    }
    return findProgram("xdg-open");
}

bool openFileUrl(const std::string& path, const std::string& anchor) {
    // The anchor is added after the encoding, so its '#' stays a separator.
    return openWithShell(anchor.empty() ? fileUrlOf(path) : fileUrlOf(path) + "#" + anchor);
}

} // namespace vx3d::system
