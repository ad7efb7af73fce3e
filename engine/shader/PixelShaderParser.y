// The grammar of the pixel-shader language: ps.1.1 (read, adds nothing) or ps.1.4 with
// constant definitions, a phase block and an optional second one. Instructions are separated
// only by blanks and line ends. The actions call the program's builder operations.
%require "3.0"
%define api.pure full
%define api.prefix {pssh}
%define api.value.type {vx3d::ShaderParseValue}
%define api.location.type {vx3d::ShaderLocation}
%locations
%parse-param {vx3d::PixelShaderProgram& program}
%lex-param {vx3d::PixelShaderProgram& program}

%code requires {
#include "engine/shader/ShaderParseValue.h"
namespace vx3d {
class PixelShaderProgram;
}
}

%code {
#include <algorithm>

#include "engine/shader/PixelShaderProgram.h"
#include "engine/shader/PixelShaderScanner.h"

namespace {

int psshlex(PSSHSTYPE* value, vx3d::ShaderLocation* location, vx3d::PixelShaderProgram& program) {
    return program.scanner->scan(*value, *location);
}

void pssherror(vx3d::ShaderLocation* location, vx3d::PixelShaderProgram& program, const char* message) {
    vx3d::reportParseError(program, message, location->first_line);
}

vx3d::ShaderParseValue codeValue(int32_t code, int32_t flags = 0) {
    vx3d::ShaderParseValue value;
    value.code = code;
    value.flags = flags;
    return value;
}

} // namespace
}

%token T_PS11 T_PS14 T_DEF T_TEX T_TEXLD T_TEXCRD T_TEXKILL T_TEXDEPTH T_PHASE T_NOP
%token T_MOV T_BINARY T_TERNARY
%token T_X2 T_SHIFT T_SAT T_BIAS T_BX2 T_SELECT T_COMPLEMENT
%token T_V T_R01 T_R25 T_T03 T_T45 T_C T_LITERAL
%token T_MASK_R T_MASK_G T_MASK_B T_MASK_A T_MASK_RG T_MASK_RGB T_MASK_RGA T_MASK
%token T_NUM

%%

program
    : T_PS11 ps11_statements
    | T_PS14 definitions phase_block second_phase
    ;

/* ps.1.1: recognised, translated to nothing. */

ps11_statements
    : %empty
    | ps11_statements ps11_statement
    ;

ps11_statement
    : T_TEX T_T03
    | T_MOV ps11_destination ps11_source
    ;

ps11_destination
    : T_T03
    | T_R01
    ;

ps11_source
    : T_T03
    | T_R01
    | T_V
    | T_C
    ;

/* ps.1.4 */

definitions
    : %empty
    | definitions definition
    ;

definition
    : T_DEF T_C ',' value ',' value ',' value ',' value
        { program.addConstant(@1.first_line, $2.code, $4.number, $6.number, $8.number, $10.number); }
    ;

/* A constant's value, clamped to [0, 1]. */
value
    : T_NUM      { $$ = $1; $$.number = std::clamp($1.number, 0.0f, 1.0f); }
    | T_LITERAL
    ;

second_phase
    : %empty
    | T_PHASE { program.addPhase(@1.first_line); } phase_block
    ;

phase_block
    : texture_instructions arithmetic_instructions
    ;

texture_instructions
    : %empty
    | texture_instructions texture_instruction
    ;

texture_instruction
    : T_TEXCRD texture_destination ',' texture_source
        { program.addPassTexCoord(@1.first_line, $2.code, $4.code, $4.flags); }
    | T_TEXLD texture_destination ',' texture_source
        { program.addSampleMap(@1.first_line, $2.code, $4.code, $4.flags); }
    | T_TEXKILL temporary_register
        { program.rejectTexKill(); }
    | T_TEXDEPTH temporary_register
        { program.rejectTexDepth(); }
    ;

/* The mask is read and dropped. */
texture_destination
    : temporary_register
    | temporary_register T_MASK_RGB
    | temporary_register T_MASK_RG
    ;

/* The register in code, the coordinate selector in flags. */
texture_source
    : texture_source_register coordinate_selector  { $$ = codeValue($1.code, $2.code); }
    ;

texture_source_register
    : temporary_register
    | T_T03
    | T_T45
    ;

coordinate_selector
    : %empty      { $$ = codeValue(0); }
    | T_MASK_RGB  { $$ = codeValue(1); }
    | T_MASK_RGA  { $$ = codeValue(2); }
    | T_SELECT
    ;

temporary_register
    : T_R01
    | T_R25
    ;

arithmetic_instructions
    : %empty
    | arithmetic_instructions arithmetic_instruction
    ;

/* A leading "+" (co-issue) is accepted and ignored. */
arithmetic_instruction
    : operation
    | '+' operation
    ;

operation
    : T_NOP
    | T_MOV modifier destination ',' source
        { program.addUnaryOp(@1.first_line, $1.code, $2.code, $3.code, $3.flags, $5.code, $5.flags); }
    | T_BINARY modifier destination ',' source ',' source
        {
            program.addBinaryOp(@1.first_line, $1.code, $2.code, $3.code, $3.flags, $5.code, $5.flags, $7.code,
                                $7.flags);
        }
    | T_TERNARY modifier destination ',' source ',' source ',' source
        {
            program.addTernaryOp(@1.first_line, $1.code, $2.code, $3.code, $3.flags, $5.code, $5.flags, $7.code,
                                 $7.flags, $9.code, $9.flags);
        }
    ;

/* A shift, then saturation. */
modifier
    : shift saturate  { $$ = codeValue($1.code | $2.code); }
    ;

shift
    : %empty  { $$ = codeValue(0); }
    | T_X2
    | T_SHIFT
    ;

saturate
    : %empty  { $$ = codeValue(0); }
    | T_SAT
    ;

/* The register in code, the write mask in flags. */
destination
    : temporary_register write_mask  { $$ = codeValue($1.code, $2.code); }
    ;

write_mask
    : %empty  { $$ = codeValue(0); }
    | T_MASK_R
    | T_MASK_G
    | T_MASK_B
    | T_MASK_A
    | T_MASK_RG
    | T_MASK_RGB
    | T_MASK_RGA
    | T_MASK
    ;

/* The register in code, the source flags in flags. */
source
    : source_prefix source_register source_modifier replicate
        { $$ = codeValue($2.code, $1.code + $3.code + $4.code); }
    ;

source_prefix
    : %empty        { $$ = codeValue(0); }
    | '-'           { $$ = codeValue(1); }
    | T_COMPLEMENT
    ;

source_register
    : temporary_register
    | T_C
    | T_V
    | T_LITERAL
    ;

source_modifier
    : %empty  { $$ = codeValue(0); }
    | T_X2    { $$ = codeValue(4); }
    | T_BIAS
    | T_BX2
    ;

replicate
    : %empty    { $$ = codeValue(0); }
    | T_MASK_R  { $$ = codeValue(16); }
    | T_MASK_G  { $$ = codeValue(32); }
    | T_MASK_B  { $$ = codeValue(64); }
    | T_MASK_A  { $$ = codeValue(128); }
    ;

%%

namespace vx3d {

int parsePixelShaderProgram(PixelShaderProgram& program) { return psshparse(program); }

} // namespace vx3d
