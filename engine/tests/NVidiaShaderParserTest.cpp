/*
 * Feeds shader texts to the NVidia shader parser and compares the outcome with tables. A row holds
 * a text, whether it must parse, the builder calls it must log in order, and the error text. A
 * failing row still lists the calls made before the error, so the tables also fix how far the
 * parser got. The last two tests use the real program class without the logging layer and read its
 * fields instead; codes such as cull modes and channels appear in both halves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShaderTestSupport.h"
#include "engine/shader/NVidiaShaderProgram.h"

namespace vx3d {
namespace {

using ParseCase = test::ParseCase;

// Every table runs in the C locale and again under a numeric locale with a decimal comma.
using NVidiaShaderParser = test::ShaderParserTest<test::LoggingNVidiaProgram>;

// Apart from the cull call, the first number is the code of the instruction: texture_2d gives 2.
// An input follows as its texture number, with 3 added under expand, so dot_product(expand(tex2))
// becomes addInputStage(13,5). cull_fragment passes its four conditions, 0 for GEQUAL_TO_ZERO and
// 1 for LESS_THAN_ZERO.
TEST_P(NVidiaShaderParser, TextureShaderInstructionsCallTheirBuildersInOrder) {
    expectCases({
        {"nvTexShader { texture_2d(); cull_fragment(GEQUAL_TO_ZERO, LESS_THAN_ZERO, GEQUAL_TO_ZERO, LESS_THAN_ZERO); }",
         true,
         {"addStage(2)", "addCullStage(0,1,0,1)"},
         ""},
        {"nvTexShader {\n nop(); texture_1d(); texture_rectangle(); texture_cube_map(); pass_through();\n"
         " offset_2d_scale(tex0, 0.5, -0.25f, 1.5e-3, -2, 4, .5);\n"
         " offset_rectangle(tex1, 1, 0, 0, 1);\n"
         " dependent_ar(tex1); dependent_gb(tex2);\n"
         " dot_product(expand(tex2)); dot_product_2d_2of2(tex0); dot_product_cube_map_and_reflect_cube_map_const_eye_3of3(tex1);\n"
         " dot_product_cube_map_and_reflect_cube_map_eye_from_qs_2of3(expand(tex0)); dot_product_depth_replace_2of2(tex1);\n}",
         true,
         {"addStage(0)", "addStage(1)", "addStage(3)", "addStage(4)", "addStage(5)",
          "addOffsetScaleStage(8,0,0.5,-0.25,0.0015,-2,4,0.5)", "addOffsetStage(9,1,1,0,0,1)", "addInputStage(11,1)",
          "addInputStage(12,2)", "addInputStage(13,5)", "addInputStage(14,0)", "addInputStage(18,1)",
          "addInputStage(19,3)", "addInputStage(20,1)"},
         ""},
        {"nvTexShader2 { texture_3d(); dot_product_3d_3of3(tex1); dot_product_rectangle_2of2(tex0); }",
         true,
         {"addStage(21)", "addInputStage(22,1)", "addInputStage(15,0)"},
         ""},
        {"nvTexShader3 { offset_hilo_proj_rectangle(tex1, 1, 0, 0, 1); dep_rgb_tex_cube(tex2);\n"
         " dot_product_affine_depth_replace(expand(tex1)); offset_proj_rectangle_scale(tex0, 1, 2, 3, 4, 5, 6);\n"
         " texture_3d(); dot_product_reflect_cube(tex0); }",
         true,
         {"addOffsetStage(30,1,1,0,0,1)", "addInputStage(33,2)", "addInputStage(36,4)",
          "addOffsetScaleStage(26,0,1,2,3,4,5,6)", "addStage(21)", "addInputStage(17,0)"},
         ""},
        // Words of a later version are not part of an earlier header's language.
        {"nvTexShader2 {\n offset_proj_2d(tex0, 1, 0, 0, 1);\n}", false, {}, "syntax error in line 2"},
        {"nvTexShader {\n texture_2d();\n texture_3d();\n}", false, {"addStage(2)"}, "syntax error in line 3"},
        // tex3 is a register, never a texture-shader input.
        {"nvTexShader { dependent_ar(tex3); }", false, {}, "syntax error in line 1"},
        {"nvTexShader { } nvTexShader { }", false, {}, "syntax error in line 1"},
        {"", false, {}, "syntax error in line 1"},
    });
}

// The spelling of the message tells who refused the text. With a small s the grammar met a known
// token in the wrong place, like the point of "1."; with a capital S the scanner met something
// that fits no token, like @ or the N of Nop, since words are case-sensitive.
TEST_P(NVidiaShaderParser, NumbersCommentsAndStrayBytes) {
    expectCases({
        // A trailing f is not part of a number with an exponent: the f is a stray character.
        {"nvTexShader { offset_2d(tex0, 1.5e-3f, 0, 0, 1); }",
         false,
         {"addOffsetStage(7,0,0.0015,0,0,1)"},
         "Syntax error in line 1"},
        {"nvTexShader { offset_2d(tex0, -1.5f, +2, -.25e+1, 7.0); }",
         true,
         {"addOffsetStage(7,0,-1.5,2,-2.5,7)"},
         ""},
        // "1." is the integer 1 and a ".", which the grammar does not take there.
        {"nvTexShader { offset_2d(tex0, 1., 0, 0, 1); }", false, {}, "syntax error in line 1"},
        {"nvTexShader {\n offset_2d(tex0, 5.f, 0, 0, 1); }", false, {}, "syntax error in line 2"},
        // An exponent needs its sign: "1e5" is 1 and a stray "e".
        {"nvTexShader { offset_2d(tex0, 1e5, 0, 0, 1); }", false, {}, "Syntax error in line 1"},
        {"// header\nnvTexShader { /* a**/ nop(); /*\n*/ } // the end", true, {"addStage(0)"}, ""},
        {"nvTexShader { nop(); }\n/* never closed\n\n", false, {"addStage(0)"}, "Syntax error in line 4"},
        {"nvTexShader {\n nop();\n @\n}", false, {"addStage(0)"}, "Syntax error in line 3"},
        {"nvTexShader {\n Nop();\n}", false, {}, "Syntax error in line 2"},
    });
}

// Operands are logged as mapping, register and channel. A plain name has mapping 0 and channel 0,
// expand is mapping 3, and .rgb, .a and .b are channels 1, 2 and 3, so expand(tex0) is [3 2 0] and
// tex0.b is [0 2 3]. A general statement with one operand is still a product: its second operand
// becomes [6 11 0], the unsigned_invert of zero, which is 1 and keeps the value.
TEST_P(NVidiaShaderParser, RegisterCombinerStatementsCallTheirBuildersInOrder) {
    // Position picks the builder: the first statement of an rgb or alpha part goes to AB, the
    // second to CD, and a sum() or mux() after them to setCombinerSum with 0 or 1. A part with
    // statements ends with a scale call, 0 when none is written; an empty part logs nothing.
    // Unused final combiner inputs become [2 11 0], the unsigned zero. clamp_color_sum logs no
    // call.
    expectCases({
        {"nvRegCombiners2 {\n"
         " const0 = (0.5, 0.25, 1, 0);\n"
         " {\n"
         "  const1 = (1, 0, 0, 1);\n"
         "  rgb {\n"
         "   spare0 = expand(tex0) . expand(col0.rgb);\n"
         "   spare1 = -tex1.a * unsigned_invert(fog);\n"
         "   discard = mux();\n"
         "   scale_by_two();\n"
         "  }\n"
         "  alpha { spare0 = tex0.b; }\n"
         " }\n"
         " { alpha { } }\n"
         " final_product = spare0 * col1;\n"
         " clamp_color_sum();\n"
         " out.a = unsigned(spare1.a);\n"
         " out.rgb = lerp(final_product, -half_bias(tex2), zero) + color_sum;\n"
         "}",
         true,
         {"setGlobalConstant(0,0.5,0.25,1,0)", "beginCombinerStage()", "setLocalConstant(1,1,0,0,1)",
          "setCombinerAB(6,dot,[3 2 0],[3 0 1]) rgb", "setCombinerCD(7,mul,[5 3 2],[6 10 0]) rgb",
          "setCombinerSum(12,1) rgb", "setCombinerScaleBias(2) rgb", "setCombinerAB(6,mul,[0 2 3],[6 11 0]) alpha",
          "setCombinerScaleBias(0) alpha", "beginCombinerStage()",
          "setFinalPart1(1,[0 6 0],[0 1 0],[2 11 0],[2 11 0])", "setFinalPart3(0,[2 7 2],[2 11 0],[2 11 0],[2 11 0])",
          "setFinalPart2(4,[0 14 0],[8 4 0],[0 11 0],[0 13 0])"},
         ""},
        {"nvTexShader { texture_2d(); }\nnvRegCombiners {\n"
         " { alpha { spare1 = -expand(const1) * -half_bias(tex3.a); col0 = zero; zero = sum(); }\n"
         "   rgb { spare0 = col1 . const0; bias_by_negative_one_half_scale_by_two(); } }\n"
         " out.rgb = spare0 + tex0;\n out.a = spare0;\n}",
         true,
         {"addStage(2)", "beginCombinerStage()", "setCombinerAB(7,mul,[7 9 0],[8 5 2]) alpha",
          "setCombinerCD(0,mul,[0 11 0],[6 11 0]) alpha", "setCombinerSum(11,0) alpha",
          "setCombinerScaleBias(0) alpha", "setCombinerAB(6,dot,[0 1 0],[0 8 0]) rgb", "setCombinerScaleBias(5) rgb",
          "setFinalPart2(2,[0 6 0],[0 2 0],[2 11 0],[2 11 0])", "setFinalPart3(0,[0 6 0],[2 11 0],[2 11 0],[2 11 0])"},
         ""},
        // The final combiner alone, its two statements in either order.
        {"nvRegCombiners {\n out.a = col0.a;\n out.rgb = col0;\n}",
         true,
         {"setFinalPart3(0,[0 0 2],[2 11 0],[2 11 0],[2 11 0])", "setFinalPart2(0,[0 0 0],[2 11 0],[2 11 0],[2 11 0])"},
         ""},
        // clamp_color_sum needs a final_product statement.
        {"nvRegCombiners {\n clamp_color_sum();\n out.rgb = col0;\n out.a = col0.a;\n}",
         false,
         {},
         "syntax error in line 3"},
        {"nvRegCombiners {\n\n  out.rgb = col0;\n  out.rgb = col1;\n}",
         false,
         {"setFinalPart2(0,[0 0 0],[2 11 0],[2 11 0],[2 11 0])"},
         "syntax error in line 4"},
        // A third statement only after a second one; a scale statement only after a statement.
        {"nvRegCombiners { { rgb { spare0 = sum(); } } out.rgb = col0; out.a = col0; }",
         false,
         {"beginCombinerStage()"},
         "syntax error in line 1"},
        {"nvRegCombiners { { rgb { scale_by_four(); } } out.rgb = col0; out.a = col0; }",
         false,
         {"beginCombinerStage()"},
         "syntax error in line 1"},
        {"nvRegCombiners { }", false, {}, "syntax error in line 1"},
    });
}

// A number conversion that follows the locale would stop at the point of 0.5 when it expects a
// comma and yield 0; the second run would show that.
INSTANTIATE_TEST_SUITE_P(Locales, NVidiaShaderParser, ::testing::Values(false, true), test::localeName);

// The two texts differ only in the place of clamp_color_sum, which is accepted before the out
// statements and refused behind them.
TEST(NVidiaShaderProgram, ParsingFillsTheProgram) {
    auto file = test::shaderText(
        "nvTexShader3 { texture_2d(); cull_fragment(LESS_THAN_ZERO, GEQUAL_TO_ZERO, LESS_THAN_ZERO, GEQUAL_TO_ZERO); }\n"
        "nvRegCombiners2 { const1 = (0.5, 1, 0, 0.25);\n"
        " { const0 = (1, 1, 1, 1); rgb { spare0 = tex0 * col0; } alpha { spare1 = tex0.a; discard = col0; scale_by_four(); } }\n"
        " final_product = col0 * tex1; out.rgb = final_product; out.a = tex0; clamp_color_sum(); }");
    NVidiaShaderProgram program(file.get());
    ASSERT_FALSE(program.parse()) << "clamp_color_sum after the out statements";
    EXPECT_EQ(program.errorText, "syntax error in line 4");

    file = test::shaderText(
        "nvTexShader3 { texture_2d(); cull_fragment(LESS_THAN_ZERO, GEQUAL_TO_ZERO, LESS_THAN_ZERO, GEQUAL_TO_ZERO); }\n"
        "nvRegCombiners2 { const1 = (0.5, 1, 0, 0.25);\n"
        " { const0 = (1, 1, 1, 1); rgb { spare0 = tex0 * col0; } alpha { spare1 = tex0.a; discard = col0; scale_by_four(); } }\n"
        " final_product = col0 * tex1; clamp_color_sum(); out.rgb = final_product; out.a = tex0; }");
    NVidiaShaderProgram good(file.get());
    ASSERT_TRUE(good.parse()) << good.errorText;
    EXPECT_EQ(good.file, nullptr);
    EXPECT_EQ(good.textureShaderVersion, 3);
    EXPECT_EQ(good.combinerVersion, 2);
    ASSERT_EQ(good.textureStages.size(), 2u);
    EXPECT_EQ(good.textureStages[1].type, 6);
    EXPECT_EQ(good.textureStages[1].cullModes[0], 1);
    EXPECT_EQ(good.textureStages[1].cullModes[1], 0);
    // const1 stands before the first stage and is global, const0 stands inside the stage and is
    // local to it, so each sets a flag only at its own level.
    EXPECT_FALSE(good.constant0Set);
    EXPECT_TRUE(good.constant1Set);
    EXPECT_FLOAT_EQ(good.constant1[3], 0.25f);
    ASSERT_EQ(good.combinerStages.size(), 1u);
    const CombinerStage& stage = good.combinerStages[0];
    EXPECT_TRUE(stage.localConstant0Set);
    EXPECT_FALSE(stage.localConstant1Set);
    EXPECT_EQ(stage.rgbABOutput, kRegSpare0);
    EXPECT_EQ(stage.rgbCDOutput, kRegDiscard) << "untouched outputs stay discard";
    EXPECT_EQ(stage.leftRegister[kRgbAB], kRegTex0);
    EXPECT_EQ(stage.rightRegister[kRgbAB], kRegCol0);
    EXPECT_EQ(stage.alphaABOutput, kRegSpare1);
    EXPECT_EQ(stage.leftChannel[kAlphaAB], 2);
    // The text names discard here, so the output looks like an untouched one; the operand register
    // below shows that the statement arrived.
    EXPECT_EQ(stage.alphaCDOutput, kRegDiscard);
    EXPECT_EQ(stage.leftRegister[kAlphaCD], kRegCol0);
    EXPECT_EQ(stage.rgbScaleBias, 0);
    EXPECT_EQ(stage.alphaScaleBias, 3);
    EXPECT_TRUE(good.finalProduct.defined);
    // 1 is also the preset kind, so the defined flag is what proves that the statement was parsed.
    EXPECT_EQ(good.finalProduct.kind, 1);
    EXPECT_TRUE(good.clampColorSum);
    EXPECT_TRUE(good.outRgb.defined);
    EXPECT_EQ(good.outRgb.source[0], kRegFinalProduct);
    EXPECT_TRUE(good.outAlpha.defined);
}

// Without a file the constructor already sets the error, and parse returns false and leaves that
// text in place.
TEST(NVidiaShaderProgram, AFinalProductIsPresetToAProduct) {
    NVidiaShaderProgram program(nullptr);
    EXPECT_EQ(program.finalProduct.kind, 1);
    EXPECT_FALSE(program.finalProduct.defined);
    EXPECT_EQ(program.errorText, "Cannot open file");
    EXPECT_FALSE(program.parse());
    EXPECT_EQ(program.errorText, "Cannot open file");
}

} // namespace
} // namespace vx3d
