#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/shader/ShaderProgramSource.h"

namespace vx3d {

class PixelShaderScanner;

// Opcodes of pixel-shader instructions (texdepth, texkill and bem are never stored).
enum PixelShaderOpcode : int32_t {
    kPsPhase = 0,
    kPsDef = 1,
    kPsTexCrd = 2,
    kPsTexLd = 3,
    kPsTexDepth = 4,
    kPsTexKill = 5,
    kPsMov = 6,
    kPsMul = 7,
    kPsAdd = 8,
    kPsSub = 9,
    kPsDp3 = 10,
    kPsDp4 = 11,
    kPsMad = 12,
    kPsLrp = 13,
    kPsCnd = 14,
    kPsCmp = 15,
    kPsBem = 16,
};

// Register codes: 0 and 1 the literals, 2 v0, 3 v1, 4-9 r0-r5, 10-15 t0-t5, 16-23 c0-c7.
enum PixelShaderRegister : int32_t { kPsV0 = 2, kPsV1 = 3, kPsR0 = 4, kPsT0 = 10, kPsC0 = 16 };

// Source flags: negate, complement, times two, bias, replicate one channel.
enum PixelShaderSourceFlag : int32_t {
    kPsNegate = 1,
    kPsComplement = 2,
    kPsTimesTwo = 4,
    kPsBias = 8,
    kPsReplicateRed = 16,
    kPsReplicateGreen = 32,
    kPsReplicateBlue = 64,
    kPsReplicateAlpha = 128,
};

// One instruction. destinationModifier: bits 0-2 a shift (1 x2, 2 x4, 3 x8, 4 d2, 5 d4,
// 6 d8), 8 saturate. writeMask: red 1, green 2, blue 4, alpha 8, 0 for all four; for the
// texture instructions the coordinate selector (0 none, 1 .rgb, 2 .rga, 3 _db, 4 _da).
// Words an instruction does not use are 0.
struct PixelShaderInstruction {
    int32_t opcode = 0;
    int32_t destination = 0;
    int32_t source0 = 0;
    int32_t source1 = 0;
    int32_t source2 = 0;
    int32_t destinationModifier = 0;
    int32_t writeMask = 0;
    int32_t source0Modifier = 0;
    int32_t source1Modifier = 0;
    int32_t source2Modifier = 0;
    float constant[4] = {};
    int32_t line = 0;
};

// A program in the pixel-shader assembly language (ps.1.4; ps.1.1 is read but adds nothing).
// The parser's rule actions call the builder operations in source order. The object lives
// only while a shader is loaded.
class PixelShaderProgram : public ShaderProgramSource {
public:
    // Opens the source (not owned; may be null, which records "Cannot open file").
    explicit PixelShaderProgram(File* source);
    ~PixelShaderProgram() override;

    // Parses the whole source and closes it; true when the parser accepted and no error was
    // recorded.
    bool parse();

    // Virtual so that tests can log the calls in their order.
    virtual void addConstant(int32_t line, int32_t reg, float r, float g, float b, float a);
    virtual void addPassTexCoord(int32_t line, int32_t destination, int32_t source, int32_t selector);
    virtual void addSampleMap(int32_t line, int32_t destination, int32_t source, int32_t selector);
    virtual void rejectTexKill();
    virtual void rejectTexDepth();
    virtual void addPhase(int32_t line);
    virtual void addUnaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                            int32_t writeMask, int32_t source0, int32_t flags0);
    virtual void addBinaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                             int32_t writeMask, int32_t source0, int32_t flags0, int32_t source1, int32_t flags1);
    virtual void addTernaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                              int32_t writeMask, int32_t source0, int32_t flags0, int32_t source1, int32_t flags1,
                              int32_t source2, int32_t flags2);

    std::vector<PixelShaderInstruction> instructions;
    bool hasPhase = false;
    std::unique_ptr<PixelShaderScanner> scanner;
};

// Runs the pixel-shader language's parser over the program's source: 0 accepted, 1 after a
// syntax error, 2 when the parser's stack ran out.
int parsePixelShaderProgram(PixelShaderProgram& program);

} // namespace vx3d
