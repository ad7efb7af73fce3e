#pragma once
#include <memory>
#include <string>

#include "engine/files/File.h"

namespace vx3d {

// The one entry by which data files are opened by name. An absolute name (after '/' became
// '\') is opened straight on disk when it exists; any other name goes to the engine's mounted
// file systems, the last mounted first. Null when nothing has the name or the engine has not
// started. The file is not yet open; the caller owns it.
std::unique_ptr<File> openDataFile(const std::string& name);

} // namespace vx3d
