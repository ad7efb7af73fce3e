#include "engine/files/ImagePathLists.h"

#include <algorithm>
#include <vector>

#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

struct ImagePathList {
    std::vector<std::string> paths;

    bool contains(const std::string& path) const {
        std::string normalized = path;
        system::normalizePathSeparators(normalized);
        return std::find(paths.begin(), paths.end(), normalized) != paths.end();
    }

    void add(const std::string& path) {
        std::string normalized = path;
        system::normalizePathSeparators(normalized);
        paths.push_back(normalized);
    }
};

ImagePathList& missingImages() {
    static ImagePathList list;
    return list;
}

ImagePathList& loadedImages() {
    static ImagePathList list;
    return list;
}

} // namespace

bool isMissingImage(const std::string& path) {
    return missingImages().contains(path);
}

void addMissingImage(const std::string& path) {
    missingImages().add(path);
}

void clearMissingImages() {
    missingImages().paths.clear();
}

bool isLoadedImage(const std::string& path) {
    return loadedImages().contains(path);
}

void addLoadedImage(const std::string& path) {
    loadedImages().add(path);
}

void clearLoadedImages() {
    loadedImages().paths.clear();
}

} // namespace vx3d
