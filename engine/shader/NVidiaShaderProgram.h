#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/shader/ShaderParseValue.h"
#include "engine/shader/ShaderProgramSource.h"

namespace vx3d {

class NVidiaScanner;

// One texture-shader stage; stage i drives texture unit i. type is the operation code
// (0 nop ... 36 dot_product_affine_depth_replace). input: the previous stage (0 to 2) for
// offset and dependent operations; for dot products 0 to 2 take that stage's result as it is,
// 3 to 5 the result of stage input - 3 expanded from [0, 1] to [-1, 1].
struct TextureShaderStage {
    int32_t type = 0;
    int32_t input = 0;
    int32_t cullModes[4] = {};  // 0 GEQUAL_TO_ZERO, 1 LESS_THAN_ZERO, for s, t, r, q
    float offsetMatrix[4] = {};
    float offsetScale = 0.0f;
    float offsetBias = 0.0f;
};

// Operand slots of a general combiner stage: variables A (left) and B (right) of the AB
// product, C and D of the CD product, for the RGB and the alpha portion.
enum CombinerSlot { kRgbAB = 0, kRgbCD = 1, kAlphaAB = 2, kAlphaCD = 3 };

// Register codes of the combiner statements (col0 0 ... final_product 14).
enum CombinerRegister : int32_t {
    kRegCol0 = 0,
    kRegCol1 = 1,
    kRegTex0 = 2,
    kRegSpare0 = 6,
    kRegSpare1 = 7,
    kRegConst0 = 8,
    kRegConst1 = 9,
    kRegFog = 10,
    kRegZero = 11,
    kRegDiscard = 12,
    kRegColorSum = 13,
    kRegFinalProduct = 14,
};

// One general combiner stage. Registers default to discard for outputs and to zero for
// operands.
struct CombinerStage {
    int32_t rgbABOutput = kRegDiscard;
    int32_t rgbCDOutput = kRegDiscard;
    int32_t rgbSumOutput = kRegDiscard;
    int32_t alphaABOutput = kRegDiscard;
    int32_t alphaCDOutput = kRegDiscard;
    int32_t alphaSumOutput = kRegDiscard;
    int32_t leftMapping[4] = {};
    int32_t leftRegister[4] = {kRegZero, kRegZero, kRegZero, kRegZero};
    int32_t leftChannel[4] = {};
    int32_t rightMapping[4] = {};
    int32_t rightRegister[4] = {kRegZero, kRegZero, kRegZero, kRegZero};
    int32_t rightChannel[4] = {};
    int32_t rgbScaleBias = 0;
    int32_t alphaScaleBias = 0;
    float localConstant0[4] = {};
    float localConstant1[4] = {};
    bool localConstant0Set = false;
    bool localConstant1Set = false;
    bool rgbABDot = false;
    bool rgbCDDot = false;
    bool alphaABDot = false;
    bool alphaCDDot = false;
    bool rgbMux = false;
    bool alphaMux = false;
};

// One assignment of the final combiner. kind: 0 single input, 1 product, 2 sum, 3 lerp, 4 lerp
// plus a fourth input. Unused inputs hold mapping 2 (unsigned), register zero, channel 0.
struct FinalCombinerPart {
    int32_t kind = 0;
    int32_t mapping[4] = {};
    int32_t source[4] = {};
    int32_t channel[4] = {};
    bool defined = false;
};

// A texture-shader and/or register-combiner program read from the NVIDIA shader language.
// The parser's rule actions call the builder operations below in source order; each changes
// only what it names. The object lives only while a shader is loaded.
class NVidiaShaderProgram : public ShaderProgramSource {
public:
    // Opens the source (not owned; may be null, which records "Cannot open file").
    explicit NVidiaShaderProgram(File* source);
    ~NVidiaShaderProgram() override;

    // Parses the whole source and closes it; true when the parser accepted and no error was
    // recorded.
    bool parse();

    // Virtual so that tests can log the calls in their order.
    virtual void addStage(int32_t type);
    virtual void addCullStage(int32_t s, int32_t t, int32_t r, int32_t q);
    virtual void addOffsetStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3);
    virtual void addOffsetScaleStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3, float scale,
                             float bias);
    virtual void addInputStage(int32_t type, int32_t input);
    virtual void beginCombinerStage();
    virtual void setCombinerAB(int32_t destination, bool isDot, const CombinerOperand& first, const CombinerOperand& second);
    virtual void setCombinerCD(int32_t destination, bool isDot, const CombinerOperand& first, const CombinerOperand& second);
    virtual void setCombinerSum(int32_t destination, bool isMux);
    virtual void setCombinerScaleBias(int32_t code);
    virtual void setGlobalConstant(int32_t which, float r, float g, float b, float a);
    virtual void setLocalConstant(int32_t which, float r, float g, float b, float a);
    virtual void setFinalPart(int32_t kind, const CombinerOperand (&inputs)[4]);

    std::vector<TextureShaderStage> textureStages;
    int32_t textureShaderVersion = 0;  // 0 none, 1 to 3 by header
    int32_t combinerVersion = 0;       // 0 none, 1 or 2 by header
    float constant0[4] = {};
    float constant1[4] = {};
    bool constant0Set = false;
    bool constant1Set = false;
    std::vector<CombinerStage> combinerStages;
    FinalCombinerPart finalProduct;
    FinalCombinerPart outRgb;
    FinalCombinerPart outAlpha;
    bool clampColorSum = false;
    std::unique_ptr<NVidiaScanner> scanner;
    int32_t currentFinalPart = 0;  // 0 none, 1 finalProduct, 2 outRgb, 3 outAlpha
    bool inAlphaPortion = false;

private:
    void setCombinerProduct(bool cd, int32_t destination, bool isDot, const CombinerOperand& first,
                            const CombinerOperand& second);
};

// Runs the NVIDIA language's parser over the program's source: 0 accepted, 1 after a syntax
// error, 2 when the parser's stack ran out.
int parseNVidiaProgram(NVidiaShaderProgram& program);

} // namespace vx3d
