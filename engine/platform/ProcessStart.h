#pragma once
#include <string>
#include <vector>

namespace vx3d::system {

// Starts a program without waiting for it: arguments[0] is the program (a path, or a name
// looked up on PATH when it has no '/'), the rest are handed over as they are - an argument
// vector, never a shell line, so no character in them is interpreted. The child is reaped in
// the background. False when the list is empty or the program could not be started.
bool startProcess(const std::vector<std::string>& arguments);

} // namespace vx3d::system
