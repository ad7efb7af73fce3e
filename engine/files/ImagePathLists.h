#pragma once
#include <cstddef>
#include <string>

namespace vx3d {

// The image paths that loaded and those found missing, so a missing image is reported once and
// not searched for again. Membership compares exactly, after '/' became '\'. Each path is kept
// once: a program that reads the same names again and again (every read of the scenery's tree
// kinds) must not grow the lists. Both lists are emptied at engine shut-down. Main thread only.
bool isMissingImage(const std::string& path);
void addMissingImage(const std::string& path);
void clearMissingImages();
size_t missingImageCount();

bool isLoadedImage(const std::string& path);
void addLoadedImage(const std::string& path);
void clearLoadedImages();
size_t loadedImageCount();

} // namespace vx3d
