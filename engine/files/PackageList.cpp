#include "engine/files/PackageList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

// The names of the directory that match the pattern without regard to case, as full paths.
std::vector<std::string> findMatchingFiles(const std::string& directory, const std::string& pattern) {
    std::vector<std::string> paths;
    std::error_code error;
    std::filesystem::directory_iterator it(system::resolveExistingPath(directory), error);
    if (error) {
        return paths;
    }
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (system::matchWildcard(name, pattern, true)) {
            names.push_back(name);
        }
        if (error) {
            break;
        }
    }
    // The platform's enumeration order is arbitrary; a fixed order keeps mounts repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path;
        system::joinPath(directory, name, path);
        paths.push_back(path);
    }
    return paths;
}

std::string sortKey(const std::string& path) {
    std::string key;
    system::removeExtension(path, key);
    return key;
}

} // namespace

std::vector<std::string> listPackages(const std::string& directory, int openMode) {
    std::vector<std::string> listed = findMatchingFiles(directory, "*.vxp");
    const std::vector<std::string> enciphered = findMatchingFiles(directory, "*.vxpx");
    listed.insert(listed.end(), enciphered.begin(), enciphered.end());

    // Insertion before the first entry that compares greater keeps equal keys in listing order.
    std::vector<std::string> sorted;
    for (const std::string& path : listed) {
        const std::string key = sortKey(path);
        auto at = std::find_if(sorted.begin(), sorted.end(), [&](const std::string& other) {
            const std::string otherKey = sortKey(other);
            return openMode == 0 ? system::compareNoCase(otherKey, key) > 0 : otherKey.compare(key) > 0;
        });
        sorted.insert(at, path);
    }
    return sorted;
}

} // namespace vx3d
