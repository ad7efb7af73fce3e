/*
 * Builds the in-memory form of a texture-shader and register-combiner program while the parser
 * runs. Texture stages are appended whole, while a combiner stage is opened empty and then filled
 * piece by piece through combinerStages.back(). Two fields steer where values go: inAlphaPortion
 * picks the RGB or alpha half of the open stage, and currentFinalPart picks the final-combiner
 * assignment. Calls must therefore come in source order, with beginCombinerStage before the
 * stage's setters.
 */
#include "engine/shader/NVidiaShaderProgram.h"

#include <algorithm>

#include "engine/shader/NVidiaScanner.h"

namespace vx3d {

NVidiaShaderProgram::NVidiaShaderProgram(File* source) {
    // Kind 1 is a product, so finalProduct has that form even while defined is still false.
    finalProduct.kind = 1;
    scanner = std::make_unique<NVidiaScanner>(*this);
    open(source);
}

// Defined here because the header only forward-declares NVidiaScanner, and unique_ptr needs the
// full type to delete it.
NVidiaShaderProgram::~NVidiaShaderProgram() = default;

bool NVidiaShaderProgram::parse() {
    return finishParse(parseNVidiaProgram(*this));
}

// The position in the vector is the texture unit, so leaving out a stage would shift the later
// ones down a unit.
void NVidiaShaderProgram::addStage(int32_t type) {
    TextureShaderStage stage;
    stage.type = type;
    textureStages.push_back(stage);
}

void NVidiaShaderProgram::addCullStage(int32_t s, int32_t t, int32_t r, int32_t q) {
    TextureShaderStage stage;
    stage.type = 6;
    stage.cullModes[0] = s;
    stage.cullModes[1] = t;
    stage.cullModes[2] = r;
    stage.cullModes[3] = q;
    textureStages.push_back(stage);
}

namespace {

// Shared by both offset operations; offsetScale and offsetBias stay 0 unless the caller sets them
// afterwards.
TextureShaderStage offsetStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3) {
    TextureShaderStage stage;
    stage.type = type;
    stage.input = input;
    stage.offsetMatrix[0] = m0;
    stage.offsetMatrix[1] = m1;
    stage.offsetMatrix[2] = m2;
    stage.offsetMatrix[3] = m3;
    return stage;
}

} // namespace

void NVidiaShaderProgram::addOffsetStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3) {
    textureStages.push_back(offsetStage(type, input, m0, m1, m2, m3));
}

void NVidiaShaderProgram::addOffsetScaleStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3,
                                              float scale, float bias) {
    TextureShaderStage stage = offsetStage(type, input, m0, m1, m2, m3);
    stage.offsetScale = scale;
    stage.offsetBias = bias;
    textureStages.push_back(stage);
}

void NVidiaShaderProgram::addInputStage(int32_t type, int32_t input) {
    TextureShaderStage stage;
    stage.type = type;
    stage.input = input;
    textureStages.push_back(stage);
}

void NVidiaShaderProgram::beginCombinerStage() {
    combinerStages.emplace_back();
    // A new stage starts in its RGB portion; without the reset, a stage following an alpha portion
    // would write its RGB statements into alpha fields.
    inAlphaPortion = false;
}

void NVidiaShaderProgram::setCombinerProduct(bool cd, int32_t destination, bool isDot, const CombinerOperand& first,
                                             const CombinerOperand& second) {
    // A statement with no open stage is dropped, since back() on an empty vector is undefined.
    if (combinerStages.empty()) {
        return;
    }
    CombinerStage& stage = combinerStages.back();
    // The two flags select one of four operand slots: a CD product in the alpha portion gives slot
    // 3, so C and D go to leftRegister[3] and rightRegister[3], while AB in the RGB portion gives
    // slot 0.
    const int slot = inAlphaPortion ? (cd ? kAlphaCD : kAlphaAB) : (cd ? kRgbCD : kRgbAB);
    if (inAlphaPortion) {
        (cd ? stage.alphaCDOutput : stage.alphaABOutput) = destination;
        (cd ? stage.alphaCDDot : stage.alphaABDot) = isDot;
    } else {
        (cd ? stage.rgbCDOutput : stage.rgbABOutput) = destination;
        (cd ? stage.rgbCDDot : stage.rgbABDot) = isDot;
    }
    stage.leftMapping[slot] = first.mapping;
    stage.leftRegister[slot] = first.reg;
    stage.leftChannel[slot] = first.channel;
    stage.rightMapping[slot] = second.mapping;
    stage.rightRegister[slot] = second.reg;
    stage.rightChannel[slot] = second.channel;
}

void NVidiaShaderProgram::setCombinerAB(int32_t destination, bool isDot, const CombinerOperand& first,
                                        const CombinerOperand& second) {
    setCombinerProduct(false, destination, isDot, first, second);
}

void NVidiaShaderProgram::setCombinerCD(int32_t destination, bool isDot, const CombinerOperand& first,
                                        const CombinerOperand& second) {
    setCombinerProduct(true, destination, isDot, first, second);
}

void NVidiaShaderProgram::setCombinerSum(int32_t destination, bool isMux) {
    if (combinerStages.empty()) {
        return;
    }
    CombinerStage& stage = combinerStages.back();
    (inAlphaPortion ? stage.alphaSumOutput : stage.rgbSumOutput) = destination;
    (inAlphaPortion ? stage.alphaMux : stage.rgbMux) = isMux;
}

void NVidiaShaderProgram::setCombinerScaleBias(int32_t code) {
    if (combinerStages.empty()) {
        return;
    }
    CombinerStage& stage = combinerStages.back();
    (inAlphaPortion ? stage.alphaScaleBias : stage.rgbScaleBias) = code;
}

// The set flag tells a constant given as all zeros from one never given. A which other than 0 or 1
// changes nothing.
void NVidiaShaderProgram::setGlobalConstant(int32_t which, float r, float g, float b, float a) {
    const float values[4] = {r, g, b, a};
    if (which == 0) {
        std::copy(values, values + 4, constant0);
        constant0Set = true;
    } else if (which == 1) {
        std::copy(values, values + 4, constant1);
        constant1Set = true;
    }
}

void NVidiaShaderProgram::setLocalConstant(int32_t which, float r, float g, float b, float a) {
    if (combinerStages.empty()) {
        return;
    }
    CombinerStage& stage = combinerStages.back();
    const float values[4] = {r, g, b, a};
    if (which == 0) {
        std::copy(values, values + 4, stage.localConstant0);
        stage.localConstant0Set = true;
    } else if (which == 1) {
        std::copy(values, values + 4, stage.localConstant1);
        stage.localConstant1Set = true;
    }
}

// currentFinalPart must be chosen before this call; with 0 nothing is stored. A repeated
// assignment to the same part overwrites the earlier one.
void NVidiaShaderProgram::setFinalPart(int32_t kind, const CombinerOperand (&inputs)[4]) {
    FinalCombinerPart* part = currentFinalPart == 1   ? &finalProduct
                              : currentFinalPart == 2 ? &outRgb
                              : currentFinalPart == 3 ? &outAlpha
                                                      : nullptr;
    if (part == nullptr) {
        return;
    }
    part->kind = kind;
    for (int i = 0; i < 4; ++i) {
        part->mapping[i] = inputs[i].mapping;
        part->source[i] = inputs[i].reg;
        part->channel[i] = inputs[i].channel;
    }
    part->defined = true;
}

} // namespace vx3d
