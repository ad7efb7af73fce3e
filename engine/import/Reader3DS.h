#pragma once
#include <memory>
#include <string>

#include "engine/files/File.h"
#include "engine/import/Scene3DS.h"

namespace vx3d {

// Reads a 3D Studio binary scene from the file's current position after opening it, and closes
// the file. Null for no file, a file that does not open or fails the header check (no log), and
// for a file holding non-finite positions, axes, keys or master scale, or keyframer nodes
// whose parent chains run deeper than kMaxHierarchyDepth (one log line each). reason (when
// given) tells why a file was refused. Damaged chunk structure is read leniently: the walk of
// a chunk ends where a sub-chunk is malformed.
std::unique_ptr<Scene_3DS> read3DS(File* file, std::string* reason = nullptr);

} // namespace vx3d
