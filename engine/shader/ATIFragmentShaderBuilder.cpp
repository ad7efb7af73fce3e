/*
 * Builds an ATI_fragment_shader object from a parsed pixel shader program. The instructions are
 * issued in program order as GL calls that act on the currently bound shader, so a GL context must
 * be current and the calls must stay between begin and end. Small helpers translate opcodes,
 * modifiers and register operands into the extension's constants. The first GL error stops the
 * build, is logged with its source line, and makes the result null.
 */
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/shader/ATIShaderNames.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderLoader.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d::opengltools {
namespace {

// Selectors 3 and 4 also divide by the third or fourth coordinate. Any value not listed, 0
// included, takes s, t and r unchanged.
GLenum swizzle(int32_t selector) {
    switch (selector) {
    case 2: return GL_SWIZZLE_STQ_ATI;
    case 3: return GL_SWIZZLE_STR_DR_ATI;
    case 4: return GL_SWIZZLE_STQ_DQ_ATI;
    default: return GL_SWIZZLE_STR_ATI;
    }
}

GLenum operation(int32_t opcode) {
    // The table is indexed by distance from kPsMov, so its order must follow the opcode constants.
    // There is no range check here; issue() lets only kPsMov to kPsCmp through.
    static constexpr GLenum kOperations[10] = {GL_MOV_ATI,  GL_MUL_ATI,  GL_ADD_ATI,  GL_SUB_ATI, GL_DOT3_ATI,
                                               GL_DOT4_ATI, GL_MAD_ATI,  GL_LERP_ATI, GL_CND_ATI, GL_CND0_ATI};
    return kOperations[opcode - kPsMov];
}

GLuint destinationModifier(int32_t modifier) {
    static constexpr GLuint kShifts[8] = {0,          GL_2X_BIT_ATI,      GL_4X_BIT_ATI,     GL_8X_BIT_ATI,
                                          GL_HALF_BIT_ATI, GL_QUARTER_BIT_ATI, GL_EIGHTH_BIT_ATI, 0};
    // The low three bits pick the scale and bit 3 adds saturation: 9 gives times two with
    // saturation, and 7 scales nothing, like 0.
    return kShifts[modifier & 7] | ((modifier & 8) != 0 ? GL_SATURATE_BIT_ATI : 0);
}

// One source operand, split into the three values that the fragment op calls take for each
// argument.
struct Argument {
    GLuint reg;
    GLuint replicate;
    GLuint modifier;
};

Argument argument(int32_t reg, int32_t flags) {
    // Only one channel can be replicated, and the first flag found wins in the order red, green,
    // blue, alpha. GL_NONE leaves the channels as they are. The modifier bits below are
    // independent and may be combined.
    GLuint replicate = GL_NONE;
    if ((flags & kPsReplicateRed) != 0) {
        replicate = GL_RED;
    } else if ((flags & kPsReplicateGreen) != 0) {
        replicate = GL_GREEN;
    } else if ((flags & kPsReplicateBlue) != 0) {
        replicate = GL_BLUE;
    } else if ((flags & kPsReplicateAlpha) != 0) {
        replicate = GL_ALPHA;
    }
    GLuint modifier = 0;
    modifier |= (flags & kPsNegate) != 0 ? GL_NEGATE_BIT_ATI : 0;
    modifier |= (flags & kPsTimesTwo) != 0 ? GL_2X_BIT_ATI : 0;
    modifier |= (flags & kPsBias) != 0 ? GL_BIAS_BIT_ATI : 0;
    modifier |= (flags & kPsComplement) != 0 ? GL_COMP_BIT_ATI : 0;
    return {atiRegister(reg), replicate, modifier};
}

// One arithmetic instruction: the colour operation, the alpha operation or both, by the
// write mask (0 writes all four channels).
void issueArithmetic(const PixelShaderInstruction& in) {
    const int32_t mask = in.writeMask & 15;
    // Mask 7 issues colour only, 8 alpha only, 9 red plus alpha, and 0 both. Mask 8 has to skip
    // the colour call, because its colour bits are empty and GL_NONE as a colour mask writes all
    // three colour channels.
    const bool colour = mask != 8;
    const bool alpha = mask == 0 || mask >= 8;
    GLuint colourMask = GL_NONE;
    const int32_t colourBits = mask & 7;
    colourMask |= (colourBits & 1) != 0 ? GL_RED_BIT_ATI : 0;
    colourMask |= (colourBits & 2) != 0 ? GL_GREEN_BIT_ATI : 0;
    colourMask |= (colourBits & 4) != 0 ? GL_BLUE_BIT_ATI : 0;
    const GLenum op = operation(in.opcode);
    const GLuint dst = atiRegister(in.destination);
    const GLuint mod = destinationModifier(in.destinationModifier);
    const Argument a = argument(in.source0, in.source0Modifier);
    const Argument b = argument(in.source1, in.source1Modifier);
    const Argument c = argument(in.source2, in.source2Modifier);
    // Relies on the opcode order: kPsMov takes one source, those up to kPsDp4 two, and the later
    // ones three.
    const int arguments = in.opcode == kPsMov ? 1 : in.opcode <= kPsDp4 ? 2 : 3;
    if (colour) {
        if (arguments == 1) {
            glColorFragmentOp1ATI(op, dst, colourMask, mod, a.reg, a.replicate, a.modifier);
        } else if (arguments == 2) {
            glColorFragmentOp2ATI(op, dst, colourMask, mod, a.reg, a.replicate, a.modifier, b.reg, b.replicate,
                                  b.modifier);
        } else {
            glColorFragmentOp3ATI(op, dst, colourMask, mod, a.reg, a.replicate, a.modifier, b.reg, b.replicate,
                                  b.modifier, c.reg, c.replicate, c.modifier);
        }
    }
    // Issued after the colour call so that GL pairs both into a single instruction; the other
    // order would take up two.
    if (alpha) {
        if (arguments == 1) {
            glAlphaFragmentOp1ATI(op, dst, mod, a.reg, a.replicate, a.modifier);
        } else if (arguments == 2) {
            glAlphaFragmentOp2ATI(op, dst, mod, a.reg, a.replicate, a.modifier, b.reg, b.replicate, b.modifier);
        } else {
            glAlphaFragmentOp3ATI(op, dst, mod, a.reg, a.replicate, a.modifier, b.reg, b.replicate, b.modifier, c.reg,
                                  c.replicate, c.modifier);
        }
    }
}

void issue(const PixelShaderInstruction& in) {
    switch (in.opcode) {
    case kPsDef: glSetFragmentShaderConstantATI(atiRegister(in.destination), in.constant); break;
    // For the two texture instructions writeMask carries the swizzle selector, not a channel mask.
    case kPsTexCrd: glPassTexCoordATI(atiRegister(in.destination), atiRegister(in.source0), swizzle(in.writeMask)); break;
    case kPsTexLd: glSampleMapATI(atiRegister(in.destination), atiRegister(in.source0), swizzle(in.writeMask)); break;
    default:
        // Keeps the table lookup in operation() within bounds; other opcodes issue nothing.
        if (in.opcode >= kPsMov && in.opcode <= kPsCmp) {
            issueArithmetic(in);
        }
        // The phase marker issues nothing: the second pass begins with the next texture
        // instruction.
        break;
    }
}

} // namespace

OpenGLATIFragmentShaderImpl* buildATIFragmentShader(const PixelShaderProgram& program) {
    const GLuint name = glGenFragmentShadersATI(1);
    if (name == 0) {
        logPrintf("glGenFragmentShadersATI failed!\n");
        return nullptr;
    }
    glBindFragmentShaderATI(name);
    glBeginFragmentShaderATI();
    bool failed = false;
    for (const PixelShaderInstruction& instruction : program.instructions) {
        issue(instruction);
        // Checked after each instruction so that the log can name the source line that GL refused.
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
            logPrintf("Error while creating ATI fragment shader: %s!\n", text != nullptr ? text : "unknown error");
            logPrintf("In line: %d, at command: %s\n", instruction.line, atiOperationName(instruction.opcode));
            failed = true;
            break;
        }
    }
    // Also reached after a failure: the definition has to be closed and unbound before the name is
    // deleted or other GL work goes on.
    glEndFragmentShaderATI();
    glBindFragmentShaderATI(0);
    if (failed) {
        glDeleteFragmentShaderATI(name);
        return nullptr;
    }
    return new OpenGLATIFragmentShaderImpl(name);
}

} // namespace vx3d::opengltools
