/*
 * Collects a pixel-shader program as a flat list of instructions in source order while the parser
 * runs. Definitions, texture loads, arithmetic and the phase marker share one record type, and
 * each operation fills only the words it needs. Unsupported statements add nothing and record an
 * error instead, which makes parse give false.
 */
#include "engine/shader/PixelShaderProgram.h"

#include "engine/shader/PixelShaderScanner.h"

namespace vx3d {

PixelShaderProgram::PixelShaderProgram(File* source) {
    scanner = std::make_unique<PixelShaderScanner>(*this);
    open(source);
}

// Needs the full PixelShaderScanner type, which the header only forward-declares.
PixelShaderProgram::~PixelShaderProgram() = default;

bool PixelShaderProgram::parse() {
    return finishParse(parsePixelShaderProgram(*this));
}

// Constants are stored inline as def instructions, with the register code in destination: c2 is
// 18.
void PixelShaderProgram::addConstant(int32_t line, int32_t reg, float r, float g, float b, float a) {
    PixelShaderInstruction instruction;
    instruction.opcode = kPsDef;
    instruction.destination = reg;
    instruction.constant[0] = r;
    instruction.constant[1] = g;
    instruction.constant[2] = b;
    instruction.constant[3] = a;
    instruction.line = line;
    instructions.push_back(instruction);
}

namespace {

PixelShaderInstruction textureInstruction(int32_t opcode, int32_t line, int32_t destination, int32_t source,
                                          int32_t selector) {
    PixelShaderInstruction instruction;
    instruction.opcode = opcode;
    instruction.destination = destination;
    instruction.source0 = source;
    // The selector reuses the mask word, so 2 means .rga here but green in an arithmetic
    // instruction.
    instruction.writeMask = selector;
    instruction.line = line;
    return instruction;
}

} // namespace

void PixelShaderProgram::addPassTexCoord(int32_t line, int32_t destination, int32_t source, int32_t selector) {
    instructions.push_back(textureInstruction(kPsTexCrd, line, destination, source, selector));
}

void PixelShaderProgram::addSampleMap(int32_t line, int32_t destination, int32_t source, int32_t selector) {
    instructions.push_back(textureInstruction(kPsTexLd, line, destination, source, selector));
}

void PixelShaderProgram::rejectTexKill() { setError("texkill operation not supported"); }

void PixelShaderProgram::rejectTexDepth() { setError("texdepth operation not supported"); }

void PixelShaderProgram::addPhase(int32_t line) {
    // At most one marker is stored, so the program has one or two passes; a second marker records
    // an error and leaves the list as it was.
    if (hasPhase) {
        setError("too many phase instructions");
        return;
    }
    hasPhase = true;
    PixelShaderInstruction instruction;
    instruction.opcode = kPsPhase;
    instruction.line = line;
    instructions.push_back(instruction);
}

void PixelShaderProgram::addUnaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                                    int32_t writeMask, int32_t source0, int32_t flags0) {
    PixelShaderInstruction instruction;
    instruction.opcode = opcode;
    instruction.destination = destination;
    instruction.destinationModifier = destinationModifier;
    instruction.writeMask = writeMask;
    instruction.source0 = source0;
    instruction.source0Modifier = flags0;
    instruction.line = line;
    instructions.push_back(instruction);
}

void PixelShaderProgram::addBinaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                                     int32_t writeMask, int32_t source0, int32_t flags0, int32_t source1,
                                     int32_t flags1) {
    // Tested before anything is appended, so a rejected bem leaves no half-filled instruction
    // behind.
    if (opcode == kPsBem) {
        setError("bem instruction not supported");
        return;
    }
    // The qualified call skips virtual dispatch, so an overriding test class does not log a unary
    // call as well. It appends the instruction that back() then names.
    PixelShaderProgram::addUnaryOp(line, opcode, destinationModifier, destination, writeMask, source0, flags0);
    instructions.back().source1 = source1;
    instructions.back().source1Modifier = flags1;
}

void PixelShaderProgram::addTernaryOp(int32_t line, int32_t opcode, int32_t destinationModifier, int32_t destination,
                                      int32_t writeMask, int32_t source0, int32_t flags0, int32_t source1,
                                      int32_t flags1, int32_t source2, int32_t flags2) {
    // A mad thus passes through three layers: addUnaryOp appends it with source0, addBinaryOp adds
    // source1, and the third source is filled in here.
    PixelShaderProgram::addBinaryOp(line, opcode, destinationModifier, destination, writeMask, source0, flags0, source1,
                                    flags1);
    instructions.back().source2 = source2;
    instructions.back().source2Modifier = flags2;
}

} // namespace vx3d
