#pragma once
// The scanner generator's header is included once per prefix; the generated scanner includes
// it itself and defines VX3D_NVIDIA_FLEX_LEXER first.
#ifndef VX3D_NVIDIA_FLEX_LEXER
#define VX3D_NVIDIA_FLEX_LEXER
#undef yyFlexLexer
#define yyFlexLexer NVidiaFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer
#endif

#include "engine/shader/ShaderScanner.h"

namespace vx3d {

// The scanner of the NVIDIA shader language (rules in NVidiaScanner.l, token numbers from
// the parser's header).
class NVidiaScanner : public ShaderScanner<NVidiaFlexLexer> {
public:
    using ShaderScanner::ShaderScanner;

    // The generated rules; scan() is the one to call.
    int yylex() override;

protected:
    // Input only through the program source (defined beside the rules, where the generated
    // scanner's buffer is known).
    int LexerInput(char* buffer, int maximum) override;
};

} // namespace vx3d
