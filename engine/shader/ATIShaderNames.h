#pragma once
#include <cstdint>

namespace vx3d::opengltools {

// The text program's name of an opcode ("MUL  ", "SampleMap    "...), padded as the text
// lines want it; unknown codes give "internal error, unknown op ".
const char* atiOperationName(int32_t opcode);
// "0", "1", "v0", "v1", "r0"-"r5", "t0"-"t5", "c0"-"c7"; unknown codes give
// "internal error, unknown regname".
const char* atiRegisterName(int32_t code);
// The GL_ATI_fragment_shader register of a code (GL_REG_0_ATI, GL_CON_3_ATI...); 0 for
// unknown codes.
uint32_t atiRegister(int32_t code);

} // namespace vx3d::opengltools
