/*
 * Follows ps.1.4 source text through parsing, checking and translation into the two ATI forms: a
 * text program handed to the driver as one string, and a shader built call by call. The first
 * tests compare translated text directly, some from programs put together by hand. The loading
 * tests write a source file, call loadPixelShader and compare the GL calls kept by a recording
 * driver and the collected log. Capabilities and log are shared by the whole process, so they are
 * set before each load and put back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShaderTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderLoader.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;

// The recorder's call texts show GL enums as decimal numbers, so expected texts are built with the
// same spelling.
std::string n(GLenum value) { return std::to_string(value); }

// Whole numbers get ".0": 3 becomes "3.0f". Others keep up to seven significant digits: 1/3
// becomes "0.3333333f". The last row, 2147483520, is the largest float below 2^31 and is still
// written in full, while 3e9 lies beyond and takes the exponent form without ".0".
TEST(FormatShaderConstant, WholeNumbersGetOneZeroDecimalOthersSevenDigitsWhateverTheLocale) {
    const auto expectAll = [] {
        const struct {
            float value;
            const char* text;
        } cases[] = {{0.25f, "0.25f"}, {3.0f, "3.0f"},       {1.0f, "1.0f"},           {0.0f, "0.0f"},
                     {0.5f, "0.5f"},   {-2.0f, "-2.0f"},     {1.0f / 3.0f, "0.3333333f"}, {3e9f, "3e+09f"},
                     {-0.125f, "-0.125f"}, {2147483520.0f, "2147483520.0f"}};
        for (const auto& c : cases) {
            EXPECT_EQ(opengltools::formatShaderConstant(c.value), c.text) << c.value;
        }
    };
    expectAll();
    test::DecimalCommaLocale comma;
    // The first pass has already run, so a machine without such a locale still checks the ordinary
    // formatting before the skip.
    if (!comma.active) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    expectAll();
}

std::unique_ptr<PixelShaderProgram> parsed(const std::string& text) {
    static std::vector<std::unique_ptr<File>> files;  // the program keeps no ownership
    // The program gets a raw pointer, so the static list keeps each file alive after this function
    // returns. The list may grow freely, because moving a unique_ptr does not move the file it
    // owns.
    files.push_back(test::shaderText(text));
    auto program = std::make_unique<PixelShaderProgram>(files.back().get());
    EXPECT_TRUE(program->parse()) << text << ": " << program->errorText;
    return program;
}

// Used by both the translation test and the loading test. It defines c3 twice with different
// values, and the expected text has 0.25, 0.5, 1, 0, so the first definition wins. The + before
// the second mov leaves no trace in the translation.
const char* const kPhaseProgram =
    "ps.1.4\n"
    "def c3, 0.25, 0.5, 1, 0\n"
    "def c3, 1, 1, 1, 1\n"
    "texld r0, t0\n"
    "texcrd r1.rgb, t1_dz\n"
    "phase\n"
    "texld r2, r1_db.rgb\n"
    "texcrd r3, t2.rga\n"
    "mul_x2_sat r0.rgb, r1, c0\n"
    "+mov r0.a, 1-r1_bx2.a\n"
    "cnd_d8 r1, r0.a, -r2, c7_x2.g\n"
    "dp3 r4.gb, v0_bias, r5\n";

TEST(ATITextShader, TheProgramTextHasTheConstantsThePassesAndOneLinePerInstruction) {
    auto program = parsed(kPhaseProgram);
    // A constant without a def reads program.env of the same index, which is the slot setConstant
    // fills at run time; only c3 becomes a literal. Instructions before phase go to the
    // preliminary pass, the rest to the output pass. Source modifiers come out in a fixed order
    // whatever the input order: 1-r1_bx2.a becomes r1.a.2x.bias.comp.
    EXPECT_EQ(opengltools::writeATITextShader(*program),
              "!!ATIfs1.0\n\n"
              "# Written by the vx3d engine's pixel-shader translator\n\n"
              "StartConstants;\n"
              "  CONSTANT c0 = program.env[0];\n"
              "  CONSTANT c1 = program.env[1];\n"
              "  CONSTANT c2 = program.env[2];\n"
              "  CONSTANT c3 = { 0.25f, 0.5f, 1.0f, 0.0f };\n"
              "  CONSTANT c4 = program.env[4];\n"
              "  CONSTANT c5 = program.env[5];\n"
              "  CONSTANT c6 = program.env[6];\n"
              "  CONSTANT c7 = program.env[7];\n"
              "EndConstants;\n\n"
              "StartPrelimPass;\n"
              "  SampleMap    r0, t0.str;\n"
              "  PassTexCoord r1, t1.str_dr;\n"
              "EndPass;\n\n"
              "StartOutputPass;\n"
              "  SampleMap    r2, r1.str_dr;\n"
              "  PassTexCoord r3, t2.stq;\n"
              "    MUL  r0.rgb.2x.sat, r1, c0;\n"
              "    MOV  r0.a, r1.a.2x.bias.comp;\n"
              "    CND  r1.eighth, r0.a, r2.neg, c7.g.2x;\n"
              "    DOT3 r4.gb, v0.bias, r5;\n"
              "EndPass;\n");

    // Without a phase line the instructions belong to the output pass. The mask xw comes out as
    // ra, and the literal sources 0 and 1 stay as they are.
    auto single = parsed("ps.1.4\ntexld r0, t0_da.rga\nlrp r0.xw, r1.b, 0, 1\n");
    const std::string text = opengltools::writeATITextShader(*single);
    EXPECT_EQ(text.substr(text.find("StartOutputPass")),
              "StartOutputPass;\n"
              "  SampleMap    r0, t0.stq_dq;\n"
              "    LERP r0.ra, r1.b, 0, 1;\n"
              "EndPass;\n");
}

TEST(ATITextShader, NamesAndSuffixesOfEveryCode) {
    PixelShaderProgram program(nullptr);
    // Set by hand because parse, which would otherwise fill in the program, does not run here.
    program.hasError = false;
    for (int32_t shift = 0; shift < 8; ++shift) {
        // One counter drives three codes. In the result code the low three bits choose the scale
        // and 8 adds .sat; the write mask is the counter itself; the source modifier is a single
        // bit. For 5 the result code is 13, giving .quarter.sat, the mask 5 gives .rb (1 + 4), and
        // the modifier 32 gives c5.g.
        program.addUnaryOp(1, kPsMov, shift | 8, kPsR0, shift, kPsC0 + shift, 1 << shift);
    }
    // Register 99 does not exist, so the error words appear in its place in the text, while 2 and
    // 3 are v0 and v1.
    program.addBinaryOp(1, kPsSub, 0, 99, 0, 2, 0, 3, 0);
    // Destination 9 is r5, mask 12 is blue plus alpha (4 + 8), and the modifier 255 sets all eight
    // bits, which shows the order the suffixes are written in. Sources 0 and 1 are the literals
    // and 15 is t5.
    program.addTernaryOp(1, kPsCmp, 0, 9, 12, 0, 255, 1, 0, 15, 0);
    program.addPassTexCoord(1, 4, 10, 7);
    // An opcode the writer does not know becomes a comment line, and the text still closes its
    // pass.
    PixelShaderInstruction strange;
    strange.opcode = 40;
    program.instructions.push_back(strange);
    const std::string text = opengltools::writeATITextShader(program);
    EXPECT_NE(text.find("    MOV  r0.sat, c0.neg;\n"
                        "    MOV  r0.r.2x.sat, c1.comp;\n"
                        "    MOV  r0.g.4x.sat, c2.2x;\n"
                        "    MOV  r0.rg.8x.sat, c3.bias;\n"
                        "    MOV  r0.b.half.sat, c4.r;\n"
                        "    MOV  r0.rb.quarter.sat, c5.g;\n"
                        "    MOV  r0.gb.eighth.sat, c6.b;\n"
                        "    MOV  r0.rgb.sat, c7.a;\n"
                        "    SUB  internal error, unknown regname, v0, v1;\n"
                        "    CND0 r5.ba, 0.r.g.b.a.neg.2x.bias.comp, 1, t5;\n"
                        "  PassTexCoord r0, t0internal error, unknown threeTupleSelect;\n"
                        "# internal error: not implemented opcode\n"
                        "EndPass;\n"),
              std::string::npos)
        << text;
}

// A driver with the ATI extensions, a folder for shader files and the log.
class PixelShaderLoading : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        RendererCapabilities caps;
        caps.glVersion = 14;
        caps.hasAtiFragmentShader = true;
        caps.hasAtiTextFragmentShader = true;
        setRendererCapabilities(caps);
    }
    void TearDown() override {
        // Capabilities outlive the fixture, so they go back to their defaults or the next test
        // would still see the ATI extensions.
        setRendererCapabilities({});
        logClose();
    }
    std::string write(const std::string& name, const std::string& text) {
        writeTestFile(folder.path / name, text);
        return folder.file(name);
    }
    // Starts from the current capabilities, so the GL version from SetUp stays in force and only
    // the choice of path changes.
    static void useOnly(bool text, bool calls) {
        RendererCapabilities caps = getRendererCapabilities();
        caps.hasAtiTextFragmentShader = text;
        caps.hasAtiFragmentShader = calls;
        setRendererCapabilities(caps);
    }

    gl::RecordingBackend driver;
    TempFolder folder{"pixelshader"};
};

// SetUp offers both extensions, and the calls recorded here are those of the text path, so that
// path is preferred when both exist.
TEST_F(PixelShaderLoading, TheTextPathCompilesTheProgramAsAnARBProgram) {
    const std::string path = write("water_ati.psh.txt", kPhaseProgram);
    opengltools::OpenGLATIFragmentShader* shader = opengltools::loadPixelShader(path);
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    auto program = parsed(kPhaseProgram);
    const std::string text = opengltools::writeATITextShader(*program);
    const std::string target = n(GL_TEXT_FRAGMENT_SHADER_ATI);
    // The fifth call is compared with itself only to hold its place in the list; the two checks
    // after this one look at its name and first argument.
    EXPECT_EQ(driver.texts(),
              (Texts{"glGenProgramsARB(1, {1})", "glEnable(" + target + ")", "glBindProgramARB(" + target + ", 1)",
                     "glProgramStringARB(" + target + ", " + n(GL_PROGRAM_FORMAT_ASCII_ARB) + ", " +
                         std::to_string(text.size()) + ", \"" + text + "\")",
                     driver.texts()[4], "glBindProgramARB(" + target + ", 0)", "glDisable(" + target + ")"}));
    EXPECT_EQ(driver.calls()[4].name, std::string("glGetIntegerv"));
    EXPECT_EQ(driver.calls()[4].integer(0), GL_PROGRAM_ERROR_POSITION_ARB);
    EXPECT_EQ(getCollectedLogText(), "Program:\n" + text + "\n");

    driver.clear();
    const float values[4] = {0.5f, 0.25f, 1.0f, 0.0f};
    shader->bind();
    shader->setConstant(6, values);
    // Indices run from 0 to 7. Both 8 and -1 are ignored, so only the call for index 6 appears in
    // the list below.
    shader->setConstant(8, values);
    shader->setConstant(-1, values);
    shader->unbind();
    shader->release();
    EXPECT_EQ(driver.texts(), (Texts{"glEnable(" + target + ")", "glBindProgramARB(" + target + ", 1)",
                                     "glProgramEnvParameter4fvARB(" + target + ", 6, {0.5, 0.25, 1, 0})",
                                     "glBindProgramARB(" + target + ", 0)", "glDisable(" + target + ")",
                                     "glDeleteProgramsARB(1, {1})"}));
}

TEST_F(PixelShaderLoading, ATextTheDriverRefusesIsLoggedAndDeleted) {
    // These are the driver's answers after the program text is handed over. The position 42 tells
    // the loader that the text was refused; the loading test before this one presets no position
    // and succeeds.
    driver.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, 42);
    driver.setString(GL_PROGRAM_ERROR_STRING_ARB, "line 7: unexpected token");
    const std::string path = write("bad.psh", "ps.1.4\nmov r0, c0\n");
    EXPECT_EQ(opengltools::loadPixelShader(path), nullptr);
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("ATI text fragment program error at position: 42\nline 7: unexpected token\nProgram:\n!!ATIfs1.0"),
              std::string::npos)
        << log;
    // A refused program must leave nothing behind: it is deleted once, and the last bind on the
    // target is to 0.
    EXPECT_EQ(driver.count("glDeleteProgramsARB"), 1u);
    EXPECT_EQ(driver.callsNamed("glBindProgramARB").back().integer(1), 0);
}

TEST_F(PixelShaderLoading, TheBuilderIssuesColourAndAlphaOperationsByTheWriteMask) {
    useOnly(false, true);
    // The write masks cover each way an operation is issued. No mask counts as 0 and writes all
    // channels, .a is 8, .rgba is 15, .rb is 5 (1 + 4). The last one, .rga, is 11 (1 + 2 + 8), so
    // it needs a colour operation for red and green and an alpha operation as well.
    const std::string path = write("calls.psh",
                                   "ps.1.4\ndef c2, 1, 0.5, 0, 1\ntexcrd r1, t1_da\ntexld r2, r1\nphase\n"
                                   "mov r0, c0\nmov_sat r0.a, -v0.a\nmov_x4 r0.rgba, 1-c1_bx2\nmul r1.rb, r2.g, v1_x2\n"
                                   "mad_d2 r3.rga, r0, r1, 0\n");
    opengltools::OpenGLATIFragmentShader* shader = opengltools::loadPixelShader(path);
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    const std::string r0 = n(GL_REG_0_ATI);
    const std::string mov = n(GL_MOV_ATI);
    const std::string none = "0";
    const std::string c0 = n(GL_CON_0_ATI);
    const std::string c1 = n(GL_CON_0_ATI + 1);
    const std::string rgb = n(GL_RED_BIT_ATI | GL_GREEN_BIT_ATI | GL_BLUE_BIT_ATI);
    const std::string complement2xBias = n(GL_COMP_BIT_ATI | GL_2X_BIT_ATI | GL_BIAS_BIT_ATI);
    // One glGetError follows each source instruction, not each GL call, so a colour and alpha pair
    // shares one. The two in a row after glSampleMapATI belong to texld and to phase, which issues
    // no command of its own.
    EXPECT_EQ(driver.texts(),
              (Texts{
                  "glGenFragmentShadersATI(1)",
                  "glBindFragmentShaderATI(1)",
                  "glBeginFragmentShaderATI()",
                  "glSetFragmentShaderConstantATI(" + n(GL_CON_0_ATI + 2) + ", {1, 0.5, 0, 1})",
                  "glGetError()",
                  "glPassTexCoordATI(" + n(GL_REG_0_ATI + 1) + ", " + n(GL_TEXTURE1_ARB) + ", " + n(GL_SWIZZLE_STQ_DQ_ATI) + ")",
                  "glGetError()",
                  "glSampleMapATI(" + n(GL_REG_0_ATI + 2) + ", " + n(GL_REG_0_ATI + 1) + ", " + n(GL_SWIZZLE_STR_ATI) + ")",
                  "glGetError()",
                  "glGetError()",
                  // Mask 0: both operations, the colour one with colour mask GL_NONE.
                  "glColorFragmentOp1ATI(" + mov + ", " + r0 + ", 0, 0, " + c0 + ", 0, 0)",
                  "glAlphaFragmentOp1ATI(" + mov + ", " + r0 + ", 0, " + c0 + ", 0, 0)",
                  "glGetError()",
                  // Mask 8: the alpha operation only.
                  "glAlphaFragmentOp1ATI(" + mov + ", " + r0 + ", " + n(GL_SATURATE_BIT_ATI) + ", " +
                      n(GL_PRIMARY_COLOR_ARB) + ", " + n(GL_ALPHA) + ", " + n(GL_NEGATE_BIT_ATI) + ")",
                  "glGetError()",
                  // Mask 15: both, the colour one with red, green and blue.
                  "glColorFragmentOp1ATI(" + mov + ", " + r0 + ", " + rgb + ", " + n(GL_4X_BIT_ATI) + ", " + c1 +
                      ", 0, " + complement2xBias + ")",
                  "glAlphaFragmentOp1ATI(" + mov + ", " + r0 + ", " + n(GL_4X_BIT_ATI) + ", " + c1 + ", 0, " +
                      complement2xBias + ")",
                  "glGetError()",
                  // Masks 1 to 7: the colour operation only.
                  "glColorFragmentOp2ATI(" + n(GL_MUL_ATI) + ", " + n(GL_REG_0_ATI + 1) + ", " +
                      n(GL_RED_BIT_ATI | GL_BLUE_BIT_ATI) + ", 0, " + n(GL_REG_0_ATI + 2) + ", " + n(GL_GREEN) +
                      ", 0, " + n(GL_SECONDARY_INTERPOLATOR_ATI) + ", 0, " + n(GL_2X_BIT_ATI) + ")",
                  "glGetError()",
                  "glColorFragmentOp3ATI(" + n(GL_MAD_ATI) + ", " + n(GL_REG_0_ATI + 3) + ", " +
                      n(GL_RED_BIT_ATI | GL_GREEN_BIT_ATI) + ", " + n(GL_HALF_BIT_ATI) + ", " + r0 + ", 0, 0, " +
                      n(GL_REG_0_ATI + 1) + ", 0, 0, " + n(GL_ZERO) + ", 0, 0)",
                  "glAlphaFragmentOp3ATI(" + n(GL_MAD_ATI) + ", " + n(GL_REG_0_ATI + 3) + ", " + n(GL_HALF_BIT_ATI) +
                      ", " + r0 + ", 0, 0, " + n(GL_REG_0_ATI + 1) + ", 0, 0, " + n(GL_ZERO) + ", 0, 0)",
                  "glGetError()",
                  "glEndFragmentShaderATI()",
                  "glBindFragmentShaderATI(0)",
              }));
    (void)none;
    driver.clear();
    const float values[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    shader->bind();
    shader->setConstant(7, values);
    // Index 8 is past the last constant here too and records no call.
    shader->setConstant(8, values);
    shader->unbind();
    shader->release();
    EXPECT_EQ(driver.texts(), (Texts{"glBindFragmentShaderATI(1)", "glEnable(" + n(GL_FRAGMENT_SHADER_ATI) + ")",
                                     "glSetFragmentShaderConstantATI(" + n(GL_CON_0_ATI + 7) + ", {1, 0, 0, 1})",
                                     "glDisable(" + n(GL_FRAGMENT_SHADER_ATI) + ")", "glBindFragmentShaderATI(0)",
                                     "glDeleteFragmentShaderATI(1)"}));
}

TEST_F(PixelShaderLoading, TheBuilderStopsAtTheFirstGLErrorNamingTheLineAndCommand) {
    useOnly(false, true);
    const std::string path = write("error.psh", "ps.1.4\nmov r0, c0\n\ndp3 r1, r0, c1\nmov r2, r1\n");
    driver.pushError(GL_NO_ERROR);
    driver.pushError(GL_INVALID_OPERATION);
    EXPECT_EQ(opengltools::loadPixelShader(path), nullptr);
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("Error while creating ATI fragment shader: "), std::string::npos) << log;
    EXPECT_NE(log.find("!\nIn line: 4, at command: DOT3 \n"), std::string::npos) << log;
    EXPECT_EQ(driver.count("glColorFragmentOp2ATI"), 1u);
    EXPECT_EQ(driver.count("glColorFragmentOp1ATI"), 1u) << "the third instruction is not issued";
    // After the error the definition that was begun is still ended, and the shader is then deleted
    // as the last call.
    EXPECT_EQ(driver.count("glEndFragmentShaderATI"), 1u);
    EXPECT_EQ(driver.texts().back(), "glDeleteFragmentShaderATI(1)");
}

TEST_F(PixelShaderLoading, APs11FileMakesAShaderWithNoInstructions) {
    useOnly(false, true);
    // The second instruction lacks a comma, which a ps.1.4 source would be refused for. Here the
    // load succeeds with nothing between begin and end, so the body of a ps.1.1 source is not
    // translated.
    const std::string path = write("old.psh", "ps.1.1\ntex t0\nmov r0 t0\n");
    opengltools::OpenGLATIFragmentShader* shader = opengltools::loadPixelShader(path);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(driver.texts(), (Texts{"glGenFragmentShadersATI(1)", "glBindFragmentShaderATI(1)",
                                     "glBeginFragmentShaderATI()", "glEndFragmentShaderATI()",
                                     "glBindFragmentShaderATI(0)"}));
    shader->release();
}

TEST_F(PixelShaderLoading, FailuresLogOneLineAndGiveNull) {
    EXPECT_EQ(opengltools::loadPixelShader(folder.file("none.psh")), nullptr);
    EXPECT_EQ(getCollectedLogText(), "Cannot find shader file: " + folder.file("none.psh") + "\n");
    // Closing and reopening empties the collected text, so the next comparison sees the message of
    // its own case alone.
    logClose();
    logOpen();
    const std::string bad = write("bad.psh", "ps.1.4\nmov r0, r1 r2\n");
    EXPECT_EQ(opengltools::loadPixelShader(bad), nullptr);
    EXPECT_EQ(getCollectedLogText(), "Error in pixel shader " + bad + ": syntax error in line 2\n");
    logClose();
    logOpen();
    // This refusal has the prefix "Error in pixel shader" and the word "operation". The checker
    // used further down has "Error in ATI shader" and "instruction", so the two messages tell
    // which stage said no.
    const std::string kill = write("kill.psh", "ps.1.4\ntexkill r0\n");
    EXPECT_EQ(opengltools::loadPixelShader(kill), nullptr);
    EXPECT_EQ(getCollectedLogText(), "Error in pixel shader " + kill + ": texkill operation not supported\n");
    logClose();
    logOpen();
    const std::string early = write("early.psh", "ps.1.4\nmov r0, v0\nphase\nmov r0, r0\n");
    EXPECT_EQ(opengltools::loadPixelShader(early), nullptr);
    EXPECT_EQ(getCollectedLogText(),
              "Error in ATI shader " + early + ": v0 and v1 cannot be used in first phase of shader\n");
    // Each failure so far came before any GL call, so there was no shader object to release.
    EXPECT_TRUE(driver.calls().empty());

    // Neither extension: null without a message.
    logClose();
    logOpen();
    useOnly(false, false);
    // The source is valid, so the null result can come only from the missing extensions.
    const std::string good = write("good.psh", "ps.1.4\nmov r0, v0\n");
    EXPECT_EQ(opengltools::loadPixelShader(good), nullptr);
    EXPECT_EQ(getCollectedLogText(), "");
    EXPECT_TRUE(driver.calls().empty());
}

// build fills an empty program, and reason is the message expected after the file name. An empty
// reason means the check must pass and log nothing.
struct CheckCase {
    const char* name;
    std::function<void(PixelShaderProgram&)> build;
    const char* reason;
};

// An unsupported opcode is refused in either pass, and the earliest in the list is the one
// reported. The scan for v0 and v1 covers sources and destination, but only in instructions before
// a phase; a program without a phase is one output pass and may use both registers.
TEST(PixelShaderCheck, RefusesWhatNeitherATIPathCanDoFirstFaultFirst) {
    const auto op = [](int32_t opcode) {
        return [opcode](PixelShaderProgram& p) {
            PixelShaderInstruction in;
            in.opcode = opcode;
            p.instructions.push_back(in);
        };
    };
    const auto then = [](std::function<void(PixelShaderProgram&)> a, std::function<void(PixelShaderProgram&)> b) {
        // Both steps are captured by value, because the returned function runs in the loop below,
        // long after the parameters are gone.
        return [a, b](PixelShaderProgram& p) {
            a(p);
            b(p);
        };
    };
    const auto phase = [](PixelShaderProgram& p) { p.addPhase(9); };
    const CheckCase cases[] = {
        {"texdepth", op(kPsTexDepth), "texdepth instruction not supported"},
        {"texkill", op(kPsTexKill), "texkill instruction not supported"},
        {"bem", op(kPsBem), "bem instruction not supported"},
        {"first of two", then(op(kPsBem), op(kPsTexDepth)), "bem instruction not supported"},
        {"after the phase too", then(phase, op(kPsTexKill)), "texkill instruction not supported"},
        {"texcrd from v0", then([](PixelShaderProgram& p) { p.addPassTexCoord(1, 4, kPsV0, 0); }, phase),
         "v0 and v1 cannot be used in first phase of shader"},
        {"mov to v1", then([](PixelShaderProgram& p) { p.addUnaryOp(1, kPsMov, 0, kPsV1, 0, 4, 0); }, phase),
         "v0 and v1 cannot be used in first phase of shader"},
        {"mul source 1", then([](PixelShaderProgram& p) { p.addBinaryOp(1, kPsMul, 0, 4, 0, 5, 0, kPsV0, 0); }, phase),
         "v0 and v1 cannot be used in first phase of shader"},
        {"mad source 2",
         then([](PixelShaderProgram& p) { p.addTernaryOp(1, kPsMad, 0, 4, 0, 5, 0, 6, 0, kPsV1, 0); }, phase),
         "v0 and v1 cannot be used in first phase of shader"},
        {"mov leaves source 1 alone",
         then(
             [](PixelShaderProgram& p) {
                 p.addUnaryOp(1, kPsMov, 0, 4, 0, 5, 0);
                 // A mov reads one source, so a register left in the second slot must not count as
                 // a use of v0.
                 p.instructions.back().source1 = kPsV0;
             },
             phase),
         ""},
        {"def is not looked at", then([](PixelShaderProgram& p) { p.addConstant(1, kPsV0, 0, 0, 0, 0); }, phase), ""},
        {"v0 in the second pass", then(phase, [](PixelShaderProgram& p) { p.addUnaryOp(1, kPsMov, 0, 4, 0, kPsV0, 0); }),
         ""},
        {"no phase, no scan", [](PixelShaderProgram& p) { p.addUnaryOp(1, kPsMov, 0, 4, 0, kPsV0, 0); }, ""},
    };
    for (const CheckCase& c : cases) {
        logOpen();
        PixelShaderProgram program(nullptr);
        c.build(program);
        const bool passed = opengltools::checkPixelShaderProgram(program, "water.psh");
        // An empty reason turns into an expected true, so passing and failing rows share the same
        // two checks.
        EXPECT_EQ(passed, c.reason[0] == '\0') << c.name;
        EXPECT_EQ(getCollectedLogText(),
                  c.reason[0] == '\0' ? "" : std::string("Error in ATI shader water.psh: ") + c.reason + "\n")
            << c.name;
        logClose();
    }
}

} // namespace
} // namespace vx3d
