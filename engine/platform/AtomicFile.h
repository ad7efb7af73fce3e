#pragma once
#include <string>

namespace vx3d::system {

// Replaces the file at osPath (an operating-system path) with bytes so that a reader sees
// either the old file or the whole new one, never a part: the bytes go to a temporary file
// in the same folder, which is flushed to disk and only then renamed over the old file. On
// any failure the temporary file is removed, the old file is left as it was and false is
// returned.
bool writeFileAtomically(const std::string& osPath, const std::string& bytes);

} // namespace vx3d::system
