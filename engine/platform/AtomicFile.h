#pragma once
#include <functional>
#include <string>

namespace vx3d::system {

// Replaces the file at osPath (an operating-system path) with bytes so that a reader sees
// either the old file or the whole new one, never a part: the bytes go to a temporary file
// in the same folder, which is flushed to disk and only then renamed over the old file. On
// any failure the temporary file is removed, the old file is left as it was and false is
// returned.
bool writeFileAtomically(const std::string& osPath, const std::string& bytes);

// The rename that puts a finished file in place (0 on success, as rename(2)); tests count or
// fail it. An empty function brings rename(2) back.
using AtomicRenameFunction = std::function<int(const char* from, const char* to)>;
void setAtomicRename(AtomicRenameFunction rename);

} // namespace vx3d::system
