/*
 * Checks the way from an NVIDIA shader text to two GL display lists, one that switches the shader
 * on and one that switches it off. The text is parsed into a program, the program is checked
 * against the renderer's capabilities, and only then are the lists recorded and run once each. The
 * rule tests call the check directly, while the others write a file, load it and compare the
 * recorded calls with texts built from GL constants. Capabilities, log and recording driver are
 * state shared by these steps, so each test sets or clears them before it compares.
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
#include "engine/shader/NVidiaShaderLoader.h"
#include "engine/shader/NVidiaShaderProgram.h"
#include "engine/shader/OpenGLNVidiaShader.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;

// Recorded calls show their enum arguments as decimal numbers, so the expected texts are put
// together in the same form.
std::string n(GLenum value) { return std::to_string(value); }

// A set under which every extension the check asks about is present, with four texture units and
// eight general combiners. Tests start from it and take away single fields, so that a refusal has
// one cause.
RendererCapabilities nvidiaCapabilities() {
    RendererCapabilities caps;
    caps.glVersion = 14;
    caps.hasMultitexture = true;
    caps.textureUnits = 4;
    caps.hasNvTextureShader = true;
    caps.hasNvTextureShader2 = true;
    caps.hasNvTextureShader3 = true;
    caps.hasNvRegisterCombiners = true;
    caps.generalCombiners = 8;
    return caps;
}

// A driver with NVIDIA's texture shaders and register combiners (unless a test takes them
// away), a folder for shader files and the log.
class NVidiaShaderLoading : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        // The capabilities are global and are set by hand here, apart from the extension string
        // given to the driver. TearDown puts empty ones back, so that no later test inherits
        // these.
        setRendererCapabilities(nvidiaCapabilities());
        driver.setExtensions("GL_ARB_multitexture GL_NV_texture_shader GL_NV_texture_shader2 GL_NV_texture_shader3 "
                             "GL_NV_register_combiners GL_NV_register_combiners2");
    }
    void TearDown() override {
        setRendererCapabilities({});
        logClose();
    }

    // The program of a text, as the loader sees it.
    static bool check(const std::string& text, const std::function<void(NVidiaShaderProgram&)>& change = {}) {
        // The program is given a bare pointer, so the file object is kept in this scope until the
        // check is done.
        auto file = test::shaderText(text);
        NVidiaShaderProgram program(file.get());
        EXPECT_TRUE(program.parse()) << text << ": " << program.errorText;
        // The change comes between parsing and checking, so a case can reach a state through a
        // field instead of the text, such as a texture shader version of 4 or an output marked as
        // not defined.
        if (change) {
            change(program);
        }
        // The name only appears in the log message; no file of that name is written.
        return opengltools::checkNVidiaProgram(program, "water.nvs");
    }

    // Gives back the full path, which the tests pass to the loader and also expect to find in its
    // log messages.
    std::string write(const std::string& name, const std::string& text) {
        writeTestFile(folder.path / name, text);
        return folder.file(name);
    }

    // The calls of one display list, from glNewList to glEndList.
    Texts listCalls(GLuint list) const {
        Texts out;
        bool inside = false;
        for (const gl::RecordedCall& call : driver.calls()) {
            const std::string name = call.name;
            if (name == "glNewList") {
                // The first argument is the list's number, so calls recorded for another list are
                // passed over. The continue keeps glNewList itself out of the result.
                inside = call.integer(0) == list;
                continue;
            }
            // The flag is cleared before it is tested below, so glEndList is left out as well.
            if (name == "glEndList") {
                inside = false;
            }
            if (inside) {
                out.push_back(call.text());
            }
        }
        return out;
    }

    gl::RecordingBackend driver;
    TempFolder folder{"nvshader"};
};

// One program text with the answer the check should give. The caps function alters the
// capabilities before the check and the change function alters the parsed program; when they are
// empty, the case runs with the full capabilities and the text as it stands.
struct CheckCase {
    std::string text;
    const char* reason;  // empty: the program passes
    std::function<void(RendererCapabilities&)> caps = {};
    std::function<void(NVidiaShaderProgram&)> change = {};
};

// The two output assignments and the closing brace that finish a register combiner block. The text
// put before it has to leave that block open.
const char* const kOuts = " out.rgb = col0; out.a = col0; }";

TEST_F(NVidiaShaderLoading, TheCheckReportsTheFirstRuleBrokenWithItsReason) {
    const std::string outs = kOuts;
    // Puts general stages into a version 2 block: the body "{ rgb { spare0 = col0; } }" becomes
    // "nvRegCombiners2 { { rgb { spare0 = col0; } } out.rgb = col0; out.a = col0; }".
    const auto rc = [&](const std::string& body) { return "nvRegCombiners2 { " + body + outs; };
    // Passing cases stand beside failing ones to show where a limit lies. With two general
    // combiners, three stages fail and two pass. In the second texture stage,
    // dot_product(expand(tex0)) passes, but expand(tex1) fails because tex1 is that stage itself
    // and only an earlier one may be read. The blue channel is refused as an rgb source and
    // accepted as an alpha source.
    const std::vector<CheckCase> cases = {
        // Texture shaders.
        {"nvTexShader { texture_2d(); }", "unknown texture shader version", {},
         [](NVidiaShaderProgram& p) { p.textureShaderVersion = 4; }},
        {"nvTexShader3 { texture_2d(); }", "unsupported texture shader version",
         [](RendererCapabilities& c) { c.hasNvTextureShader3 = false; }},
        {"nvTexShader2 { texture_2d(); }", "unsupported texture shader version",
         [](RendererCapabilities& c) { c.hasNvTextureShader2 = false; }},
        {"nvTexShader { texture_2d(); }", "unsupported texture shader version",
         [](RendererCapabilities& c) { c.hasNvTextureShader = false; }},
        {"nvTexShader { nop(); nop(); nop(); nop(); nop(); }", "too many tex instructions"},
        {"nvTexShader { dependent_ar(tex0); }", "program not allowed at first stage"},
        {"nvTexShader { texture_2d(); offset_2d(tex1, 1, 0, 0, 1); }",
         "program's previous tex stage must be smaller than current stage"},
        {"nvTexShader { texture_2d(); dot_product(expand(tex1)); }",
         "program's previous tex stage must be smaller than current stage"},
        {"nvTexShader { texture_2d(); dot_product(expand(tex0)); }", ""},
        {"nvTexShader { texture_2d(); dot_product_tex_2d(tex0); }", "program not allowed at second stage"},
        {"nvTexShader3 { texture_2d(); dot_product_tex_1d(tex0); }", "program not allowed at second stage"},
        {"nvTexShader { texture_2d(); dot_product(tex0); dot_product_reflect_cube(tex0); }",
         "program not allowed at third stage"},
        {"nvTexShader { texture_2d(); dot_product(tex0); dot_product(tex0); dot_product_reflect_cube(tex0); }", ""},
        {"nvTexShader { texture_2d(); dot_product(tex0); dot_product(tex0); dot_product_diffuse_cube(tex0); }",
         "program not allowed at forth stage"},
        // General combiners.
        {"nvRegCombiners {" + outs, "unsupported register combiners version",
         [](RendererCapabilities& c) { c.hasNvRegisterCombiners = false; }},
        {rc("{ rgb { spare0 = col0; } } { rgb { spare0 = col0; } } { rgb { spare0 = col0; } }"),
         "too many combiner stages", [](RendererCapabilities& c) { c.generalCombiners = 2; }},
        {rc("{ rgb { spare0 = col0; } } { rgb { spare0 = col0; } }"), "",
         [](RendererCapabilities& c) { c.generalCombiners = 2; }},
        {rc("{ rgb { const0 = col0; } }"), "const not allowed as destination register"},
        {rc("{ alpha { spare0 = col0; spare1 = col1; const1 = mux(); } }"),
         "const not allowed as destination register"},
        {rc("{ rgb { fog = col0; } }"), "fog not allowed as destination register"},
        {rc("{ alpha { spare0 = col0; zero = col1; } }"), "zero not allowed as destination register"},
        // The outputs are looked at before the operands.
        {rc("{ rgb { spare0 = discard; zero = col0; } }"), "zero not allowed as destination register"},
        {rc("{ alpha { spare0 = discard * col0; } }"), "discard not allowed as source register"},
        {rc("{ rgb { spare0 = col0; spare1 = col1 . discard; } }"), "discard not allowed as source register"},
        {rc("{ rgb { spare0 = col0.b; } }"), ".b not allowed as rgb source channel"},
        {rc("{ alpha { spare0 = col0.b; } }"), ""},
        {rc("{ alpha { spare0 = unsigned(col0.rgb); } }"), ".rgb not allowed as alpha source channel"},
        {rc("{ rgb { spare0 = fog.a * col0; } }"), "fog alpha not allowed as source register in general combiner"},
        {rc("{ alpha { spare0 = fog; } }"), "fog alpha not allowed as source register in general combiner"},
        {rc("{ rgb { spare0 = fog * col0; } alpha { spare0 = fog.b; } }"), ""},
        {"nvRegCombiners { { const0 = (1, 1, 1, 1); rgb { spare0 = col0; } }" + outs,
         "local consts not supported in register combiners v1"},
        {rc("{ const0 = (1, 1, 1, 1); rgb { spare0 = col0; } }"), ""},
        // Final product.
        {"nvRegCombiners { final_product = col0; out.rgb = final_product; out.a = col0; }",
         "final_product must be product"},
        {"nvRegCombiners { final_product = col0 * final_product;" + outs,
         "final_product cannot be used as input of final_product"},
        {"nvRegCombiners { final_product = color_sum * col0;" + outs,
         "color_sum cannot be used as input of final_product"},
        {"nvRegCombiners { final_product = col0 * col1.b;" + outs, "blue channel not allowed for final_product input"},
        {"nvRegCombiners { final_product = expand(col0) * col1;" + outs, "invalid mapping for final_product input"},
        {"nvRegCombiners { final_product = col0 * discard;" + outs, "discard not allowed as input"},
        {"nvRegCombiners { final_product = unsigned_invert(col0) * unsigned(col1.a);" + outs, ""},
        // out.rgb
        {"nvRegCombiners {" + outs, "out.rgb not defined", {}, [](NVidiaShaderProgram& p) { p.outRgb.defined = false; }},
        {"nvRegCombiners { out.rgb = color_sum * color_sum; out.a = col0; }", "color_sum * color_sum not allowed"},
        {"nvRegCombiners { out.rgb = lerp(color_sum, col0, col1); out.a = col0; }", "lerp(color_sum, ...) not allowed"},
        {"nvRegCombiners { out.rgb = lerp(col0, col1, zero) + -col0; out.a = col0; }",
         "invalid mapping for out.rgb input"},
        {"nvRegCombiners { out.rgb = col0 * col1.b; out.a = col0; }", "blue channel not allowed for out.rgb input"},
        {"nvRegCombiners { out.rgb = col0 + color_sum.a; out.a = col0; }",
         "alpha channel not allowed for color_sum or final_product"},
        {"nvRegCombiners { out.rgb = final_product; out.a = col0; }", "final_product must be defined before using it"},
        {"nvRegCombiners { out.rgb = col0 + discard; out.a = col0; }", "discard not allowed as input"},
        // Inputs that the kind does not use are not looked at.
        {"nvRegCombiners { out.rgb = col0; out.a = col0; }", "", {},
         [](NVidiaShaderProgram& p) { p.outRgb.source[1] = kRegDiscard; }},
        // out.a
        {"nvRegCombiners {" + outs, "out.a not defined", {}, [](NVidiaShaderProgram& p) { p.outAlpha.defined = false; }},
        {"nvRegCombiners { out.rgb = col0; out.a = col0 * col1; }", "out.a must have simple assignment"},
        {"nvRegCombiners { out.rgb = col0; out.a = col0.rgb; }", "rgb channel not allowed for out.a input"},
        {"nvRegCombiners { final_product = col0 * col1; out.rgb = col0; out.a = final_product; }",
         "final_product not allowed for out.a"},
        {"nvRegCombiners { out.rgb = col0; out.a = color_sum; }", "color_sum not allowed for out.a"},
        {"nvRegCombiners { out.rgb = col0; out.a = half_bias(col0); }", "invalid mapping for out.a input"},
        {"nvRegCombiners { out.rgb = col0; out.a = discard; }", "discard not allowed as input"},
        {"nvTexShader { texture_2d(); } nvRegCombiners { out.rgb = tex0; out.a = unsigned_invert(tex0.b); }", ""},
    };
    for (const CheckCase& c : cases) {
        // Each case starts from a fresh copy, so a capability taken away by one case is back for
        // the next.
        RendererCapabilities caps = nvidiaCapabilities();
        if (c.caps) {
            c.caps(caps);
        }
        setRendererCapabilities(caps);
        getCollectedLogText();
        // Closing and reopening the log drops the text collected so far, so the comparison below
        // sees only what this case logs.
        logClose();
        logOpen();
        const bool passed = check(c.text, c.change);
        // An empty reason means that the program has to pass.
        EXPECT_EQ(passed, c.reason[0] == '\0') << c.text;
        const std::string expected =
            c.reason[0] == '\0' ? "" : std::string("Error in nVidia shader water.nvs: ") + c.reason + "\n";
        // The whole text is compared, so a second message after the first broken rule would fail
        // the case, as would any message from a program that passes.
        EXPECT_EQ(getCollectedLogText(), expected) << c.text;
    }
}

TEST_F(NVidiaShaderLoading, CombinersTwoAndPerStageConstantsNeedTheirEntryPoint) {
    const std::string outs = kOuts;
    // The capabilities still allow register combiners; only the function is gone, so the refusal
    // below comes from the entry point alone.
    driver.removeEntryPoint("glCombinerStageParameterfvNV");
    // The text sets no constant in a stage, so asking for version 2 is by itself enough to need
    // the function.
    EXPECT_FALSE(check("nvRegCombiners2 {" + outs));
    EXPECT_EQ(getCollectedLogText(), "Error in nVidia shader water.nvs: unsupported register combiners version\n");
    // The same body under version 1 passes, since that version does not use the function.
    EXPECT_TRUE(check("nvRegCombiners {" + outs));
}

TEST_F(NVidiaShaderLoading, AOneStageTextureShaderSwitchesTheOtherUnitsOffAndResetsOnlyItsOwn) {
    const std::string path = write("one.nvs", "nvTexShader { texture_2d(); }");
    opengltools::OpenGLNVidiaShader* shader = opengltools::loadNVidiaShader(path);
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    // Both strings are beginnings of a call. Appending a number and a bracket completes it, so env
    // + "0)" is the call that sets a unit's operation to none.
    const std::string env = "glTexEnvi(" + n(GL_TEXTURE_SHADER_NV) + ", " + n(GL_SHADER_OPERATION_NV) + ", ";
    const std::string unit = "glActiveTextureARB(";
    // Unit 0 gets its operation and an error check. Units 1 to 3 are then set to operation 0,
    // because GL keeps each unit's operation and one left by another shader would still take
    // effect. The texture shader is enabled last, when all four units are set.
    EXPECT_EQ(listCalls(shader->enableList),
              (Texts{unit + n(GL_TEXTURE0_ARB) + ")", env + n(GL_TEXTURE_2D) + ")", "glGetError()",
                     unit + n(GL_TEXTURE1_ARB) + ")", env + "0)", unit + n(GL_TEXTURE2_ARB) + ")", env + "0)",
                     unit + n(GL_TEXTURE3_ARB) + ")", env + "0)", "glEnable(" + n(GL_TEXTURE_SHADER_NV) + ")"}));
    // Switching off disables the texture shader first and then resets unit 0 alone, the one unit
    // to which this shader gave an operation.
    EXPECT_EQ(listCalls(shader->disableList), (Texts{"glDisable(" + n(GL_TEXTURE_SHADER_NV) + ")",
                                                     unit + n(GL_TEXTURE0_ARB) + ")", env + "0)"}));
    // The text has no register combiner block, so the combiners are left alone.
    EXPECT_EQ(driver.count("glCombinerParameteriNV"), 0u);
    // The lists are made in compile mode, then run once each.
    EXPECT_EQ(driver.callsNamed("glNewList")[0].integer(1), GL_COMPILE);
    const Texts all = driver.texts();
    // The load ends with four calls: each list is run once and followed by an error check, the
    // enable list first and the disable list second, so loading leaves the shader switched off.
    const Texts tail(all.end() - 4, all.end());
    EXPECT_EQ(tail, (Texts{"glCallList(" + std::to_string(shader->enableList) + ")", "glGetError()",
                           "glCallList(" + std::to_string(shader->disableList) + ")", "glGetError()"}));

    // From here on only the calls of using and releasing the shader are recorded; enable and
    // disable each run one list, without an error check.
    driver.clear();
    shader->enable();
    shader->disable();
    // The list numbers are copied out before the release, because the shader may no longer exist
    // when the expected texts are built.
    const std::string e = std::to_string(shader->enableList);
    const std::string d = std::to_string(shader->disableList);
    shader->release();
    EXPECT_EQ(driver.texts(),
              (Texts{"glCallList(" + e + ")", "glCallList(" + d + ")", "glDeleteLists(" + e + ", 1)",
                     "glDeleteLists(" + d + ", 1)"}));

    // A nop stage is not reset: only operations other than GL_NONE are.
    const std::string second = write("two.nvs", "nvTexShader { nop(); cull_fragment(LESS_THAN_ZERO, GEQUAL_TO_ZERO, "
                                                "GEQUAL_TO_ZERO, LESS_THAN_ZERO); }");
    shader = opengltools::loadNVidiaShader(second);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(listCalls(shader->disableList), (Texts{"glDisable(" + n(GL_TEXTURE_SHADER_NV) + ")",
                                                     unit + n(GL_TEXTURE1_ARB) + ")", env + "0)"}));
    const Texts on = listCalls(shader->enableList);
    // Index 4 comes after the three calls for stage 0 (unit, operation, error check) and the
    // selection of unit 1. The four comparisons keep the order of the text, with LESS_THAN_ZERO
    // turned into GL_LESS and GEQUAL_TO_ZERO into GL_GEQUAL, and they are set before the
    // operation.
    EXPECT_EQ(on[4], "glTexEnviv(" + n(GL_TEXTURE_SHADER_NV) + ", " + n(GL_CULL_MODES_NV) + ", {" + n(GL_LESS) + ", " +
                         n(GL_GEQUAL) + ", " + n(GL_GEQUAL) + ", " + n(GL_LESS) + "})");
    EXPECT_EQ(on[5], env + n(GL_CULL_FRAGMENT_NV) + ")");
    shader->release();
}

TEST_F(NVidiaShaderLoading, StageParametersFollowTheirGroup) {
    // The four stages fill all four units. Stages 1 and 2 read the result of stage 0, and stage 3
    // reads that of stage 2.
    const std::string path = write("params.nvs",
                                   "nvTexShader3 { texture_2d(); dot_product(expand(tex0)); dot_product_tex_2d(tex0);\n"
                                   " offset_proj_2d_scale(tex2, 1, 0.5, 0, 2, 0.25, -1); }");
    opengltools::OpenGLNVidiaShader* shader = opengltools::loadNVidiaShader(path);
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    const std::string env = "glTexEnvi(" + n(GL_TEXTURE_SHADER_NV) + ", ";
    const std::string previous = env + n(GL_PREVIOUS_TEXTURE_INPUT_NV) + ", ";
    const std::string mapping = env + n(GL_RGBA_UNSIGNED_DOT_PRODUCT_MAPPING_NV) + ", ";
    const std::string operation = env + n(GL_SHADER_OPERATION_NV) + ", ";
    // In each stage the unit is selected first, then come the previous input and the parameters,
    // then the operation and an error check. expand(tex0) becomes the expand mapping and a plain
    // tex0 the unsigned identity. The six numbers of the last stage are split up: 1, 0.5, 0, 2
    // form the matrix, 0.25 is the scale and -1 the bias. No unit is left over, so none is
    // switched off.
    EXPECT_EQ(listCalls(shader->enableList),
              (Texts{"glActiveTextureARB(" + n(GL_TEXTURE0_ARB) + ")", operation + n(GL_TEXTURE_2D) + ")", "glGetError()",
                     "glActiveTextureARB(" + n(GL_TEXTURE1_ARB) + ")", previous + n(GL_TEXTURE0_ARB) + ")",
                     mapping + n(GL_EXPAND_NORMAL_NV) + ")", operation + n(GL_DOT_PRODUCT_NV) + ")", "glGetError()",
                     "glActiveTextureARB(" + n(GL_TEXTURE2_ARB) + ")", previous + n(GL_TEXTURE0_ARB) + ")",
                     mapping + n(GL_UNSIGNED_IDENTITY_NV) + ")", operation + n(GL_DOT_PRODUCT_TEXTURE_2D_NV) + ")",
                     "glGetError()", "glActiveTextureARB(" + n(GL_TEXTURE3_ARB) + ")", previous + n(GL_TEXTURE2_ARB) + ")",
                     "glTexEnvfv(" + n(GL_TEXTURE_SHADER_NV) + ", " + n(GL_OFFSET_TEXTURE_MATRIX_NV) + ", {1, 0.5, 0, 2})",
                     "glTexEnvf(" + n(GL_TEXTURE_SHADER_NV) + ", " + n(GL_OFFSET_TEXTURE_SCALE_NV) + ", 0.25)",
                     "glTexEnvf(" + n(GL_TEXTURE_SHADER_NV) + ", " + n(GL_OFFSET_TEXTURE_BIAS_NV) + ", -1)",
                     operation + n(GL_OFFSET_PROJECTIVE_TEXTURE_2D_SCALE_NV) + ")", "glGetError()",
                     "glEnable(" + n(GL_TEXTURE_SHADER_NV) + ")"}));
    shader->release();
}

TEST_F(NVidiaShaderLoading, PerStageConstantsGiveTheOtherStagesTheProgramWideOnes) {
    // const1 is set for the whole program and const0 only inside the first stage. The second stage
    // sets neither, so the expected calls show where its values come from.
    const std::string path = write("stages.nvs",
                                   "nvRegCombiners2 {\n const1 = (0.5, 0.25, 0, 1);\n"
                                   " { const0 = (1, 0, 0, 1); rgb { spare0 = expand(tex0) . expand(col0.rgb); "
                                   "spare1 = -tex1 * unsigned(fog); discard = mux(); bias_by_negative_one_half(); }\n"
                                   "   alpha { spare0 = col0.b; } }\n"
                                   " { alpha { spare1 = tex0 * col1; } }\n"
                                   " out.rgb = spare0; out.a = spare1; }");
    opengltools::OpenGLNVidiaShader* shader = opengltools::loadNVidiaShader(path);
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    const Texts on = listCalls(shader->enableList);
    const std::string c0 = n(GL_CONSTANT_COLOR0_NV);
    const std::string c1 = n(GL_CONSTANT_COLOR1_NV);
    const std::string s0 = n(GL_COMBINER0_NV);
    const std::string s1 = n(GL_COMBINER1_NV);
    const std::string rgb = n(GL_RGB);
    const std::string alpha = n(GL_ALPHA);
    // In the first stage's rgb part the dot product fills variables A and B and the plain product
    // fills C and D. Its alpha part is a single value, so col0.b goes to A and an inverted zero,
    // which is 1, to B, giving col0.b * 1, while C and D read zero. A leading minus becomes the
    // signed negate mapping, and unsigned() the unsigned identity.
    const std::string input = "glCombinerInputNV(";
    // One stage with its own constant turns on per-stage constants for the program, so every stage
    // is given both. Stage 0 gets its own const0 and the program's const1; stage 1 gets {0, 0, 0,
    // 0} for const0, which nothing sets for it, and again {0.5, 0.25, 0, 1}. The closing 1, 0, 1
    // of the rgb output says that A and B form a dot product, C and D do not, and the third output
    // is a mux instead of a sum.
    const Texts expected = {
        "glCombinerParameterfvNV(" + c1 + ", {0.5, 0.25, 0, 1})",
        "glEnable(" + n(GL_PER_STAGE_CONSTANTS_NV) + ")",
        "glCombinerStageParameterfvNV(" + s0 + ", " + c0 + ", {1, 0, 0, 1})",
        "glCombinerStageParameterfvNV(" + s0 + ", " + c1 + ", {0.5, 0.25, 0, 1})",
        input + s0 + ", " + rgb + ", " + n(GL_VARIABLE_A_NV) + ", " + n(GL_TEXTURE0_ARB) + ", " + n(GL_EXPAND_NORMAL_NV) + ", " + rgb + ")",
        input + s0 + ", " + rgb + ", " + n(GL_VARIABLE_B_NV) + ", " + n(GL_PRIMARY_COLOR_NV) + ", " + n(GL_EXPAND_NORMAL_NV) + ", " + rgb + ")",
        input + s0 + ", " + rgb + ", " + n(GL_VARIABLE_C_NV) + ", " + n(GL_TEXTURE1_ARB) + ", " + n(GL_SIGNED_NEGATE_NV) + ", " + rgb + ")",
        input + s0 + ", " + rgb + ", " + n(GL_VARIABLE_D_NV) + ", " + n(GL_FOG) + ", " + n(GL_UNSIGNED_IDENTITY_NV) + ", " + rgb + ")",
        input + s0 + ", " + alpha + ", " + n(GL_VARIABLE_A_NV) + ", " + n(GL_PRIMARY_COLOR_NV) + ", " + n(GL_SIGNED_IDENTITY_NV) + ", " + n(GL_BLUE) + ")",
        input + s0 + ", " + alpha + ", " + n(GL_VARIABLE_B_NV) + ", " + n(GL_ZERO) + ", " + n(GL_UNSIGNED_INVERT_NV) + ", " + alpha + ")",
        input + s0 + ", " + alpha + ", " + n(GL_VARIABLE_C_NV) + ", " + n(GL_ZERO) + ", " + n(GL_SIGNED_IDENTITY_NV) + ", " + alpha + ")",
        input + s0 + ", " + alpha + ", " + n(GL_VARIABLE_D_NV) + ", " + n(GL_ZERO) + ", " + n(GL_SIGNED_IDENTITY_NV) + ", " + alpha + ")",
        "glCombinerOutputNV(" + s0 + ", " + rgb + ", " + n(GL_SPARE0_NV) + ", " + n(GL_SPARE1_NV) + ", " + n(GL_DISCARD_NV) +
            ", 0, " + n(GL_BIAS_BY_NEGATIVE_ONE_HALF_NV) + ", 1, 0, 1)",
        "glCombinerOutputNV(" + s0 + ", " + alpha + ", " + n(GL_SPARE0_NV) + ", " + n(GL_DISCARD_NV) + ", " + n(GL_DISCARD_NV) +
            ", 0, 0, 0, 0, 0)",
        "glCombinerStageParameterfvNV(" + s1 + ", " + c0 + ", {0, 0, 0, 0})",
        "glCombinerStageParameterfvNV(" + s1 + ", " + c1 + ", {0.5, 0.25, 0, 1})",
    };
    // The expected calls stop after the constants of stage 1. This check comes first because the
    // range taken below would otherwise run past the end of a shorter list.
    ASSERT_GE(on.size(), expected.size());
    EXPECT_EQ(Texts(on.begin(), on.begin() + static_cast<long>(expected.size())), expected);
    // Two general stages are in the text, so the combiner count is 2.
    EXPECT_EQ(driver.callsNamed("glCombinerParameteriNV")[0].text(),
              "glCombinerParameteriNV(" + n(GL_NUM_GENERAL_COMBINERS_NV) + ", 2)");
    // Per-stage constants are switched off together with the combiners; left on, they would still
    // apply to the next shader that uses combiners.
    EXPECT_EQ(listCalls(shader->disableList),
              (Texts{"glDisable(" + n(GL_PER_STAGE_CONSTANTS_NV) + ")", "glDisable(" + n(GL_REGISTER_COMBINERS_NV) + ")"}));
    shader->release();
}

TEST_F(NVidiaShaderLoading, TheFinalCombinerSendsEachKindToItsVariables) {
    const std::string e = "glFinalCombinerInputNV(";
    // Builds the text of one final combiner input: which variable is fed, from which register,
    // through which mapping and from which channel.
    const auto in = [&](GLenum variable, GLenum reg, GLenum mapping, GLenum usage) {
        return e + n(variable) + ", " + n(reg) + ", " + n(mapping) + ", " + n(usage) + ")";
    };
    const std::string one = in(0, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
    // Zero read through the inverting mapping gives 1 - 0 = 1, which is how a constant one is fed
    // to a variable.
    const auto oneAt = [&](GLenum v) { return in(v, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB); };
    // Zero read unchanged, for a variable whose term should drop out.
    const auto zeroAt = [&](GLenum v) { return in(v, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB); };
    // Variable G carries the alpha output. Each case ends with out.a = tex0, so this same input
    // closes each expected list.
    const std::string g = in(GL_VARIABLE_G_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    struct Case {
        const char* statements;
        Texts calls;
    };
    // The final combiner computes A * B + (1 - A) * C + D. A plain copy uses A = 1, B = col0 and C
    // = D = 0, which leaves col0. A sum uses A = 1, with one operand in B and the other in D.
    // lerp(x, y, z) maps straight onto A, B and C. final_product is E * F; its two factors are fed
    // first, and the product then enters as D.
    const Case cases[] = {
        {"out.rgb = col0;",
         {oneAt(GL_VARIABLE_A_NV), in(GL_VARIABLE_B_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          zeroAt(GL_VARIABLE_C_NV), zeroAt(GL_VARIABLE_D_NV), g}},
        // Variable A cannot take the colour sum: the product goes the other way round.
        {"out.rgb = color_sum * col0.a;",
         {in(GL_VARIABLE_A_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA),
          in(GL_VARIABLE_B_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          zeroAt(GL_VARIABLE_C_NV), zeroAt(GL_VARIABLE_D_NV), g}},
        {"out.rgb = col0 * color_sum;",
         {in(GL_VARIABLE_A_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_B_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          zeroAt(GL_VARIABLE_C_NV), zeroAt(GL_VARIABLE_D_NV), g}},
        {"out.rgb = unsigned_invert(col0) + tex1;",
         {oneAt(GL_VARIABLE_A_NV), in(GL_VARIABLE_B_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_INVERT_NV, GL_RGB),
          zeroAt(GL_VARIABLE_C_NV), in(GL_VARIABLE_D_NV, GL_TEXTURE1_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB), g}},
        {"out.rgb = lerp(tex1.a, col0, col1);",
         {in(GL_VARIABLE_A_NV, GL_TEXTURE1_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA),
          in(GL_VARIABLE_B_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_C_NV, GL_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB), zeroAt(GL_VARIABLE_D_NV), g}},
        {"final_product = col0 * unsigned(tex1.a); out.rgb = lerp(tex1, col0, col1) + final_product;",
         {in(GL_VARIABLE_E_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_F_NV, GL_TEXTURE1_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA),
          in(GL_VARIABLE_A_NV, GL_TEXTURE1_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_B_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_C_NV, GL_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB),
          in(GL_VARIABLE_D_NV, GL_E_TIMES_F_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB), g}},
    };
    (void)one;
    for (const Case& c : cases) {
        // The driver keeps its calls from one case to the next, so without this the inputs of
        // earlier cases would be counted again. The file is likewise written anew under the same
        // name.
        driver.clear();
        const std::string path =
            write("final.nvs", std::string("nvRegCombiners { ") + c.statements + " out.a = tex0; }");
        opengltools::OpenGLNVidiaShader* shader = opengltools::loadNVidiaShader(path);
        ASSERT_NE(shader, nullptr) << c.statements << getCollectedLogText();
        Texts finals;
        for (const gl::RecordedCall& call : driver.callsNamed("glFinalCombinerInputNV")) {
            finals.push_back(call.text());
        }
        // The lists are compared as a whole, so the order of the variables matters as well as
        // their inputs.
        EXPECT_EQ(finals, c.calls) << c.statements;
        // No general stage: their count is 0; the colour sum is not clamped.
        const Texts parameters = [&] {
            Texts t;
            for (const gl::RecordedCall& call : driver.callsNamed("glCombinerParameteriNV")) {
                t.push_back(call.text());
            }
            return t;
        }();
        EXPECT_EQ(parameters, (Texts{"glCombinerParameteriNV(" + n(GL_NUM_GENERAL_COMBINERS_NV) + ", 0)",
                                     "glCombinerParameteriNV(" + n(GL_COLOR_SUM_CLAMP_NV) + ", 0)"}));
        // No stage sets a constant, so the version 1 block needs neither the per-stage function
        // nor the second glEnable that would go with it.
        EXPECT_EQ(driver.count("glCombinerStageParameterfvNV"), 0u);
        EXPECT_EQ(driver.count("glEnable"), 1u) << "only the register combiners";
        shader->release();
    }
}

TEST_F(NVidiaShaderLoading, FailuresLogOneLineAndGiveNull) {
    // A file that does not exist gives null and one log line with the full path.
    EXPECT_EQ(opengltools::loadNVidiaShader(folder.file("none.nvs")), nullptr);
    EXPECT_EQ(getCollectedLogText(), "Cannot find shader file: " + folder.file("none.nvs") + "\n");
    logClose();
    logOpen();
    const std::string bad = write("bad.nvs", "nvTexShader {\n texture_2d()\n}");
    EXPECT_EQ(opengltools::loadNVidiaShader(bad), nullptr);
    // Syntax errors are logged with "nvidia" and broken rules with "nVidia"; the exact comparison
    // depends on that spelling.
    EXPECT_EQ(getCollectedLogText(), "Error in nvidia shader " + bad + ": syntax error in line 3\n");
    // Neither failed load got as far as recording a display list.
    EXPECT_EQ(driver.count("glNewList"), 0u);

    // GL errors while recording or running the lists are logged; the shader is still made.
    logClose();
    logOpen();
    const std::string good = write("good.nvs", "nvRegCombiners { out.rgb = col0; out.a = col0; }");
    // The error is queued before the load, so an error check made during loading picks it up.
    driver.pushError(GL_INVALID_ENUM);
    opengltools::OpenGLNVidiaShader* shader = opengltools::loadNVidiaShader(good);
    ASSERT_NE(shader, nullptr);
    // Only the beginning of the log is compared: rfind from position 0 gives 0 when the text
    // starts with the expected words, and what follows the path is left open.
    EXPECT_EQ(getCollectedLogText().rfind("Register Combiners Error in " + good + ": ", 0), 0u) << getCollectedLogText();
    shader->release();
}

// Mesa offers neither extension: the loader refuses the program before any GL call, so none
// of the missing entry points is ever called.
TEST_F(NVidiaShaderLoading, WithoutTheExtensionsTheLoaderGivesNullAndCallsNothing) {
    // Replaces the full set from SetUp. The driver's extension string still names the extensions,
    // so the refusal has to come from the capabilities.
    setRendererCapabilities(RendererCapabilities{});
    for (const char* name : {"glCombinerParameterfvNV", "glCombinerParameteriNV", "glCombinerInputNV",
                             "glCombinerOutputNV", "glFinalCombinerInputNV", "glCombinerStageParameterfvNV"}) {
        driver.removeEntryPoint(name);
    }
    const std::string combiners = write("water_nvts3.tsrc.txt",
                                        "nvTexShader3 { texture_2d(); }\nnvRegCombiners2 { out.rgb = tex0; out.a = tex0; }");
    EXPECT_EQ(opengltools::loadNVidiaShader(combiners), nullptr);
    // Both blocks are unsupported, but the texture shader is checked first and the check stops
    // there, so the combiners are not mentioned.
    EXPECT_EQ(getCollectedLogText(),
              "Error in nVidia shader " + combiners + ": unsupported texture shader version\n");
    // Without a texture shader block the check gets as far as the combiners and refuses those
    // instead.
    const std::string only = write("rc.txt", "nvRegCombiners { out.rgb = tex0; out.a = tex0; }");
    logClose();
    logOpen();
    EXPECT_EQ(opengltools::loadNVidiaShader(only), nullptr);
    EXPECT_EQ(getCollectedLogText(), "Error in nVidia shader " + only + ": unsupported register combiners version\n");
    // The driver is not cleared in this test, so this covers both loads: not even glGetError was
    // called.
    EXPECT_TRUE(driver.calls().empty()) << driver.dump();
}

} // namespace
} // namespace vx3d
