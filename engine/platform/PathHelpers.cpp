/*
 * Edits path strings and finds files on disk without regard to case. fileExists, directoryExists,
 * openFile and changeDirectory pass their path through resolveExistingPath, which tries the exact
 * name first and then walks the path component by component, asking findNoCase for names that
 * differ in case. The folder listings it searches sit in one process-wide cache behind a mutex. A
 * lookup that finds nothing reads its folder again, and clearPathCache drops them all.
 */
#include "engine/platform/PathHelpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace vx3d::system {

char getPathSeparator() {
    return '\\';
}

size_t normalizePathSeparators(std::string& text) {
    for (char& c : text) {
        if (c == '/') {
            c = '\\';
        }
    }
    // One character replaces one, so the length is the same as before the call.
    return text.size();
}

bool isAbsolutePath(const std::string& path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

void toLowerCaseAscii(std::string& text) {
    for (char& c : text) {
        // Only the bytes A to Z change, whatever the locale, so the bytes of multi-byte UTF-8
        // characters stay as they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

int compareNoCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str());
}

void getFileNamePart(const std::string& path, std::string& out) {
    std::string p = path;
    normalizePathSeparators(p);
    const size_t slash = p.rfind('\\');
    // A path that ends in a separator gives an empty name.
    out = slash == std::string::npos ? p : p.substr(slash + 1);
}

void getDirectoryPart(const std::string& path, std::string& out) {
    std::string p = path;
    normalizePathSeparators(p);
    if (p.empty()) {
        out.clear();
        return;
    }
    // The last separator that is not the final character.
    size_t slash = p.rfind('\\', p.size() >= 2 ? p.size() - 2 : 0);
    // The search starts one before the end, so a trailing separator is passed over: "\a\b\" and
    // "\a\b" both give "\a\". For a path of one character the search would start on that character
    // itself, hence the separate test for "\".
    if (p.size() == 1 || slash == std::string::npos) {
        out.clear();
        return;
    }
    out = p.substr(0, slash + 1);
}

void getParentDirectory(const std::string& path, bool isCommandLine, std::string& out) {
    std::string p = path;
    if (isCommandLine) {
        std::string word;
        getCommandLineWord(path, 0, word);
        p = word;
    }
    const size_t slash = p.rfind('\\');
    // Unlike getDirectoryPart, the result has no trailing separator: "\a\b" gives "\a", and a bare
    // name gives ".".
    out = slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

// Splits at blanks and tabs, with a quoted stretch as a word of its own without its quotes. For
// the line "C:\My App\x" -v, quotes included, word 0 is C:\My App\x and word 1 is -v. Words count
// from 0, and out is left untouched when there are too few.
bool getCommandLineWord(const std::string& commandLine, int index, std::string& out) {
    size_t i = 0;
    const size_t n = commandLine.size();
    int word = 0;
    while (i < n) {
        while (i < n && (commandLine[i] == ' ' || commandLine[i] == '\t')) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        std::string text;
        if (commandLine[i] == '"') {
            ++i;
            // An unclosed quote runs to the end of the line, and a pair of quotes with nothing
            // between them still counts as an empty word.
            while (i < n && commandLine[i] != '"') {
                text += commandLine[i++];
            }
            if (i < n) {
                ++i;  // the closing quote ends the word
            }
        } else {
            while (i < n && commandLine[i] != ' ' && commandLine[i] != '\t' && commandLine[i] != '"') {
                text += commandLine[i++];
            }
        }
        if (word == index) {
            out = text;
            return true;
        }
        ++word;
    }
    return false;
}

void joinPath(const std::string& directory, const std::string& name, std::string& out) {
    std::string result = directory;
    normalizePathSeparators(result);
    if (!result.empty() && result.back() != '\\') {
        result += '\\';
    }
    result += name;
    normalizePathSeparators(result);
    // Written last, so out may be the same string as directory or name.
    out = result;
}

void appendPath(std::string& path, const std::string& name) {
    std::string joined;
    joinPath(path, name, joined);
    path = joined;
}

bool getExtension(const std::string& path, std::string& out) {
    std::string p = path;
    normalizePathSeparators(p);
    const size_t dot = p.rfind('.');
    const size_t slash = p.rfind('\\');
    // A dot before the last separator belongs to a folder name: "a.b\c" has no extension. Nor does
    // a name that ends in its dot. The result otherwise keeps the dot, as in ".txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == p.size()) {
        out.clear();
        return false;
    }
    out = p.substr(dot);
    return true;
}

void removeExtension(const std::string& path, std::string& out) {
    std::string p = path;
    normalizePathSeparators(p);
    const size_t dot = p.rfind('.');
    const size_t slash = p.rfind('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        out = p;
        return;
    }
    // Unlike getExtension, a final dot counts here: "name." becomes "name".
    out = p.substr(0, dot);
}

namespace {

char foldCase(char c, bool ignoreCase) {
    return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool matchWildcard(const std::string& name, const std::string& pattern, bool ignoreCase) {
    // Iterative match with one back-tracking point per '*': linear in practice, never exponential.
    size_t n = 0;
    size_t p = 0;
    size_t starP = std::string::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first; later mismatches widen it.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || foldCase(pattern[p], ignoreCase) == foldCase(name[n], ignoreCase))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            // Gives the last star one more character and retries the pattern after it. With
            // "abcbd" and "a*bd", the star first takes nothing, fails at 'c', then grows to "bc",
            // after which "bd" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; only stars, which can match nothing, may remain in the pattern.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::string toOsPath(const std::string& path) {
    std::string p = path;
    for (char& c : p) {
        if (c == '\\') {
            c = '/';
        }
    }
    return p;
}

namespace {

struct DirectoryCache {
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> listings;
};

DirectoryCache& directoryCache() {
    static DirectoryCache cache;
    return cache;
}

bool pathExists(const std::string& osPath) {
    struct stat st{};
    // stat follows links, so a link whose target is missing counts as not existing.
    return ::stat(osPath.c_str(), &st) == 0;
}

std::vector<std::string> readListing(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) {
        // A folder that cannot be opened looks the same as one without entries.
        return names;
    }
    while (dirent* entry = ::readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// The entry of the folder whose name equals component without regard to case, or empty.
std::string findNoCase(const std::string& directory, const std::string& component) {
    DirectoryCache& cache = directoryCache();
    std::lock_guard lock(cache.mutex);
    // The first pass uses the cached listing if there is one. The second reads the folder again,
    // so a file created since then is still found.
    for (int pass = 0; pass < 2; ++pass) {
        auto it = cache.listings.find(directory);
        if (it == cache.listings.end() || pass == 1) {
            it = cache.listings.insert_or_assign(directory, readListing(directory)).first;
        }
        for (const std::string& name : it->second) {
            if (::strcasecmp(name.c_str(), component.c_str()) == 0) {
                return name;
            }
        }
    }
    return {};
}

} // namespace

std::string resolveExistingPath(const std::string& path) {
    const std::string osPath = toOsPath(path);
    if (osPath.empty() || pathExists(osPath)) {
        return osPath;
    }
    std::string resolved = osPath[0] == '/' ? "/" : "";
    size_t start = osPath[0] == '/' ? 1 : 0;
    // end + 1 passes the size after the last component, which ends the loop. Take "/Data/A.txt"
    // where the disk has "/data/a.txt": "Data" is looked up in "/" and gives "/data/", then
    // "A.txt" is looked up there and gives "/data/a.txt".
    while (start <= osPath.size()) {
        size_t end = osPath.find('/', start);
        if (end == std::string::npos) {
            end = osPath.size();
        }
        const std::string component = osPath.substr(start, end - start);
        // Doubled or trailing slashes give empty components, which are skipped.
        if (!component.empty()) {
            std::string candidate = resolved + component;
            // An exact name wins over one that differs in case.
            if (!pathExists(candidate) && component != "." && component != "..") {
                const std::string directory = resolved.empty() ? "." : resolved;
                const std::string match = findNoCase(directory, component);
                if (match.empty()) {
                    return osPath;
                }
                candidate = resolved + match;
            }
            resolved = candidate;
            if (end < osPath.size()) {
                resolved += '/';
            }
        }
        start = end + 1;
    }
    return resolved;
}

void clearPathCache() {
    DirectoryCache& cache = directoryCache();
    std::lock_guard lock(cache.mutex);
    cache.listings.clear();
}

bool fileExists(const std::string& path) {
    return pathExists(resolveExistingPath(path));
}

bool directoryExists(const std::string& path) {
    struct stat st{};
    return ::stat(resolveExistingPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FILE* openFile(const std::string& path, const char* mode) {
    // The lookup applies to writing modes too: opening "A.txt" for writing reuses an existing
    // "a.txt" instead of creating a second file.
    return std::fopen(resolveExistingPath(path).c_str(), mode);
}

void getCurrentDirectory(std::string& out) {
    char buffer[4096];
    out = ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool changeDirectory(const std::string& path) {
    return ::chdir(resolveExistingPath(path).c_str()) == 0;
}

std::string getRunningExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace vx3d::system

namespace vx3d::system {

bool makeRelativePath(const std::string& base, const std::string& target, std::string& out) {
    std::string from = base;
    std::string to = target;
    normalizePathSeparators(from);
    normalizePathSeparators(to);
    if (!isAbsolutePath(from) || !isAbsolutePath(to)) {
        return false;
    }
    const char separator = getPathSeparator();
    // The base is a folder, so its last name needs a closing separator to be counted as a level
    // below.
    if (from.back() != separator) {
        from.push_back(separator);
    }
    const size_t shorter = std::min(from.size(), to.size());
    size_t i = 0;
    while (i < shorter && from[i] == to[i]) {
        ++i;
    }
    // Back to the last separator of the base at or before the first difference.
    const size_t common = from.rfind(separator, i);
    if (common == std::string::npos) {
        return false;
    }
    std::string result;
    // Each separator left in the base is one folder to climb: for base "\a\b\" and target
    // "\a\c\d.txt", "b\" is left and gives one "..\".
    for (size_t k = common + 1; k < from.size(); ++k) {
        if (from[k] == separator) {
            result += "..";
            result.push_back(separator);
        }
    }
    // Nothing is left to add when the target is the base folder itself; the result is then empty
    // and the call still returns true.
    if (common + 1 < to.size()) {
        result.append(to, common + 1, std::string::npos);
    }
    out = result;
    return true;
}

} // namespace vx3d::system
