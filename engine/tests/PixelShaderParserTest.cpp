/*
 * Feeds small shader sources to the parser and checks three results for each: whether parsing
 * succeeded, which builder calls were made in which order, and the error text. The parser tests
 * use a logging program, so a call shows up as text with its arguments. The last test leaves the
 * parser out and calls the builder methods of PixelShaderProgram directly, then reads the stored
 * instructions. Between them, the two halves pin down the argument order and the numeric codes
 * that parser and builder must agree on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShaderTestSupport.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d {
namespace {

using ParseCase = test::ParseCase;

// Every table runs in the C locale and again under a numeric locale with a decimal comma.
using PixelShaderParser = test::ShaderParserTest<test::LoggingPixelShaderProgram>;

// A row holds the source, the expected success, the builder calls in order and the error text. The
// first argument of a call is the source line; arithmetic calls go on with opcode, destination
// modifier, destination, write mask and then pairs of source and source modifier. The expected
// numbers place v0 at 2, r0 at 4, t0 at 10 and c0 at 16, with the literals 0 and 1 as sources 0
// and 1, so c7 is 16 + 7 = 23.
TEST_P(PixelShaderParser, InstructionsCallTheirBuildersWithLineRegistersMasksAndFlags) {
    expectCases({
        // Values are clamped to [0, 1]; 0 and 1 alone are literals, 2 a number.
        {"ps.1.4\ndef c0, 1, 0, 0.5, 2\ndef c7, -0.5, 0.25f, 1.5e-1, .75", true,
         {"addConstant(2,16,1,0,0.5,1)", "addConstant(3,23,0,0.25,0.15,0.75)"}, ""},
        {"ps.1.4\n"
         "texld r0, t0\n"
         "texcrd r1.rgb, t1.rga\n"
         "texld r2.rg, r0_dz.xyz\n"
         "texld r3, t5_da\n"
         "phase\n"
         "texcrd r5, r1_db\n"
         "mul_x2_sat r0.rgb, r1, c0\n"
         "+mov r0.a, v0_bias.b\n"
         "cnd_d2 r2.rg, r0.a, -c1_x2, 0\n"
         "  lrp_sat r4, 1-r1_bx2.a, v1.r, 1\n"
         "dp3_x8 r5.ga, r0.g, r1\n"
         "nop\n"
         "add_d8 r1.xw, r2, r3\n",
         true,
         {"addSampleMap(2,4,10,0)", "addPassTexCoord(3,5,11,2)", "addSampleMap(4,6,4,3)", "addSampleMap(5,7,15,4)",
          "addPhase(6)", "addPassTexCoord(7,9,5,3)", "addBinaryOp(8,7,9,4,7,5,0,16,0)", "addUnaryOp(9,6,0,4,8,2,72)",
          "addTernaryOp(10,14,4,6,3,4,128,17,5,0,0)", "addTernaryOp(11,13,8,8,0,5,142,3,16,1,0)",
          "addBinaryOp(12,10,3,9,10,4,32,5,0)", "addBinaryOp(14,8,6,5,9,6,0,7,0)"},
         ""},
        // .xyzw is .rgba; x, y, z, w mix freely with r, g, b, a.
        {"ps.1.4\nmov r0.xyzw, r1\nmov r0.rgba, r1\nmov r0.xgzw, r1\nmov r0.xz, r1\nsub r0.g, r1, c2.w", true,
         {"addUnaryOp(2,6,0,4,15,5,0)", "addUnaryOp(3,6,0,4,15,5,0)", "addUnaryOp(4,6,0,4,15,5,0)",
          "addUnaryOp(5,6,0,4,5,5,0)", "addBinaryOp(6,9,0,4,2,5,0,18,128)"},
         ""},
        // ps.1.1 statements are read but build nothing.
        {"ps.1.1\ntex t0\ntex t3\nmov r0 t0\nmov r1 c7\nmov t2 v1", true, {}, ""},
        {"ps.1.4", true, {}, ""},
        {"ps.1.4 ; the header\nmov r0, r1 // copy\n/* a**/ nop ; done", true, {"addUnaryOp(2,6,0,4,0,5,0)"}, ""},
    });
}

// Calls made before a fault stay in the expected log, so a failed parse can still leave
// instructions behind. Changing when the parser acts on a statement would change these lists even
// if the messages stayed the same.
TEST_P(PixelShaderParser, FaultsGiveTheFirstErrorWithItsLine) {
    // The case of the first letter matters: "Syntax error" goes with text that forms no known
    // token, such as r6 or $, and "syntax error" with a known token in the wrong place. For
    // r0.wzyx just the w is taken, giving mask 8, and r0.rrrr gives mask 1 in the same way.
    expectCases({
        // "1-" is the complement; "1 -" is the literal 1 and a minus that starts nothing.
        {"ps.1.4\nmov r0, 1-r1", true, {"addUnaryOp(2,6,0,4,0,5,2)"}, ""},
        {"ps.1.4\nmov r0, 1 -r1", false, {"addUnaryOp(2,6,0,4,0,1,0)"}, "syntax error in line 2"},
        // A repeated or out-of-order channel letter is not part of the group: a stray character,
        // skipped, so the grammar reads the rest.
        {"ps.1.4\nmov r0.wzyx, r1", false, {"addUnaryOp(2,6,0,4,8,5,0)"}, "Syntax error in line 2"},
        {"ps.1.4\n\nmov r0.rrrr, r1", false, {"addUnaryOp(3,6,0,4,1,5,0)"}, "Syntax error in line 3"},
        // Modifiers belong to the instruction word, not to the destination.
        {"ps.1.4\nmul r0.rgb_x2, r1, c0", false, {}, "syntax error in line 2"},
        {"ps.1.4\nmov r0, r1\ndef c0, 1, 1, 1, 1", false, {"addUnaryOp(2,6,0,4,0,5,0)"}, "syntax error in line 3"},
        {"ps.1.4\nmov r0, r1\ntexld r0, t0", false, {"addUnaryOp(2,6,0,4,0,5,0)"}, "syntax error in line 3"},
        {"ps.1.4\nphase\nmov r0, r1\nphase\n", false, {"addPhase(2)", "addUnaryOp(3,6,0,4,0,5,0)"},
         "syntax error in line 4"},
        {"ps.1.4\nmov r0, r1,", false, {"addUnaryOp(2,6,0,4,0,5,0)"}, "syntax error in line 2"},
        {"ps.1.4\nmov r6, r1", false, {}, "Syntax error in line 2"},
        {"ps.1.4\ntexld r0, c0", false, {}, "syntax error in line 2"},
        {"ps.1.4\nmov r0, t0", false, {}, "syntax error in line 2"},
        {"ps.1.1\ntex t4", false, {}, "syntax error in line 2"},
        {"ps.1.1\nmov r0, t0", false, {}, "syntax error in line 2"},
        {"ps.2.0", false, {}, "Syntax error in line 1"},
        {"", false, {}, "syntax error in line 1"},
        {"ps.1.4\nmov r0, r1 $\n", false, {"addUnaryOp(2,6,0,4,0,5,0)"}, "Syntax error in line 2"},
        // Numbers: a trailing f after an exponent, "1." and "5.f" are not one number.
        {"ps.1.4\ndef c1, 1.5e-3f, 0, 0, 0", false, {"addConstant(2,17,0.0015,0,0,0)"}, "Syntax error in line 2"},
        {"ps.1.4\ndef c1, 5.f, 0, 0, 0", false, {"addConstant(2,17,1,0,0,0)"}, "Syntax error in line 2"},
        {"ps.1.4\ndef c1, 1e5, 0, 0, 0", false, {}, "Syntax error in line 2"},
        {"ps.1.4\n/* never closed\n", false, {}, "Syntax error in line 3"},
        // What the builder refuses: no line, and the parse goes on.
        {"ps.1.4\ntexkill r0\ntexld r1, t0", false, {"rejectTexKill()", "addSampleMap(3,5,10,0)"},
         "texkill operation not supported"},
        {"ps.1.4\ntexdepth r5", false, {"rejectTexDepth()"}, "texdepth operation not supported"},
        {"ps.1.4\nbem r0, r1, r2\nmov r0, r1", false, {"addBinaryOp(2,16,0,4,0,5,0,6,0)", "addUnaryOp(3,6,0,4,0,5,0)"},
         "bem instruction not supported"},
    });
}

// The parameter chooses the locale. A number reader that follows the locale would stop at the
// point of 0.25 under a decimal comma, so the constants in the tables must come out the same in
// both runs.
INSTANTIATE_TEST_SUITE_P(Locales, PixelShaderParser, ::testing::Values(false, true), test::localeName);

TEST(PixelShaderProgram, BuilderOperationsStoreInstructionsAndRefuseWhatThePathCannotDo) {
    PixelShaderProgram program(nullptr);
    EXPECT_EQ(program.errorText, "Cannot open file");
    // Text and flag are both reset because the null file has already recorded an error, and a
    // first error is kept. Without this the later checks would see the old message.
    program.errorText.clear();
    program.hasError = false;

    program.addConstant(1, 19, 0.25f, 0.5f, 0.75f, 1.0f);
    program.addPassTexCoord(2, 4, 10, 3);
    program.addPhase(3);
    // The destination modifier comes before the destination: 9 is x2 plus saturate, 5 is r1 and 7
    // is the rgb mask. Three pairs of source and modifier follow.
    program.addTernaryOp(4, kPsMad, 9, 5, 7, 4, 1, 16, 2, 2, 128);
    ASSERT_EQ(program.instructions.size(), 4u);
    EXPECT_EQ(program.instructions[0].opcode, kPsDef);
    EXPECT_EQ(program.instructions[0].destination, 19);
    EXPECT_FLOAT_EQ(program.instructions[0].constant[2], 0.75f);
    EXPECT_EQ(program.instructions[1].writeMask, 3) << "the selector of a texture instruction";
    EXPECT_EQ(program.instructions[2].opcode, kPsPhase);
    EXPECT_EQ(program.instructions[2].line, 3);
    EXPECT_TRUE(program.hasPhase);
    const PixelShaderInstruction& mad = program.instructions[3];
    EXPECT_EQ(mad.opcode, kPsMad);
    EXPECT_EQ(mad.destinationModifier, 9);
    EXPECT_EQ(mad.destination, 5);
    EXPECT_EQ(mad.writeMask, 7);
    EXPECT_EQ(mad.source0, 4);
    EXPECT_EQ(mad.source0Modifier, 1);
    EXPECT_EQ(mad.source1, 16);
    EXPECT_EQ(mad.source1Modifier, 2);
    EXPECT_EQ(mad.source2, 2);
    EXPECT_EQ(mad.source2Modifier, 128);
    EXPECT_FALSE(program.hasError);

    // A second phase must be refused without being stored, so the count stays at 4.
    program.addPhase(5);
    EXPECT_EQ(program.errorText, "too many phase instructions");
    EXPECT_EQ(program.instructions.size(), 4u);
    program.rejectTexKill();
    EXPECT_EQ(program.errorText, "too many phase instructions") << "the first error stays";
}

} // namespace
} // namespace vx3d
