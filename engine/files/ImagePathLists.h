#pragma once
#include <string>

namespace vx3d {

// The image paths that loaded and those found missing, so a missing image is reported once and
// not searched for again. Membership compares exactly, after '/' became '\'; adding appends
// (duplicates are kept). Both lists are emptied at engine shut-down. Main thread only.
bool isMissingImage(const std::string& path);
void addMissingImage(const std::string& path);
void clearMissingImages();

bool isLoadedImage(const std::string& path);
void addLoadedImage(const std::string& path);
void clearLoadedImages();

} // namespace vx3d
