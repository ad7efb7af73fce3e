/*
 * Loads an NVIDIA shader file and turns it into a pair of GL display lists, one that switches the
 * shader on and one that switches it off. The file is parsed and checked first; only then are the
 * texture stages and register combiners translated from the parser's small integer codes into GL
 * enums and recorded. What the first list enabled, the stage operations and the use of per-stage
 * constants, is carried over so that the second undoes just that. Both lists are run once before
 * the shader object is returned.
 */
#include "engine/shader/NVidiaShaderLoader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/shader/NVidiaShaderProgram.h"
#include "engine/shader/OpenGLNVidiaShader.h"

namespace vx3d::opengltools {
namespace {

// The shader operation of each texture-shader type code.
GLenum shaderOperation(int32_t type) {
    // The index is the stage's type code, so entries cannot be reordered: 2 is GL_TEXTURE_2D and
    // 21 is GL_TEXTURE_3D. Code 16 and codes outside the table give GL_NONE, which switches the
    // stage off.
    static constexpr GLenum kOperations[37] = {
        GL_NONE,
        GL_TEXTURE_1D,
        GL_TEXTURE_2D,
        GL_TEXTURE_RECTANGLE_NV,
        GL_TEXTURE_CUBE_MAP_ARB,
        GL_PASS_THROUGH_NV,
        GL_CULL_FRAGMENT_NV,
        GL_OFFSET_TEXTURE_2D_NV,
        GL_OFFSET_TEXTURE_2D_SCALE_NV,
        GL_OFFSET_TEXTURE_RECTANGLE_NV,
        GL_OFFSET_TEXTURE_RECTANGLE_SCALE_NV,
        GL_DEPENDENT_AR_TEXTURE_2D_NV,
        GL_DEPENDENT_GB_TEXTURE_2D_NV,
        GL_DOT_PRODUCT_NV,
        GL_DOT_PRODUCT_TEXTURE_2D_NV,
        GL_DOT_PRODUCT_TEXTURE_RECTANGLE_NV,
        GL_NONE,
        GL_DOT_PRODUCT_REFLECT_CUBE_MAP_NV,
        GL_DOT_PRODUCT_CONST_EYE_REFLECT_CUBE_MAP_NV,
        GL_DOT_PRODUCT_DIFFUSE_CUBE_MAP_NV,
        GL_DOT_PRODUCT_DEPTH_REPLACE_NV,
        GL_TEXTURE_3D,
        GL_DOT_PRODUCT_TEXTURE_3D_NV,
        GL_OFFSET_PROJECTIVE_TEXTURE_2D_NV,
        GL_OFFSET_PROJECTIVE_TEXTURE_2D_SCALE_NV,
        GL_OFFSET_PROJECTIVE_TEXTURE_RECTANGLE_NV,
        GL_OFFSET_PROJECTIVE_TEXTURE_RECTANGLE_SCALE_NV,
        GL_OFFSET_HILO_TEXTURE_2D_NV,
        GL_OFFSET_HILO_TEXTURE_RECTANGLE_NV,
        GL_OFFSET_HILO_PROJECTIVE_TEXTURE_2D_NV,
        GL_OFFSET_HILO_PROJECTIVE_TEXTURE_RECTANGLE_NV,
        GL_DEPENDENT_HILO_TEXTURE_2D_NV,
        GL_DEPENDENT_RGB_TEXTURE_3D_NV,
        GL_DEPENDENT_RGB_TEXTURE_CUBE_MAP_NV,
        GL_DOT_PRODUCT_TEXTURE_1D_NV,
        GL_DOT_PRODUCT_PASS_THROUGH_NV,
        GL_DOT_PRODUCT_AFFINE_DEPTH_REPLACE_NV,
    };
    return type >= 0 && type < 37 ? kOperations[type] : GL_NONE;
}

// Which extra texture environment settings a stage type needs besides its operation.
enum class ParameterGroup { None, Cull, Offset, OffsetScale, Input, DotInput };

// Types 0 to 5, 16 and 21 need nothing extra and fall to None. The scale types are kept apart from
// the other offsets because they also send a scale and a bias.
ParameterGroup parameterGroup(int32_t type) {
    switch (type) {
    case 6: return ParameterGroup::Cull;
    case 7: case 9: case 23: case 25: case 27: case 28: case 29: case 30: return ParameterGroup::Offset;
    case 8: case 10: case 24: case 26: return ParameterGroup::OffsetScale;
    case 11: case 12: case 31: case 32: case 33: return ParameterGroup::Input;
    case 13: case 14: case 15: case 17: case 18: case 19: case 20: case 22: case 34: case 35: case 36:
        return ParameterGroup::DotInput;
    default: return ParameterGroup::None;
    }
}

const char* glErrorText(GLenum error) {
    const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
    return text != nullptr ? text : "unknown error";
}

// The format takes two %s, the path and then the error text. glGetError clears the flag it
// returns, so an error reported here is not reported again by the next call.
void logGLError(const char* format, const std::string& path) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        logPrintf(format, path.c_str(), glErrorText(error));
    }
}

// glTexEnv acts on the active texture unit, so the caller has to select the stage's unit first.
void setStageParameters(const TextureShaderStage& stage) {
    switch (parameterGroup(stage.type)) {
    case ParameterGroup::Cull: {
        // One comparison for each of the s, t, r and q coordinates: code 1 keeps fragments whose
        // coordinate is below zero, any other code those at zero or above.
        GLint modes[4];
        for (int i = 0; i < 4; ++i) {
            modes[i] = stage.cullModes[i] == 1 ? GL_LESS : GL_GEQUAL;
        }
        glTexEnviv(GL_TEXTURE_SHADER_NV, GL_CULL_MODES_NV, modes);
        break;
    }
    case ParameterGroup::Offset:
    case ParameterGroup::OffsetScale:
        glTexEnvi(GL_TEXTURE_SHADER_NV, GL_PREVIOUS_TEXTURE_INPUT_NV, GL_TEXTURE0_ARB + stage.input);
        // GL reads four floats here, a 2x2 matrix.
        glTexEnvfv(GL_TEXTURE_SHADER_NV, GL_OFFSET_TEXTURE_MATRIX_NV, stage.offsetMatrix);
        if (parameterGroup(stage.type) == ParameterGroup::OffsetScale) {
            glTexEnvf(GL_TEXTURE_SHADER_NV, GL_OFFSET_TEXTURE_SCALE_NV, stage.offsetScale);
            glTexEnvf(GL_TEXTURE_SHADER_NV, GL_OFFSET_TEXTURE_BIAS_NV, stage.offsetBias);
        }
        break;
    case ParameterGroup::Input:
        glTexEnvi(GL_TEXTURE_SHADER_NV, GL_PREVIOUS_TEXTURE_INPUT_NV, GL_TEXTURE0_ARB + stage.input);
        break;
    case ParameterGroup::DotInput:
        // The input code holds both the stage and the mapping: 1 reads stage 1 unchanged, while 4
        // also reads stage 1 (4 - 3) but expands its values from 0..1 to -1..1 before the dot
        // product.
        if (stage.input < 3) {
            glTexEnvi(GL_TEXTURE_SHADER_NV, GL_PREVIOUS_TEXTURE_INPUT_NV, GL_TEXTURE0_ARB + stage.input);
            glTexEnvi(GL_TEXTURE_SHADER_NV, GL_RGBA_UNSIGNED_DOT_PRODUCT_MAPPING_NV, GL_UNSIGNED_IDENTITY_NV);
        } else {
            glTexEnvi(GL_TEXTURE_SHADER_NV, GL_PREVIOUS_TEXTURE_INPUT_NV, GL_TEXTURE0_ARB + stage.input - 3);
            glTexEnvi(GL_TEXTURE_SHADER_NV, GL_RGBA_UNSIGNED_DOT_PRODUCT_MAPPING_NV, GL_EXPAND_NORMAL_NV);
        }
        break;
    case ParameterGroup::None: break;
    }
}

// Records the texture-shader on-state; answers each stage's shader operation.
std::vector<GLenum> recordTextureShader(const NVidiaShaderProgram& program, const std::string& path) {
    std::vector<GLenum> operations;
    const int stages = static_cast<int>(program.textureStages.size());
    for (int i = 0; i < stages; ++i) {
        const TextureShaderStage& stage = program.textureStages[i];
        // Selected before the parameters are set, because both they and the operation belong to
        // the active unit.
        glActiveTextureARB(GL_TEXTURE0_ARB + i);
        setStageParameters(stage);
        const GLenum operation = shaderOperation(stage.type);
        glTexEnvi(GL_TEXTURE_SHADER_NV, GL_SHADER_OPERATION_NV, operation);
        // Kept so that the disable list can reset just the units given an operation.
        operations.push_back(operation);
        logGLError("Texture Shader Error in %s: %s\n", path);
    }
    // Enabling texture shaders affects all four units, so unused ones are set to GL_NONE or they
    // would keep an earlier shader's operation. With two stages this covers units 2 and 3; with
    // four it does nothing.
    for (int unit = stages; unit <= 3; ++unit) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glTexEnvi(GL_TEXTURE_SHADER_NV, GL_SHADER_OPERATION_NV, GL_NONE);
    }
    // At this point unit 3 is the active one, whatever the number of stages.
    glEnable(GL_TEXTURE_SHADER_NV);
    return operations;
}

// The table follows the numbering of the kReg codes: 9 gives GL_CONSTANT_COLOR1_NV. Codes outside
// it read as GL_ZERO.
GLenum combinerRegister(int32_t code) {
    static constexpr GLenum kRegisters[15] = {
        GL_PRIMARY_COLOR_NV, GL_SECONDARY_COLOR_NV, GL_TEXTURE0_ARB, GL_TEXTURE1_ARB, GL_TEXTURE2_ARB,
        GL_TEXTURE3_ARB,     GL_SPARE0_NV,          GL_SPARE1_NV,    GL_CONSTANT_COLOR0_NV, GL_CONSTANT_COLOR1_NV,
        GL_FOG,              GL_ZERO,               GL_DISCARD_NV,   GL_SPARE0_PLUS_SECONDARY_COLOR_NV,
        GL_E_TIMES_F_NV,
    };
    return code >= 0 && code < 15 ? kRegisters[code] : GL_ZERO;
}

// General combiners work on signed values, so code 0 and unlisted codes leave the input as it is,
// with signed identity.
GLenum generalMapping(int32_t code) {
    switch (code) {
    case 2: return GL_UNSIGNED_IDENTITY_NV;
    case 3: return GL_EXPAND_NORMAL_NV;
    case 4: return GL_HALF_BIAS_NORMAL_NV;
    case 5: return GL_SIGNED_NEGATE_NV;
    case 6: return GL_UNSIGNED_INVERT_NV;
    case 7: return GL_EXPAND_NEGATE_NV;
    case 8: return GL_HALF_BIAS_NEGATE_NV;
    default: return GL_SIGNED_IDENTITY_NV;
    }
}

// Only the unsigned mappings exist in the final combiner. checkNVidiaProgram admits just codes 0,
// 2 and 6, so nothing else is flattened to identity here.
GLenum finalMapping(int32_t code) { return code == 6 ? GL_UNSIGNED_INVERT_NV : GL_UNSIGNED_IDENTITY_NV; }

// Component usage in an RGB portion (and the final combiner's A to F)...
GLenum rgbUsage(int32_t channel) { return channel == 2 ? GL_ALPHA : channel == 3 ? GL_BLUE : GL_RGB; }
// ...and in an alpha portion (and the final combiner's G).
GLenum alphaUsage(int32_t channel) { return channel == 1 ? GL_RGB : channel == 3 ? GL_BLUE : GL_ALPHA; }

// One code holds both scale and bias, split between this function and biasOf. The bias is added
// before scaling, so code 5 turns 0.75 into (0.75 - 0.5) * 2 = 0.5. Code 4 is the bias alone.
GLenum scaleOf(int32_t code) {
    switch (code) {
    case 1: return GL_SCALE_BY_ONE_HALF_NV;
    case 2: return GL_SCALE_BY_TWO_NV;
    case 3: return GL_SCALE_BY_FOUR_NV;
    case 5: return GL_SCALE_BY_TWO_NV;
    default: return GL_NONE;
    }
}

GLenum biasOf(int32_t code) { return code == 4 || code == 5 ? GL_BIAS_BY_NEGATIVE_ONE_HALF_NV : GL_NONE; }

// Sends the four inputs of one portion. The left and right operands of the AB slot become A and B,
// those of the CD slot C and D.
void recordPortion(GLenum stageName, GLenum portion, const CombinerStage& stage, int abSlot, int cdSlot) {
    // The same channel code can mean different components in the two portions: 0 is RGB in one and
    // alpha in the other.
    GLenum (*usage)(int32_t) = portion == GL_RGB ? rgbUsage : alphaUsage;
    const struct {
        GLenum variable;
        int slot;
        bool left;
    } inputs[4] = {{GL_VARIABLE_A_NV, abSlot, true},
                   {GL_VARIABLE_B_NV, abSlot, false},
                   {GL_VARIABLE_C_NV, cdSlot, true},
                   {GL_VARIABLE_D_NV, cdSlot, false}};
    for (const auto& in : inputs) {
        const int32_t reg = in.left ? stage.leftRegister[in.slot] : stage.rightRegister[in.slot];
        const int32_t mapping = in.left ? stage.leftMapping[in.slot] : stage.rightMapping[in.slot];
        const int32_t channel = in.left ? stage.leftChannel[in.slot] : stage.rightChannel[in.slot];
        glCombinerInputNV(stageName, portion, in.variable, combinerRegister(reg), generalMapping(mapping),
                          usage(channel));
    }
}

// Each portion has three destinations, AB, CD and their sum, that share one scale and bias. With
// the mux flag set, the third result selects between AB and CD instead of adding them.
void recordOutputs(GLenum stageName, const CombinerStage& stage) {
    glCombinerOutputNV(stageName, GL_RGB, combinerRegister(stage.rgbABOutput), combinerRegister(stage.rgbCDOutput),
                       combinerRegister(stage.rgbSumOutput), scaleOf(stage.rgbScaleBias), biasOf(stage.rgbScaleBias),
                       stage.rgbABDot, stage.rgbCDDot, stage.rgbMux);
    glCombinerOutputNV(stageName, GL_ALPHA, combinerRegister(stage.alphaABOutput),
                       combinerRegister(stage.alphaCDOutput), combinerRegister(stage.alphaSumOutput),
                       scaleOf(stage.alphaScaleBias), biasOf(stage.alphaScaleBias), stage.alphaABDot,
                       stage.alphaCDDot, stage.alphaMux);
}

// One input of the final combiner: register, mapping, usage.
struct FinalInput {
    GLenum reg;
    GLenum mapping;
    GLenum usage;
};

// Set alpha only for variable G, where channel 0 means alpha; for A to F it means RGB.
FinalInput finalInput(const FinalCombinerPart& part, int i, bool alpha = false) {
    return {combinerRegister(part.source[i]), finalMapping(part.mapping[i]),
            alpha ? alphaUsage(part.channel[i]) : rgbUsage(part.channel[i])};
}

void sendFinalInput(GLenum variable, const FinalInput& input) {
    glFinalCombinerInputNV(variable, input.reg, input.mapping, input.usage);
}

// The hardware computes A*B + (1-A)*C + D for the colour and takes alpha from G. Each kind of
// out.rgb is fitted to that formula by filling the unused variables with one or zero.
void recordFinalCombiner(const NVidiaShaderProgram& program) {
    // E and F come from the optional final product; checkOutRgb refuses a program that reads it
    // without defining it.
    if (program.finalProduct.defined) {
        sendFinalInput(GL_VARIABLE_E_NV, finalInput(program.finalProduct, 0));
        sendFinalInput(GL_VARIABLE_F_NV, finalInput(program.finalProduct, 1));
    }
    // There is no register holding one, so it is made by inverting zero.
    const FinalInput one{GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB};
    const FinalInput zero{GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    const FinalCombinerPart& out = program.outRgb;
    // This start value already is the plain assignment, kind 0: 1*x + 0*0 + 0 = x.
    FinalInput abcd[4] = {one, finalInput(out, 0), zero, zero};
    switch (out.kind) {
    case 1:
        abcd[0] = finalInput(out, 0);
        abcd[1] = finalInput(out, 1);
        // Variable A cannot take the colour sum: the product is sent the other way round.
        if (out.source[0] == kRegColorSum) {
            std::swap(abcd[0], abcd[1]);
        }
        break;
    // With A at one and C at zero, the second operand in D gives x + y.
    case 2: abcd[3] = finalInput(out, 1); break;
    case 3:
    case 4:
        // For these two kinds the number equals the input count: 3 fills A to C for a lerp, 4 also
        // fills D as an added term.
        for (int i = 0; i < out.kind; ++i) {
            abcd[i] = finalInput(out, i);
        }
        break;
    default: break;
    }
    const GLenum variables[4] = {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV, GL_VARIABLE_D_NV};
    for (int i = 0; i < 4; ++i) {
        sendFinalInput(variables[i], abcd[i]);
    }
    sendFinalInput(GL_VARIABLE_G_NV, finalInput(program.outAlpha, 0, true));
}

// Records the register-combiner on-state; answers whether per-stage constants were enabled.
bool recordRegisterCombiners(const NVidiaShaderProgram& program, const std::string& path) {
    if (program.constant0Set) {
        glCombinerParameterfvNV(GL_CONSTANT_COLOR0_NV, program.constant0);
    }
    if (program.constant1Set) {
        glCombinerParameterfvNV(GL_CONSTANT_COLOR1_NV, program.constant1);
    }
    const bool perStage = std::any_of(program.combinerStages.begin(), program.combinerStages.end(),
                                      [](const CombinerStage& s) { return s.localConstant0Set || s.localConstant1Set; });
    if (perStage) {
        // With this enabled, every stage reads its own pair of constants and no longer the
        // program-wide ones.
        glEnable(GL_PER_STAGE_CONSTANTS_NV);
    }
    for (size_t i = 0; i < program.combinerStages.size(); ++i) {
        const CombinerStage& stage = program.combinerStages[i];
        const GLenum stageName = GL_COMBINER0_NV + static_cast<GLenum>(i);
        if (stage.localConstant0Set) {
            glCombinerStageParameterfvNV(stageName, GL_CONSTANT_COLOR0_NV, stage.localConstant0);
        } else if (perStage) {
            // A stage without its own value gets a copy of the program-wide constant. If only
            // stage 0 sets a local constant 0, stage 1 would otherwise read whatever its slot last
            // held.
            glCombinerStageParameterfvNV(stageName, GL_CONSTANT_COLOR0_NV, program.constant0);
        }
        if (stage.localConstant1Set) {
            glCombinerStageParameterfvNV(stageName, GL_CONSTANT_COLOR1_NV, stage.localConstant1);
        } else if (perStage) {
            glCombinerStageParameterfvNV(stageName, GL_CONSTANT_COLOR1_NV, program.constant1);
        }
        recordPortion(stageName, GL_RGB, stage, kRgbAB, kRgbCD);
        recordPortion(stageName, GL_ALPHA, stage, kAlphaAB, kAlphaCD);
        recordOutputs(stageName, stage);
    }
    // Stages beyond this count are not run, so settings left in them by another shader do no harm.
    glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, static_cast<GLint>(program.combinerStages.size()));
    recordFinalCombiner(program);
    glCombinerParameteriNV(GL_COLOR_SUM_CLAMP_NV, program.clampColorSum ? GL_TRUE : GL_FALSE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    logGLError("Register Combiners Error in %s: %s\n", path);
    // The caller needs this to record the matching glDisable.
    return perStage;
}

} // namespace

// Needs a current GL context. Returns null when the file cannot be opened, parsing fails or a rule
// is broken; otherwise the caller receives an object made with new. All these exits come before
// the display lists are created, so none has a list to release.
OpenGLNVidiaShader* loadNVidiaShader(const std::string& path) {
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        logPrintf("Cannot find shader file: %s\n", path.c_str());
        return nullptr;
    }
    // The program reads from the raw file pointer, so the file has to stay open through parse();
    // it is held until the function returns.
    NVidiaShaderProgram program(file.get());
    if (!program.parse()) {
        // parse() can also fail without an error text, and then nothing is logged here.
        if (program.hasError) {
            logPrintf("Error in nvidia shader %s: %s\n", path.c_str(), program.errorText.c_str());
        }
        return nullptr;
    }
    if (!checkNVidiaProgram(program, path)) {
        return nullptr;
    }

    const GLuint enableList = glGenLists(1);
    // GL_COMPILE records without executing. Arrays passed by pointer, such as constants and
    // matrices, are copied while compiling, so the parsed program need not outlive this call.
    glNewList(enableList, GL_COMPILE);
    std::vector<GLenum> operations;
    bool perStage = false;
    if (program.textureShaderVersion > 0) {
        operations = recordTextureShader(program, path);
    }
    if (program.combinerVersion > 0) {
        perStage = recordRegisterCombiners(program, path);
    }
    glEndList();

    const GLuint disableList = glGenLists(1);
    glNewList(disableList, GL_COMPILE);
    if (program.combinerVersion > 0) {
        // The disable list mirrors what was enabled and leaves per-stage constants alone if this
        // shader never used them.
        if (perStage) {
            glDisable(GL_PER_STAGE_CONSTANTS_NV);
        }
        glDisable(GL_REGISTER_COMBINERS_NV);
    }
    if (program.textureShaderVersion > 0) {
        glDisable(GL_TEXTURE_SHADER_NV);
        // Counts down without wrapping below zero and does nothing for an empty vector. Ending at
        // the lowest stage leaves unit 0 active again when stage 0 has an operation, whereas the
        // enable list leaves unit 3 active.
        for (size_t i = operations.size(); i-- > 0;) {
            if (operations[i] != GL_NONE) {
                glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(i));
                glTexEnvi(GL_TEXTURE_SHADER_NV, GL_SHADER_OPERATION_NV, GL_NONE);
            }
        }
    }
    glEndList();

    // A trial run, so the driver reports what it cannot take.
    glCallList(enableList);
    // Recorded commands raise their errors when the list runs, not when it is compiled. An error
    // here is logged but does not stop the shader from being returned.
    logGLError("Shader Error in %s: %s\n", path);
    glCallList(disableList);
    logGLError("Shader Error in %s: %s\n", path);
    return new OpenGLNVidiaShader(enableList, disableList);
}

} // namespace vx3d::opengltools
