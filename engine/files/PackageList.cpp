/*
 * Lists a directory's packages by collecting two patterns and sorting them together on their
 * extensionless paths.
 */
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
        // The paths are collected before the entry list is freed below.
        paths.push_back(entry->getPath());
    }
    system::freeFindFiles(first);
    return paths;
}

// "a.vxp" and "a.vxpx" both give "a", so the pair ties and listing order decides.
std::string sortKey(const std::string& path) {
    std::string key;
    system::removeExtension(path, key);
    return key;
}

} // namespace

std::vector<std::string> listPackages(const std::string& directory, int openMode) {
    std::vector<std::string> listed = findMatchingFiles(directory, "*.vxp");
    const std::vector<std::string> enciphered = findMatchingFiles(directory, "*.vxpx");
    // Appending keeps each plain package ahead of its twin, which the stable sort then preserves.
    listed.insert(listed.end(), enciphered.begin(), enciphered.end());

    // A stable sort keeps equal keys in listing order.
    std::stable_sort(listed.begin(), listed.end(), [openMode](const std::string& a, const std::string& b) {
        const std::string keyA = sortKey(a);
        const std::string keyB = sortKey(b);
        // Mode 0 puts "a" before "B"; the exact comparison puts "B" first, as its byte value is
        // lower.
        return openMode == 0 ? system::compareNoCase(keyA, keyB) < 0 : keyA.compare(keyB) < 0;
    });
    return listed;
}

} // namespace vx3d
