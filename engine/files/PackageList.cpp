#include "engine/files/PackageList.h"

#include <algorithm>

#include "engine/platform/FindFiles.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

// The full paths of the directory's entries that match the pattern (case ignored).
std::vector<std::string> findMatchingFiles(const std::string& directory, const std::string& pattern) {
    std::vector<std::string> paths;
    system::MyFindFile* first = system::findFiles(directory, pattern);
    for (const system::MyFindFile* entry = first; entry; entry = entry->getNext()) {
        paths.push_back(entry->getPath());
    }
    system::freeFindFiles(first);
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
