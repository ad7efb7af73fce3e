/*
 * Checks a parsed NVIDIA shader program against the driver's capabilities and the rules of the
 * texture-shader and register-combiner extensions. Each check returns null when it finds nothing,
 * or a fixed reason text. firstFault runs them in order, texture stages, general combiners, then
 * the final combiner, and stops at the first reason, which checkNVidiaProgram logs with the path.
 * The loader calls it before it records any GL command, and its recording code relies on several
 * of the limits set here.
 */
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/shader/NVidiaShaderLoader.h"
#include "engine/shader/NVidiaShaderProgram.h"

namespace vx3d::opengltools {
namespace {

// Code 0 has no constant: it stands for the portion's own components, RGB in an rgb portion and
// alpha in an alpha portion.
constexpr int32_t kChannelRgb = 1;
constexpr int32_t kChannelAlpha = 2;
constexpr int32_t kChannelBlue = 3;

bool isOneOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Types that read a previous stage: offsets, dependents and dot products.
bool readsPreviousStage(int32_t type) {
    // The codes left out are 0 to 6, 21 (GL_TEXTURE_3D in the loader's table) and 16, which maps
    // to GL_NONE. The set matches the types for which the loader sends a previous texture input,
    // so a new type must be added in both places.
    return (type >= 7 && type <= 15) || (type >= 17 && type <= 20) || (type >= 22 && type <= 36);
}

// The final combiner takes only unsigned mappings. The loader's finalMapping tells 6 from the rest
// and turns any other code into unsigned identity, so a signed mapping let through here would
// silently change meaning.
bool isPlainOrUnsignedMapping(int32_t mapping) { return isOneOf(mapping, {0, 2, 6}); }

const char* checkTextureShader(const NVidiaShaderProgram& program) {
    const RendererCapabilities& caps = getRendererCapabilities();
    const int32_t version = program.textureShaderVersion;
    if (version > 3) {
        return "unknown texture shader version";
    }
    // Each version is tied to its own capability flag; support for a higher one is not taken to
    // include the lower.
    if ((version == 3 && !caps.hasNvTextureShader3) || (version == 2 && !caps.hasNvTextureShader2) ||
        (version == 1 && !caps.hasNvTextureShader)) {
        return "unsupported texture shader version";
    }
    // The loader records stages on texture units 0 to 3.
    if (program.textureStages.size() > 4) {
        return "too many tex instructions";
    }
    for (size_t i = 0; i < program.textureStages.size(); ++i) {
        const TextureShaderStage& stage = program.textureStages[i];
        if (readsPreviousStage(stage.type)) {
            if (i == 0) {
                return "program not allowed at first stage";
            }
            // Inputs 3 to 5 name stages 0 to 2 again, with expanded dot-product mapping. At stage
            // 2, input 4 means stage 1 and passes, while input 5 means stage 2 itself and is
            // refused.
            const int32_t previous = stage.input < 3 ? stage.input : stage.input - 3;
            if (previous >= static_cast<int32_t>(i)) {
                return "program's previous tex stage must be smaller than current stage";
            }
        }
        // Together with the first-stage rule, these three lists leave 17, 18 and 22 only the
        // fourth stage and 19 only the third. Types 14, 15, 20, 34 and 36 fit the third or fourth.
        if (i == 1 && isOneOf(stage.type, {14, 15, 17, 18, 19, 20, 22, 34, 36})) {
            return "program not allowed at second stage";
        }
        if (i == 2 && isOneOf(stage.type, {17, 18, 22})) {
            return "program not allowed at third stage";
        }
        if (i == 3 && stage.type == 19) {
            return "program not allowed at forth stage";
        }
    }
    return nullptr;
}

// Checks the rgb and alpha destinations of one result: AB, CD or their sum. Discard passes, as
// GL_DISCARD_NV is a legal output that drops the result.
const char* checkOutputs(int32_t rgb, int32_t alpha) {
    for (int32_t reg : {rgb, alpha}) {
        if (reg == kRegConst0 || reg == kRegConst1) {
            return "const not allowed as destination register";
        }
    }
    if (rgb == kRegFog || alpha == kRegFog) {
        return "fog not allowed as destination register";
    }
    if (rgb == kRegZero || alpha == kRegZero) {
        return "zero not allowed as destination register";
    }
    return nullptr;
}

// The four operands of one product (AB or CD) over both portions.
const char* checkOperands(const CombinerStage& stage, int rgbSlot, int alphaSlot) {
    for (int slot : {rgbSlot, alphaSlot}) {
        if (stage.leftRegister[slot] == kRegDiscard || stage.rightRegister[slot] == kRegDiscard) {
            return "discard not allowed as source register";
        }
    }
    // The two portions differ: rgb may read RGB or alpha components, alpha may read alpha or blue.
    if (stage.leftChannel[rgbSlot] == kChannelBlue || stage.rightChannel[rgbSlot] == kChannelBlue) {
        return ".b not allowed as rgb source channel";
    }
    if (stage.leftChannel[alphaSlot] == kChannelRgb || stage.rightChannel[alphaSlot] == kChannelRgb) {
        return ".rgb not allowed as alpha source channel";
    }
    // General combiners can read only the colour of the fog register. Channel 0 means alpha in an
    // alpha portion, so it counts there, but in an rgb portion it means fog's RGB and passes.
    const auto fogAlpha = [](int32_t reg, int32_t channel, bool alphaPortion) {
        return reg == kRegFog && (channel == kChannelAlpha || (alphaPortion && channel == 0));
    };
    if (fogAlpha(stage.leftRegister[rgbSlot], stage.leftChannel[rgbSlot], false) ||
        fogAlpha(stage.rightRegister[rgbSlot], stage.rightChannel[rgbSlot], false) ||
        fogAlpha(stage.leftRegister[alphaSlot], stage.leftChannel[alphaSlot], true) ||
        fogAlpha(stage.rightRegister[alphaSlot], stage.rightChannel[alphaSlot], true)) {
        return "fog alpha not allowed as source register in general combiner";
    }
    return nullptr;
}

bool hasLocalConstant(const CombinerStage& stage) { return stage.localConstant0Set || stage.localConstant1Set; }

const char* checkGeneralCombiners(const NVidiaShaderProgram& program) {
    const RendererCapabilities& caps = getRendererCapabilities();
    // One stage with a local constant is enough to make the loader call the per-stage entry point,
    // whatever the version.
    const bool perStage = std::any_of(program.combinerStages.begin(), program.combinerStages.end(), hasLocalConstant);
    // Recording the program would call these entry points; a driver without them has none.
    if (!caps.hasNvRegisterCombiners ||
        ((program.combinerVersion == 2 || perStage) && gl::dispatch.glCombinerStageParameterfvNV == nullptr)) {
        return "unsupported register combiners version";
    }
    const size_t stages = program.combinerStages.size();
    // The max keeps a negative capability from becoming a huge size_t that would let any count
    // through. With two combiners available, three stages are refused.
    if (stages > 8 || stages > static_cast<size_t>(std::max(caps.generalCombiners, 0))) {
        return "too many combiner stages";
    }
    for (const CombinerStage& stage : program.combinerStages) {
        // Once a reason is set the later checks are skipped, so the first one found is kept.
        const char* reason = checkOutputs(stage.rgbABOutput, stage.alphaABOutput);
        reason = reason != nullptr ? reason : checkOutputs(stage.rgbCDOutput, stage.alphaCDOutput);
        reason = reason != nullptr ? reason : checkOutputs(stage.rgbSumOutput, stage.alphaSumOutput);
        reason = reason != nullptr ? reason : checkOperands(stage, kRgbAB, kAlphaAB);
        reason = reason != nullptr ? reason : checkOperands(stage, kRgbCD, kAlphaCD);
        if (reason != nullptr) {
            return reason;
        }
        if (program.combinerVersion == 1 && hasLocalConstant(stage)) {
            return "local consts not supported in register combiners v1";
        }
    }
    return nullptr;
}

// Checks the product sent as variables E and F. Its inputs can be neither E times F itself nor the
// colour sum. Called only when a final product is defined.
const char* checkFinalProduct(const FinalCombinerPart& part) {
    if (part.kind != 1) {
        return "final_product must be product";
    }
    if (part.source[0] == kRegFinalProduct || part.source[1] == kRegFinalProduct) {
        return "final_product cannot be used as input of final_product";
    }
    if (part.source[0] == kRegColorSum || part.source[1] == kRegColorSum) {
        return "color_sum cannot be used as input of final_product";
    }
    if (part.channel[0] == kChannelBlue || part.channel[1] == kChannelBlue) {
        return "blue channel not allowed for final_product input";
    }
    for (int i = 0; i < 2; ++i) {
        if (!isPlainOrUnsignedMapping(part.mapping[i])) {
            return "invalid mapping for final_product input";
        }
        if (part.source[i] == kRegDiscard) {
            return "discard not allowed as input";
        }
    }
    return nullptr;
}

// Checks the inputs that the loader spreads over variables A to D. The part's kind decides how
// many of its source slots are in use.
const char* checkOutRgb(const FinalCombinerPart& part, const FinalCombinerPart& finalProduct) {
    if (!part.defined) {
        return "out.rgb not defined";
    }
    // Variable A cannot take the colour sum. The loader swaps a product's operands to avoid that,
    // which cannot help when both are the sum.
    if (part.kind == 1 && part.source[0] == kRegColorSum && part.source[1] == kRegColorSum) {
        return "color_sum * color_sum not allowed";
    }
    // The first operand of these kinds goes to A, and a lerp's operands cannot be exchanged.
    if ((part.kind == 3 || part.kind == 4) && part.source[0] == kRegColorSum) {
        return "lerp(color_sum, ...) not allowed";
    }
    // Inputs per kind: plain value, product, sum, lerp, and lerp plus a fourth term. Slots past
    // the count are not examined.
    static constexpr int kInputsOfKind[5] = {1, 2, 2, 3, 4};
    const int inputs = part.kind >= 0 && part.kind <= 4 ? kInputsOfKind[part.kind] : 0;
    for (int i = 0; i < inputs; ++i) {
        if (!isPlainOrUnsignedMapping(part.mapping[i])) {
            return "invalid mapping for out.rgb input";
        }
        if (part.channel[i] == kChannelBlue) {
            return "blue channel not allowed for out.rgb input";
        }
        // The colour sum and E times F exist only as RGB values.
        if ((part.source[i] == kRegColorSum || part.source[i] == kRegFinalProduct) && part.channel[i] == kChannelAlpha) {
            return "alpha channel not allowed for color_sum or final_product";
        }
        // The loader sends E and F only for a defined product; without one, the combiner would
        // read whatever those variables last held.
        if (part.source[i] == kRegFinalProduct && !finalProduct.defined) {
            return "final_product must be defined before using it";
        }
        if (part.source[i] == kRegDiscard) {
            return "discard not allowed as input";
        }
    }
    return nullptr;
}

// Variable G gives the output alpha from a single input, so sums, products and lerps are refused,
// and its channel has to be alpha, blue or the default 0.
const char* checkOutAlpha(const FinalCombinerPart& part) {
    if (!part.defined) {
        return "out.a not defined";
    }
    if (part.kind != 0) {
        return "out.a must have simple assignment";
    }
    if (part.channel[0] == kChannelRgb) {
        return "rgb channel not allowed for out.a input";
    }
    if (part.source[0] == kRegFinalProduct) {
        return "final_product not allowed for out.a";
    }
    if (part.source[0] == kRegColorSum) {
        return "color_sum not allowed for out.a";
    }
    if (!isPlainOrUnsignedMapping(part.mapping[0])) {
        return "invalid mapping for out.a input";
    }
    if (part.source[0] == kRegDiscard) {
        return "discard not allowed as input";
    }
    return nullptr;
}

// A version of 0 or less means that section is absent, and its checks are skipped. With combiners
// present, out.rgb and out.a are required while the final product is optional.
const char* firstFault(const NVidiaShaderProgram& program) {
    if (program.textureShaderVersion > 0) {
        if (const char* reason = checkTextureShader(program)) {
            return reason;
        }
    }
    if (program.combinerVersion <= 0) {
        return nullptr;
    }
    if (const char* reason = checkGeneralCombiners(program)) {
        return reason;
    }
    if (program.finalProduct.defined) {
        if (const char* reason = checkFinalProduct(program.finalProduct)) {
            return reason;
        }
    }
    if (const char* reason = checkOutRgb(program.outRgb, program.finalProduct)) {
        return reason;
    }
    return checkOutAlpha(program.outAlpha);
}

} // namespace

// Returns true when no rule is broken. Otherwise only the first fault is logged, so a program with
// several shows them one at a time.
bool checkNVidiaProgram(const NVidiaShaderProgram& program, const std::string& path) {
    const char* reason = firstFault(program);
    if (reason != nullptr) {
        logPrintf("Error in nVidia shader %s: %s\n", path.c_str(), reason);
        return false;
    }
    return true;
}

} // namespace vx3d::opengltools
