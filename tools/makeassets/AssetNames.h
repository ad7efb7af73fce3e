#pragma once
#include <algorithm>
#include <string>

#include "engine/platform/PathHelpers.h"

namespace makeassets {

// The extension of a data name, lower case, with its dot ("" without one).
inline std::string lowerExtension(const std::string& path) {
    std::string extension;
    vx3d::system::getExtension(path, extension);
    vx3d::system::toLowerCaseAscii(extension);
    return extension;
}

// A data name as the catalogue spells it ('\' between folders) as a recipe output ('/').
inline std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

} // namespace makeassets
