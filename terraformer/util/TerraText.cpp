/*
 * Compares and changes texts and paths, and determines the program folder. setProgramFolder stores
 * an override that getProgramFolder prefers; while that is empty, the folder is cut from the
 * running executable's path on each call.
 */
#include "terraformer/util/TerraText.h"

#include "engine/platform/PathHelpers.h"

namespace terraformer {

namespace {

// Held in a function so that the string is built on first use, whatever the order in which static
// objects are initialised.
std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string toUpperAscii(std::string text) {
    for (char& c : text) {
        c = upperAscii(c);
    }
    return text;
}

std::string toLowerAscii(std::string text) {
    vx3d::system::toLowerCaseAscii(text);
    return text;
}

std::string replaceChar(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix, bool caseSensitive) {
    // The loop below indexes text up to the prefix's length, so a shorter text has to leave here.
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const bool same = caseSensitive ? text[i] == prefix[i] : upperAscii(text[i]) == upperAscii(prefix[i]);
        if (!same) {
            return false;
        }
    }
    return true;
}

bool startsWithIgnoreCase(const std::string& text, const std::string& prefix, size_t n) {
    if (text.size() < n) {
        return false;
    }
    // substr stops at the end of a short prefix: with n = 4, the prefix "abc" is compared with
    // four characters of text and cannot match.
    return toUpperAscii(text.substr(0, n)) == toUpperAscii(prefix.substr(0, n));
}

std::string stripLeading(const std::string& prefix, const std::string& text) {
    return text.size() < prefix.size() ? std::string() : text.substr(prefix.size());
}

std::string folderOf(const std::string& path) {
    const size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string getProgramFolder() {
    if (!programFolderOverride().empty()) {
        return programFolderOverride();
    }
    return folderOf(vx3d::system::getRunningExecutablePath());
}

void setProgramFolder(const std::string& folder) {
    programFolderOverride() = folder;
    // An empty folder gets no separator: a lone '/' would count as an override and name the root
    // folder.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        programFolderOverride() += '/';
    }
}

} // namespace terraformer
