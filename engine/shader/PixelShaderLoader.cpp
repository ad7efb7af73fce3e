/*
 * Turns a pixel-shader file into an ATI fragment shader in four steps: open, parse, check,
 * generate. A failing step ends the load with null, so loadPixelShader hands the generators only
 * programs that parsed and passed the check. The driver's capabilities are consulted last, to
 * choose the generator.
 */
#include "engine/shader/PixelShaderLoader.h"

#include <memory>

#include "engine/files/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d::opengltools {
namespace {

bool isInterpolator(int32_t reg) { return reg == kPsV0 || reg == kPsV1; }

// Whether an instruction of the first pass reads or writes v0 or v1.
bool usesInterpolator(const PixelShaderInstruction& in) {
    const int32_t op = in.opcode;
    // The ranges rely on the enum's order: mov to cmp is 6 to 15, which leaves out phase, def and
    // bem.
    if (op == kPsTexCrd || op == kPsTexLd || (op >= kPsMov && op <= kPsCmp)) {
        if (isInterpolator(in.destination) || isInterpolator(in.source0)) {
            return true;
        }
    }
    // Mul (7) and later have a second source, mad (12) and later a third: add (8) is tested here
    // but not below.
    if (op >= kPsMul && op <= kPsCmp && isInterpolator(in.source1)) {
        return true;
    }
    return op >= kPsMad && op <= kPsCmp && isInterpolator(in.source2);
}

const char* firstFault(const PixelShaderProgram& program) {
    for (const PixelShaderInstruction& in : program.instructions) {
        if (in.opcode == kPsTexDepth) {
            return "texdepth instruction not supported";
        }
        if (in.opcode == kPsTexKill) {
            return "texkill instruction not supported";
        }
        if (in.opcode == kPsBem) {
            return "bem instruction not supported";
        }
    }
    // Without a phase marker there is no first pass to restrict, so v0 and v1 may appear anywhere.
    if (!program.hasPhase) {
        return nullptr;
    }
    for (const PixelShaderInstruction& in : program.instructions) {
        if (in.opcode == kPsPhase) {
            break;
        }
        if (usesInterpolator(in)) {
            return "v0 and v1 cannot be used in first phase of shader";
        }
    }
    return nullptr;
}

} // namespace

bool checkPixelShaderProgram(const PixelShaderProgram& program, const std::string& path) {
    const char* reason = firstFault(program);
    if (reason != nullptr) {
        logPrintf("Error in ATI shader %s: %s\n", path.c_str(), reason);
        return false;
    }
    return true;
}

OpenGLATIFragmentShader* loadPixelShader(const std::string& path) {
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        logPrintf("Cannot find shader file: %s\n", path.c_str());
        return nullptr;
    }
    // The program does not own the file, so file is declared first and outlives it.
    PixelShaderProgram program(file.get());
    if (!program.parse()) {
        if (program.hasError) {
            logPrintf("Error in pixel shader %s: %s\n", path.c_str(), program.errorText.c_str());
        }
        return nullptr;
    }
    if (!checkPixelShaderProgram(program, path)) {
        return nullptr;
    }
    const RendererCapabilities& caps = getRendererCapabilities();
    // The text extension wins when both are present; if its compile fails, the other path is not
    // tried.
    if (caps.hasAtiTextFragmentShader) {
        return generateATITextShader(program);
    }
    if (caps.hasAtiFragmentShader) {
        return buildATIFragmentShader(program);
    }
    return nullptr;
}

} // namespace vx3d::opengltools
