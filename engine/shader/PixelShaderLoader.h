#pragma once
#include <string>

namespace vx3d {
class PixelShaderProgram;
}

namespace vx3d::opengltools {

class OpenGLATIFragmentShader;
class OpenGLATIFragmentShaderImpl;
class OpenGLATITextFragmentShaderImpl;

// Reads a pixel-shader file (found through openDataFile), checks it and makes it into an ATI
// fragment shader: as GL_ATI_text_fragment_shader's program text when the driver has that
// extension, else with GL_ATI_fragment_shader's calls; null without either (no message). Null
// with log lines for a missing file, a parse error, a failed check, a compile or build error.
// Needs the context current.
OpenGLATIFragmentShader* loadPixelShader(const std::string& path);

// What neither ATI path can do: texdepth, texkill, bem, and v0 or v1 before the phase marker.
// Logs "Error in ATI shader <path>: <reason>" and answers false.
bool checkPixelShaderProgram(const PixelShaderProgram& program, const std::string& path);

// The program as GL_ATI_text_fragment_shader's text (constants, the passes, one line per
// instruction).
std::string writeATITextShader(const PixelShaderProgram& program);

// Compiles writeATITextShader's text as an ARB program; null (and logged) when the program
// carries an error or the driver refuses the text.
OpenGLATITextFragmentShaderImpl* generateATITextShader(const PixelShaderProgram& program);

// Issues the program instruction by instruction; null (and logged) on the first GL error.
OpenGLATIFragmentShaderImpl* buildATIFragmentShader(const PixelShaderProgram& program);

// A constant as the text program writes it: "3.0f" for whole numbers, else up to seven
// significant digits and "f" ("0.25f"), never in the locale's own form.
std::string formatShaderConstant(float value);

} // namespace vx3d::opengltools
