#pragma once
#include <string>

namespace terraformer {

// The program folder's "TeraTextures" folder in the system's form without a trailing '/',
// found without regard to case ("teratextures" on a fresh install).
std::string textureFolder();

// For a path inside that folder or one of its sub-folders (compared without regard to case):
// true, with the name a terrain stores for it, "TeraTextures\" and the rest of the path with
// '\' separators. False for any other path.
bool textureNameInFolder(const std::string& path, std::string& name);

} // namespace terraformer
