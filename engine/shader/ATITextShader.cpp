/*
 * Translates a parsed pixel-shader program into ATI fragment shader text and loads that text into
 * the driver. The text is built front to back in one string: header, constants, then the
 * instructions in program order inside one or two passes. Loading binds a new program name, hands
 * over the string, reads the driver's verdict and restores the target to unbound and disabled. An
 * accepted program is wrapped in a shader object; failures give null.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/shader/ATIShaderNames.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderLoader.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d::opengltools {
namespace {

// Texture instructions keep this selector in their writeMask field, which arithmetic ones use as a
// channel mask.
const char* texCoordSelectSuffix(int32_t selector) {
    switch (selector) {
    case 0:
    case 1: return ".str";
    case 2: return ".stq";
    case 3: return ".str_dr";
    case 4: return ".stq_dq";
    default: return "internal error, unknown threeTupleSelect";
    }
}

// Bit 1 is r, 2 is g, 4 is b and 8 is a, so mask 5 gives ".rb". An empty mask adds nothing.
const char* swizzleSuffix(int32_t mask) {
    static const char* const kSuffixes[16] = {"",    ".r",   ".g",   ".rg",   ".b",   ".rb",   ".gb",   ".rgb",
                                              ".a",  ".ra",  ".ga",  ".rga",  ".ba",  ".rba",  ".gba",  ".rgba"};
    return mask >= 0 && mask < 16 ? kSuffixes[mask] : "";
}

// The low three bits pick the shift and bit 8 adds saturation: 9 gives ".2x.sat", 12 gives
// ".half.sat". The & 7 keeps the table index in range for any value.
std::string shiftSuffix(int32_t modifier) {
    static const char* const kShifts[8] = {"", ".2x", ".4x", ".8x", ".half", ".quarter", ".eighth", ""};
    std::string suffix = kShifts[modifier & 7];
    if ((modifier & 8) != 0) {
        suffix += ".sat";
    }
    return suffix;
}

// Suffixes come out in table order, whatever the flag values: replicated channel first, then
// negate, scale, bias and complement. Alpha with negate gives ".a.neg".
std::string sourceModifierSuffix(int32_t flags) {
    static const struct {
        int32_t flag;
        const char* suffix;
    } kOrder[] = {{kPsReplicateRed, ".r"},  {kPsReplicateGreen, ".g"}, {kPsReplicateBlue, ".b"},
                  {kPsReplicateAlpha, ".a"}, {kPsNegate, ".neg"},       {kPsTimesTwo, ".2x"},
                  {kPsBias, ".bias"},        {kPsComplement, ".comp"}};
    std::string suffix;
    for (const auto& entry : kOrder) {
        if ((flags & entry.flag) != 0) {
            suffix += entry.suffix;
        }
    }
    return suffix;
}

std::string source(int32_t reg, int32_t flags) { return atiRegisterName(reg) + sourceModifierSuffix(flags); }

// Declares all eight constants, used or not. One with a def instruction gets its literal values;
// the others are bound to the program environment parameter of the same number.
void writeConstants(const PixelShaderProgram& program, std::string& text) {
    text += "StartConstants;\n";
    for (int c = 0; c < 8; ++c) {
        const PixelShaderInstruction* definition = nullptr;
        for (const PixelShaderInstruction& instruction : program.instructions) {
            if (instruction.opcode == kPsDef && instruction.destination == kPsC0 + c) {
                definition = &instruction;
                // The first def of a register wins; later ones for it are ignored.
                break;
            }
        }
        if (definition != nullptr) {
            text += std::string("  CONSTANT ") + atiRegisterName(kPsC0 + c) + " = { ";
            for (int i = 0; i < 4; ++i) {
                text += (i > 0 ? ", " : "") + formatShaderConstant(definition->constant[i]);
            }
            text += " };\n";
        } else {
            text += "  CONSTANT c" + std::to_string(c) + " = program.env[" + std::to_string(c) + "];\n";
        }
    }
    text += "EndConstants;\n\n";
}

// Appends one instruction. The opcode comparisons rely on numeric order: the arithmetic opcodes
// run from kPsMov to kPsCmp, with those taking more sources placed later.
void writeInstruction(const PixelShaderInstruction& instruction, std::string& text) {
    const int32_t op = instruction.opcode;
    if (op == kPsPhase) {
        // The phase marker closes the preliminary pass that writeATITextShader opened and starts
        // the output pass.
        text += "EndPass;\n\nStartOutputPass;\n";
    } else if (op == kPsDef) {
        // Written with the constants.
    } else if (op == kPsTexCrd || op == kPsTexLd) {
        text += std::string("  ") + atiOperationName(op) + atiRegisterName(instruction.destination) + ", " +
                atiRegisterName(instruction.source0) + texCoordSelectSuffix(instruction.writeMask) + ";\n";
    } else if (op >= kPsMov && op <= kPsCmp) {
        // A MUL into r0 with mask 7, modifier 9 and plain sources r1 and c0 becomes "MUL
        // r0.rgb.2x.sat, r1, c0;".
        text += std::string("    ") + atiOperationName(op) + atiRegisterName(instruction.destination) +
                swizzleSuffix(instruction.writeMask) + shiftSuffix(instruction.destinationModifier) + ", " +
                source(instruction.source0, instruction.source0Modifier);
        if (op >= kPsMul) {
            text += ", " + source(instruction.source1, instruction.source1Modifier);
        }
        if (op >= kPsMad) {
            text += ", " + source(instruction.source2, instruction.source2Modifier);
        }
        text += ";\n";
    } else {
        text += "# internal error: not implemented opcode\n";
    }
}

// The driver's verdict on the program string just given; logs the position and its text.
bool compiled(const std::string& text) {
    // GL answers -1 when the last program string loaded without error, otherwise the offset of the
    // fault.
    GLint position = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    if (position == -1) {
        return true;
    }
    const auto* error = reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
    logPrintf("ATI text fragment program error at position: %d\n%s\n", position, error != nullptr ? error : "");
    logPrintf("Program:\n%s\n", text.c_str());
    return false;
}

} // namespace

// Whole numbers print as integers with ".0f", others with up to seven significant digits: 2 gives
// "2.0f", 0.5 gives "0.5f".
std::string formatShaderConstant(float value) {
    // The bounds keep the cast to int32_t defined. Larger values, infinities and NaN fail the test
    // and go through to_chars.
    if (value == std::trunc(value) && value > -2147483648.0f && value < 2147483648.0f) {
        return std::to_string(static_cast<int32_t>(value)) + ".0f";
    }
    char digits[40];
    // to_chars ignores the locale, so the decimal separator is always a point.
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                   std::chars_format::general, 7).ptr;
    return std::string(digits, end) + "f";
}

// hasPhase has to agree with the instruction list: the preliminary pass opened here is ended by
// the phase instruction, and the closing EndPass ends the output pass.
std::string writeATITextShader(const PixelShaderProgram& program) {
    std::string text = "!!ATIfs1.0\n\n# Written by the vx3d engine's pixel-shader translator\n\n";
    writeConstants(program, text);
    text += program.hasPhase ? "StartPrelimPass;\n" : "StartOutputPass;\n";
    for (const PixelShaderInstruction& instruction : program.instructions) {
        writeInstruction(instruction, text);
    }
    text += "EndPass;\n";
    return text;
}

// Needs a current GL context. Returns null if the program carries an error, no name can be
// generated or the driver rejects the text; otherwise the caller receives an object made with new.
OpenGLATITextFragmentShaderImpl* generateATITextShader(const PixelShaderProgram& program) {
    if (program.hasError) {
        return nullptr;
    }
    const std::string text = writeATITextShader(program);
    logPrintf("Program:\n%s\n", text.c_str());
    GLuint name = 0;
    glGenProgramsARB(1, &name);
    if (name == 0) {
        return nullptr;
    }
    glEnable(GL_TEXT_FRAGMENT_SHADER_ATI);
    glBindProgramARB(GL_TEXT_FRAGMENT_SHADER_ATI, name);
    glProgramStringARB(GL_TEXT_FRAGMENT_SHADER_ATI, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()),
                       text.data());
    // Read before anything else is loaded, since the next program string would replace the error
    // position.
    const bool ok = compiled(text);
    glBindProgramARB(GL_TEXT_FRAGMENT_SHADER_ATI, 0);
    glDisable(GL_TEXT_FRAGMENT_SHADER_ATI);
    if (!ok) {
        // No object will hold the rejected name, so it is released here.
        glDeleteProgramsARB(1, &name);
        return nullptr;
    }
    return new OpenGLATITextFragmentShaderImpl(name);
}

} // namespace vx3d::opengltools
