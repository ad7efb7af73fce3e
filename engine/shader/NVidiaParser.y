// The grammar of the NVIDIA shader language: a texture-shader block, a register-combiner
// block, or both in that order. The actions call the program's builder operations.
%require "3.0"
%define api.pure full
%define api.prefix {nvsh}
%define api.value.type {vx3d::ShaderParseValue}
%define api.location.type {vx3d::ShaderLocation}
%locations
%parse-param {vx3d::NVidiaShaderProgram& program}
%lex-param {vx3d::NVidiaShaderProgram& program}

%code requires {
#include "engine/shader/ShaderParseValue.h"
namespace vx3d {
class NVidiaShaderProgram;
}
}

%code {
#include "engine/shader/NVidiaScanner.h"
#include "engine/shader/NVidiaShaderProgram.h"

namespace {

int nvshlex(NVSHSTYPE* value, vx3d::ShaderLocation* location, vx3d::NVidiaShaderProgram& program) {
    return program.scanner->scan(*value, *location);
}

void nvsherror(vx3d::ShaderLocation* location, vx3d::NVidiaShaderProgram& program, const char* message) {
    vx3d::reportParseError(program, message, location->first_line);
}

// The second operand of a single-input statement: the constant one.
constexpr vx3d::CombinerOperand kOne{6, 11, 0};
// An input the final-combiner expression does not use.
constexpr vx3d::CombinerOperand kUnused{2, 11, 0};

} // namespace
}

%token T_NVTS T_NVTS2 T_NVTS3 T_NVRC T_NVRC2
%token T_STAGE T_CULL_FRAGMENT T_CULL_MODE T_OFFSET T_OFFSET_SCALE T_DEPENDENT T_DOT
%token T_TEXTURE_3D T_DOT_TEX_3D T_OFFSET3 T_OFFSET_SCALE3 T_DEPENDENT3 T_DOT3
%token T_EXPAND T_TEX012 T_TEX3
%token T_RGB T_ALPHA T_OUT T_DOT_RGB T_DOT_A T_DOT_B
%token T_REG T_CONST T_FINAL_PRODUCT T_UNSIGNED T_HALF_BIAS
%token T_LERP T_SUM_OP T_CLAMP_COLOR_SUM T_SCALE T_NUM

%%

program
    : texture_shader
    | register_combiners
    | texture_shader register_combiners
    ;

/* Texture shaders. */

texture_shader
    : T_NVTS '{' v1_instructions '}'   { program.textureShaderVersion = 1; }
    | T_NVTS2 '{' v2_instructions '}'  { program.textureShaderVersion = 2; }
    | T_NVTS3 '{' v3_instructions '}'  { program.textureShaderVersion = 3; }
    ;

v1_instructions
    : %empty
    | v1_instructions v1_instruction
    ;

v2_instructions
    : %empty
    | v2_instructions v2_instruction
    ;

v3_instructions
    : %empty
    | v3_instructions v3_instruction
    ;

v2_instruction
    : v1_instruction
    | v2_only_instruction
    ;

v3_instruction
    : v2_instruction
    | v3_only_instruction
    ;

v1_instruction
    : T_STAGE '(' ')' ';'
        { program.addStage($1.code); }
    | T_CULL_FRAGMENT '(' T_CULL_MODE ',' T_CULL_MODE ',' T_CULL_MODE ',' T_CULL_MODE ')' ';'
        { program.addCullStage($3.code, $5.code, $7.code, $9.code); }
    | T_OFFSET '(' tex_input ',' number ',' number ',' number ',' number ')' ';'
        { program.addOffsetStage($1.code, $3.code, $5.number, $7.number, $9.number, $11.number); }
    | T_OFFSET_SCALE '(' tex_input ',' number ',' number ',' number ',' number ',' number ',' number ')' ';'
        { program.addOffsetScaleStage($1.code, $3.code, $5.number, $7.number, $9.number, $11.number, $13.number, $15.number); }
    | T_DEPENDENT '(' tex_input ')' ';'
        { program.addInputStage($1.code, $3.code); }
    | T_DOT '(' dot_input ')' ';'
        { program.addInputStage($1.code, $3.code); }
    ;

v2_only_instruction
    : T_TEXTURE_3D '(' ')' ';'
        { program.addStage($1.code); }
    | T_DOT_TEX_3D '(' dot_input ')' ';'
        { program.addInputStage($1.code, $3.code); }
    ;

v3_only_instruction
    : T_OFFSET3 '(' tex_input ',' number ',' number ',' number ',' number ')' ';'
        { program.addOffsetStage($1.code, $3.code, $5.number, $7.number, $9.number, $11.number); }
    | T_OFFSET_SCALE3 '(' tex_input ',' number ',' number ',' number ',' number ',' number ',' number ')' ';'
        { program.addOffsetScaleStage($1.code, $3.code, $5.number, $7.number, $9.number, $11.number, $13.number, $15.number); }
    | T_DEPENDENT3 '(' tex_input ')' ';'
        { program.addInputStage($1.code, $3.code); }
    | T_DOT3 '(' dot_input ')' ';'
        { program.addInputStage($1.code, $3.code); }
    ;

tex_input
    : T_TEX012
    ;

dot_input
    : tex_input
    | T_EXPAND '(' tex_input ')'  { $$ = $3; $$.code = $3.code + 3; }
    ;

number
    : T_NUM
    ;

/* Register combiners. */

register_combiners
    : combiners_header '{' global_constants stages final_combiner '}'
    ;

combiners_header
    : T_NVRC   { program.combinerVersion = 1; }
    | T_NVRC2  { program.combinerVersion = 2; }
    ;

global_constants
    : %empty
    | global_constants constant
        { program.setGlobalConstant($2.code, $2.numbers[0], $2.numbers[1], $2.numbers[2], $2.numbers[3]); }
    ;

local_constants
    : %empty
    | local_constants constant
        { program.setLocalConstant($2.code, $2.numbers[0], $2.numbers[1], $2.numbers[2], $2.numbers[3]); }
    ;

constant
    : T_CONST '=' '(' number ',' number ',' number ',' number ')' ';'
        {
            $$ = $1;
            $$.numbers[0] = $4.number;
            $$.numbers[1] = $6.number;
            $$.numbers[2] = $8.number;
            $$.numbers[3] = $10.number;
        }
    ;

stages
    : %empty
    | stages stage
    ;

stage
    : '{' { program.beginCombinerStage(); } local_constants portions '}'
    ;

portions
    : rgb_portion
    | alpha_portion
    | rgb_portion alpha_portion
    | alpha_portion rgb_portion
    ;

rgb_portion
    : T_RGB { program.inAlphaPortion = false; } '{' portion_body '}'
    ;

alpha_portion
    : T_ALPHA { program.inAlphaPortion = true; } '{' portion_body '}'
    ;

portion_body
    : %empty
    | statements                   { program.setCombinerScaleBias(0); }
    | statements scale_statement
    ;

statements
    : ab_statement
    | ab_statement cd_statement
    | ab_statement cd_statement sum_statement
    ;

ab_statement
    : register '=' product ';'
        { program.setCombinerAB($1.code, $3.kind != 0, $3.operands[0], $3.operands[1]); }
    ;

cd_statement
    : register '=' product ';'
        { program.setCombinerCD($1.code, $3.kind != 0, $3.operands[0], $3.operands[1]); }
    ;

sum_statement
    : register '=' T_SUM_OP '(' ')' ';'
        { program.setCombinerSum($1.code, $3.code != 0); }
    ;

scale_statement
    : T_SCALE '(' ')' ';'
        { program.setCombinerScaleBias($1.code); }
    ;

/* kind: 1 for a dot product, 0 otherwise. */
product
    : input
        { $$ = $1; $$.kind = 0; $$.operands[1] = kOne; }
    | input '.' input
        { $$ = $1; $$.kind = 1; $$.operands[1] = $3.operands[0]; }
    | input '*' input
        { $$ = $1; $$.kind = 0; $$.operands[1] = $3.operands[0]; }
    ;

register
    : T_REG
    | T_TEX012         { $$ = $1; $$.code = $1.code + 2; }
    | T_TEX3           { $$ = $1; $$.code = 5; }
    | T_CONST          { $$ = $1; $$.code = $1.code + 8; }
    | T_FINAL_PRODUCT
    ;

channel
    : %empty    { $$ = vx3d::ShaderParseValue(); }
    | T_DOT_RGB
    | T_DOT_A
    | T_DOT_B
    ;

/* An input in operands[0]. */
input
    : register channel
        { $$ = vx3d::ShaderParseValue(); $$.operands[0] = vx3d::CombinerOperand{0, $1.code, $2.code}; }
    | '-' register channel
        { $$ = vx3d::ShaderParseValue(); $$.operands[0] = vx3d::CombinerOperand{5, $2.code, $3.code}; }
    | mapping '(' register channel ')'
        { $$ = vx3d::ShaderParseValue(); $$.operands[0] = vx3d::CombinerOperand{$1.code, $3.code, $4.code}; }
    ;

mapping
    : T_UNSIGNED
    | T_EXPAND
    | T_HALF_BIAS
    | '-' T_EXPAND     { $$ = $2; $$.code = 7; }
    | '-' T_HALF_BIAS  { $$ = $2; $$.code = 8; }
    ;

final_combiner
    : final_head out_statements
    ;

final_head
    : %empty
    | final_product_statement
    | clamp_statement final_product_statement
    | final_product_statement clamp_statement
    ;

clamp_statement
    : T_CLAMP_COLOR_SUM '(' ')' ';'  { program.clampColorSum = true; }
    ;

out_statements
    : out_rgb_statement out_alpha_statement
    | out_alpha_statement out_rgb_statement
    ;

final_product_statement
    : T_FINAL_PRODUCT { program.currentFinalPart = 1; } '=' final_expression ';'
        { program.setFinalPart($4.kind, $4.operands); }
    ;

out_rgb_statement
    : T_OUT T_DOT_RGB { program.currentFinalPart = 2; } '=' final_expression ';'
        { program.setFinalPart($5.kind, $5.operands); }
    ;

out_alpha_statement
    : T_OUT T_DOT_A { program.currentFinalPart = 3; } '=' final_expression ';'
        { program.setFinalPart($5.kind, $5.operands); }
    ;

final_expression
    : input
        { $$ = $1; $$.kind = 0; $$.operands[1] = kUnused; $$.operands[2] = kUnused; $$.operands[3] = kUnused; }
    | input '*' input
        { $$ = $1; $$.kind = 1; $$.operands[1] = $3.operands[0]; $$.operands[2] = kUnused; $$.operands[3] = kUnused; }
    | input '+' input
        { $$ = $1; $$.kind = 2; $$.operands[1] = $3.operands[0]; $$.operands[2] = kUnused; $$.operands[3] = kUnused; }
    | T_LERP '(' input ',' input ',' input ')'
        {
            $$ = $3;
            $$.kind = 3;
            $$.operands[1] = $5.operands[0];
            $$.operands[2] = $7.operands[0];
            $$.operands[3] = kUnused;
        }
    | T_LERP '(' input ',' input ',' input ')' '+' input
        {
            $$ = $3;
            $$.kind = 4;
            $$.operands[1] = $5.operands[0];
            $$.operands[2] = $7.operands[0];
            $$.operands[3] = $10.operands[0];
        }
    ;

%%

namespace vx3d {

int parseNVidiaProgram(NVidiaShaderProgram& program) { return nvshparse(program); }

} // namespace vx3d
