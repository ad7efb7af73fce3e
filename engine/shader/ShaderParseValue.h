#pragma once
#include <cstdint>

namespace vx3d {

// One input of a register combiner: how it is mapped, which register, which channels.
struct CombinerOperand {
    int32_t mapping = 0;
    int32_t reg = 11;  // zero
    int32_t channel = 0;
};

// The value of a token or of a grammar symbol in the two shader parsers. Tokens fill code
// (a keyword's or register's code, a channel mask) or number; the rules combine them. Plain
// data: the generated parsers copy their stacks with memcpy.
struct ShaderParseValue {
    int32_t code = 0;
    int32_t flags = 0;
    int32_t kind = 0;
    float number = 0.0f;
    float numbers[4] = {};
    CombinerOperand operands[4] = {};
};

// Where a token stands. Only firstLine is kept up to date: the line the scanner was on when
// it returned the token. The member names are the ones the parser generator expects.
struct ShaderLocation {
    int first_line = 1;
    int first_column = 1;
    int last_line = 1;
    int last_column = 1;
};

} // namespace vx3d
