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
};

} // namespace vx3d
