#pragma once
#include <string>

namespace vx3d {
class NVidiaShaderProgram;
}

namespace vx3d::opengltools {

class OpenGLNVidiaShader;

// Reads an NVIDIA shader file (found through openDataFile), checks it against the driver and
// records its on and off state into two display lists, which are run once to let the driver
// report errors. Null with one log line for a missing file, a parse error or a failed check;
// GL errors are only logged. Needs the context current.
OpenGLNVidiaShader* loadNVidiaShader(const std::string& path);

// Checks a parsed program against the extensions' rules and the driver's capabilities; the
// first rule broken is logged as "Error in nVidia shader <path>: <reason>" and gives false.
// Register combiners that are not bound, or per-stage constants (and version 2) without the
// combiners-2 entry point, fail as "unsupported register combiners version", so loading
// never calls an entry point the driver does not have.
bool checkNVidiaProgram(const NVidiaShaderProgram& program, const std::string& path);

} // namespace vx3d::opengltools
