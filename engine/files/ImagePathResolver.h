#pragma once
#include <string>
#include <vector>

namespace vx3d {

// Finds an image for a name in a list of directories. An absolute name, or any name when the
// list is empty, is taken as it is: true unless it is known missing. Otherwise each directory
// is tried in order with the name joined below it: a path already loaded or one that opens
// through the data file systems becomes the name (true); known missing paths are skipped.
// False, with the name unchanged, when no directory has the image.
bool resolveImagePath(const std::vector<std::string>& directories, std::string& name);

// resolveImagePath for a name read from a file (a material's texture, environment or bump
// map): an absolute name, or one that climbs out with "..", is refused with a warning in the
// log and counts as missing (false, name unchanged), so a model cannot reach files outside
// the folders it is searched in.
bool resolveImageNameFromFile(const std::vector<std::string>& directories, std::string& name);

} // namespace vx3d
