#pragma once
#include <string>
#include <string_view>

namespace vx3d {

// Names of data files come from other files (tracks, models, environments, packages) and are
// looked up below a mounted folder or inside a package. A name that starts at a root ('\' or
// '/') or has a ".." component would reach files outside what was mounted, so it never names a
// data file.
bool isSafeDataName(std::string_view name);

// The check with its log line: true when the name may be looked up; false (and one warning in
// the log) when it is refused, and the file then counts as missing.
bool acceptDataName(const std::string& name);

} // namespace vx3d
