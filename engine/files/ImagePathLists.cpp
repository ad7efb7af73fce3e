/*
 * Keeps two program-wide sets of image paths behind free functions, one for missing and one for
 * loaded images. The sets are independent: adding a path to one does not remove it from the other.
 */
#include "engine/files/ImagePathLists.h"

#include <unordered_set>

#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

struct ImagePathList {
    std::unordered_set<std::string> paths;

    bool contains(const std::string& path) const {
        // Normalizing changes the string in place, so it works on a copy. Because add does the
        // same, "a/b" is found after "a\b" was added.
        std::string normalized = path;
        system::normalizePathSeparators(normalized);
        return paths.count(normalized) != 0;
    }

    void add(const std::string& path) {
        std::string normalized = path;
        system::normalizePathSeparators(normalized);
        paths.insert(std::move(normalized));
    }
};

// The set is built on the first call and then shared by the functions below.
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

size_t missingImageCount() {
    return missingImages().paths.size();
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

size_t loadedImageCount() {
    return loadedImages().paths.size();
}

} // namespace vx3d
