#pragma once
#include <string>

#include "plugins/woodsupports/tests/support/FakeHost.h"

namespace woodsupports::testing {

// The delivered lists as a Wavefront OBJ text, to look at a result in any viewer: the points
// and then the footings as vertices, every link as a line and every plank as a quad.
std::string objText(const FakeHost& host);
// Writes objText to path; false when the file could not be written.
bool writeObjFile(const FakeHost& host, const std::string& path);

} // namespace woodsupports::testing
