/*
 * Turns the numeric opcodes and register codes of a pixel-shader program into the words of the ATI
 * text program and into GL register enums. The three functions are stateless, range-checked
 * lookups. The two register functions share one numbering, so a change to the codes has to be made
 * in both.
 */
#include "engine/shader/ATIShaderNames.h"

#include "engine/render/GL.h"

namespace vx3d::opengltools {

const char* atiOperationName(int32_t opcode) {
    // The index is the opcode itself, so the order is fixed: 7 gives "MUL  ".
    static const char* const kNames[17] = {
        "internal error, unknown op ", "internal error, unknown op ", "PassTexCoord ", "SampleMap    ",
        "texdepth not supported",      "texkill not supported",      "MOV  ",         "MUL  ",
        "ADD  ",                       "SUB  ",                      "DOT3 ",         "DOT4 ",
        "MAD  ",                       "LERP ",                      "CND  ",         "CND0 ",
        "bem not supported",
    };
    return opcode >= 0 && opcode < 17 ? kNames[opcode] : "internal error, unknown op ";
}

const char* atiRegisterName(int32_t code) {
    static const char* const kNames[24] = {
        "0",  "1",  "v0", "v1", "r0", "r1", "r2", "r3", "r4", "r5", "t0", "t1",
        "t2", "t3", "t4", "t5", "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7",
    };
    return code >= 0 && code < 24 ? kNames[code] : "internal error, unknown regname";
}

uint32_t atiRegister(int32_t code) {
    if (code == 0) return GL_ZERO;
    if (code == 1) return GL_ONE;
    if (code == 2) return GL_PRIMARY_COLOR_ARB;
    if (code == 3) return GL_SECONDARY_INTERPOLATOR_ATI;
    // Each run counts from its first code: 6 gives GL_REG_0_ATI + 2, the register named "r2".
    if (code >= 4 && code <= 9) return GL_REG_0_ATI + static_cast<uint32_t>(code - 4);
    if (code >= 10 && code <= 15) return GL_TEXTURE0_ARB + static_cast<uint32_t>(code - 10);
    if (code >= 16 && code <= 23) return GL_CON_0_ATI + static_cast<uint32_t>(code - 16);
    // GL_ZERO has this same value, so 0 also comes back for code 0.
    return 0;
}

} // namespace vx3d::opengltools
