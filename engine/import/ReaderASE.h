#pragma once
#include <memory>
#include <string>

#include "engine/files/File.h"
#include "engine/import/SceneASE.h"

namespace vx3d {

// Reads a 3ds max ASCII export ("*3DSMAX_ASCIIEXPORT 200") after opening the file, and closes
// it. Null for no file, a file that does not open, a wrong header, a block that breaks its
// order or ends with the file, and any number that overflows. A geometry object whose mesh
// cannot be read is left out and reading goes on after it. Numbers ignore the process locale.
// Sub-materials nested deeper than kMaxHierarchyDepth levels refuse the file. An object's
// "*NODE_PARENT" may stand between its "*NODE_NAME" and the keyword after it. On failure, reason
// (when given) tells why.
std::unique_ptr<Scene_ASE> readASE(File* file, std::string* reason = nullptr);
std::unique_ptr<Scene_ASE> readASEText(const std::string& text, std::string* reason = nullptr);

} // namespace vx3d
