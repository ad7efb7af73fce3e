/*
 * Checks how the renderer finds out what a GL driver can do. VX3DRenderer::init reads the version
 * and extension strings, binds the entry points group by group, fills the shared
 * RendererCapabilities and logs its steps; deinit takes this back. In most tests a
 * RecordingBackend plays the driver: its strings, limits and missing entry points are set first,
 * then init runs, and the log, the flags, gl::dispatch or the recorded calls are compared.
 * Capabilities and added installers are global, so the fixture resets them around each test. The
 * last test runs on a real GL context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/util/TextHelpers.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;

// Single blanks separate the names and none follows the last, because a test turns each blank into
// a line break to get the logged list. A piece that another one follows ends in a blank, or two
// names would run together.
constexpr const char* kEveryExtension =
    "GL_ARB_multitexture GL_EXT_compiled_vertex_array GL_EXT_draw_range_elements GL_EXT_secondary_color "
    "GL_ARB_vertex_buffer_object GL_ARB_vertex_program GL_ARB_fragment_program GL_ATI_text_fragment_shader "
    "GL_ATI_fragment_shader GL_NV_texture_shader GL_NV_texture_shader2 GL_NV_texture_shader3 "
    "GL_NV_register_combiners GL_NV_register_combiners2 GL_ARB_texture_compression "
    "GL_EXT_texture_compression_s3tc GL_ARB_texture_cube_map GL_ARB_texture_env_add GL_NV_texture_rectangle";

// A driver whose program limits meet the ARB minimums exactly.
void meetProgramMinimums(gl::RecordingBackend& driver) {
    // Instructions, temporaries, parameters and attributes are limits of both program kinds, with
    // different minimums, so the driver stores them per target.
    const std::pair<GLenum, int> vertex[] = {
        {GL_MAX_PROGRAM_INSTRUCTIONS_ARB, 128}, {GL_MAX_PROGRAM_TEMPORARIES_ARB, 12},
        {GL_MAX_PROGRAM_PARAMETERS_ARB, 96},    {GL_MAX_PROGRAM_ATTRIBS_ARB, 16},
        {GL_MAX_PROGRAM_ADDRESS_REGISTERS_ARB, 1}, {GL_MAX_PROGRAM_LOCAL_PARAMETERS_ARB, 96},
        {GL_MAX_PROGRAM_ENV_PARAMETERS_ARB, 96},
    };
    const std::pair<GLenum, int> fragment[] = {
        {GL_MAX_PROGRAM_ALU_INSTRUCTIONS_ARB, 48}, {GL_MAX_PROGRAM_TEX_INSTRUCTIONS_ARB, 24},
        {GL_MAX_PROGRAM_INSTRUCTIONS_ARB, 72},     {GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB, 4},
        {GL_MAX_PROGRAM_TEMPORARIES_ARB, 16},      {GL_MAX_PROGRAM_ATTRIBS_ARB, 10},
        {GL_MAX_PROGRAM_PARAMETERS_ARB, 24},
    };
    for (const auto& [pname, value] : vertex) {
        driver.setProgramInteger(GL_VERTEX_PROGRAM_ARB, pname, value);
    }
    for (const auto& [pname, value] : fragment) {
        driver.setProgramInteger(GL_FRAGMENT_PROGRAM_ARB, pname, value);
    }
    driver.setInteger(GL_MAX_VERTEX_ATTRIBS_ARB, 16);
}

// Starts each test with an open log and empty capabilities. Installers a test added are removed
// afterwards, as the renderer would otherwise run them in the next test too.
class RendererStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        setRendererCapabilities({});
    }
    void TearDown() override {
        VX3DRenderer::clearExtensionInstallers();
        setRendererCapabilities({});
        logClose();
    }

    // The log lines init adds.
    static std::string initLog() {
        // The collected log keeps its earlier text, so whatever lies past the old length was
        // written by this init. That lets one test call initLog again with another driver.
        const std::string before = getCollectedLogText();
        VX3DRenderer::init();
        return getCollectedLogText().substr(before.size());
    }

    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST(RendererVersion, TheVersionTextGivesMajorTimesTenPlusTheFirstMinorDigit) {
    struct Case {
        const char* text;
        uint16_t version;
    };
    // "1.2.1" gives 1 * 10 + 2 = 12; what follows the first minor digit is ignored. A missing
    // minor digit counts as 0, so "1" and "1." both give 10, and an empty text gives 0.
    const Case cases[] = {{"1.2.1", 12}, {"1.5", 15}, {"2.0", 20}, {"1", 10},
                          {"4.5 (Compatibility Profile) Mesa 22.3.6", 45}, {"", 0}, {"1.", 10}};
    for (const Case& c : cases) {
        // Creating a RecordingBackend makes it the driver that GL calls reach, which is why
        // nothing is passed to the renderer.
        gl::RecordingBackend driver;
        driver.setVersion(c.text);
        EXPECT_EQ(VX3DRenderer::getGLVersion(), c.version) << c.text;
    }
    gl::RecordingBackend driver;
    driver.setNullString(GL_VERSION);
    EXPECT_EQ(VX3DRenderer::getGLVersion(), 0);
}

TEST(RendererExtensions, AWordCountsOnlyWhenListedWhole) {
    struct Case {
        const char* word;
        const char* list;
        bool found;
    };
    // A name that is merely the beginning of a longer one is refused, wherever the cut falls. An
    // empty word is not found even between the two blanks of the last row, and a null list holds
    // no words.
    const Case cases[] = {
        {"GL_ARB_texture_env_add", "GL_ARB_texture_env_add_extra GL_EXT_x", false},
        {"GL_ARB_texture_env_add", "GL_EXT_x GL_ARB_texture_env_add", true},
        {"GL_EXT_x", "GL_EXT_x GL_ARB_texture_env_add", true},
        {"GL_EXT", "GL_EXT_x", false},
        {"GL_EXT_x", nullptr, false},
        {"GL_EXT_x", "", false},
        {"", "GL_EXT_x  GL_Y", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(containsWord(c.word, c.list), c.found) << c.word << " in " << (c.list ? c.list : "null");
    }
}

TEST_F(RendererStartUp, TheExtensionListLogsOneNamePerBlank) {
    struct Case {
        const char* list;
        const char* lines;
    };
    // A blank ends a line, and a last name without one gets its line break too. The trailing blank
    // of the first row therefore adds no empty line, while the two blanks in the second row leave
    // one.
    const Case cases[] = {{"GL_A GL_B ", "GL_A\nGL_B\n"}, {"GL_A  GL_B", "GL_A\n\nGL_B\n"}, {"GL_A", "GL_A\n"}, {"", ""}};
    for (const Case& c : cases) {
        const std::string before = getCollectedLogText();
        VX3DRenderer::logExtensionList(c.list);
        EXPECT_EQ(getCollectedLogText().substr(before.size()), c.lines) << c.list;
    }
    const std::string before = getCollectedLogText();
    VX3DRenderer::logExtensionList(nullptr);
    EXPECT_EQ(getCollectedLogText(), before);
}

TEST_F(RendererStartUp, ADriverWithEveryExtensionLogsEachGroupAndSetsEveryFlag) {
    gl::RecordingBackend driver;
    driver.setVersion("1.5.0");
    driver.setString(GL_VENDOR, "ATI Technologies");
    driver.setExtensions(kEveryExtension);
    driver.setInteger(GL_MAX_TEXTURE_SIZE, 4096);
    driver.setInteger(GL_MAX_LIGHTS, 8);
    driver.setInteger(GL_MAX_TEXTURE_UNITS_ARB, 4);
    driver.setInteger(GL_MAX_ELEMENTS_VERTICES_EXT, 2048);
    driver.setInteger(GL_MAX_ELEMENTS_INDICES_EXT, 4096);
    driver.setInteger(GL_MAX_GENERAL_COMBINERS_NV, 2);
    driver.setInteger(GL_MAX_TEXTURE_COORDS_ARB, 8);
    driver.setInteger(GL_MAX_TEXTURE_IMAGE_UNITS_ARB, 16);
    // Without these limits init would log both program kinds as disabled.
    meetProgramMinimums(driver);

    const std::string log = initLog();
    std::string expected = "Init renderer...\nRenderer Version: 1.5\nATI graphics card detected\nGL-Extensions found:\n";
    std::string names = kEveryExtension;
    for (char& c : names) {
        c = c == ' ' ? '\n' : c;
    }
    // The last name gets its own line break, then an empty line closes the list.
    expected += names + "\n\n";
    // The lines stand in the order in which init probes the groups, so moving a probe means moving
    // its lines. Swap control has no name in the extension list; it is found through its entry
    // point glSwapIntervalEXT. At version 1.5 the core range call is taken although the EXT one is
    // listed too.
    expected +=
        "Initialising GL-Extensions.\n"
        "multitexture found...\n...multitexture installed.\n"
        "swap control found...\n...swap control installed.\n"
        "compiled vertex arrays found...\n...compiled vertex array installed.\n"
        "GL1.2 glDrawRangeElements installed.\n"
        "secondary color EXT found...\n...secondary color EXT installed.\n"
        "vertex_buffer_object found...\n...vertex_buffer_object installed.\n"
        "vertex_program found...\n...vertex_program installed.\n"
        "fragment_program found...\n...fragment_program installed.\n"
        "GL_MAX_TEXTURE_COORDS_ARB: 8\nGL_MAX_TEXTURE_IMAGE_UNITS_ARB: 16\n"
        "...ATI_text_fragment_shader installed.\n"
        "ATI_fragment_shader found...\n...ATI_fragment_shader installed.\n"
        "NV_texture_shader installed\nNV_texture_shader2 installed\nNV_texture_shader3 installed\n"
        "NV_register_combiners installed\nNV_register_combiners2 installed\n"
        "Max texture size: 4096\nMax lights: 8\nTexture stages: 4\n"
        "GL_MAX_ELEMENTS_VERTICES_EXT: 2048\nGL_MAX_ELEMENTS_INDICES_EXT: 4096\n"
        "S3TC Texture compression found\nUsing GL1.2 separate specular color.\n"
        "Cube map found...\n...Cube map installed.\n"
        "TexEnv add found...\n...TexEnv add installed.\n"
        "2 general NV register combiners found\n"
        "Rectangular textures supported\n"
        "Setting default states...\n...Init renderer\n";
    EXPECT_EQ(log, expected);

    const RendererCapabilities& c = getRendererCapabilities();
    EXPECT_EQ(c.glVersion, 15);
    EXPECT_TRUE(c.isAtiCard);
    EXPECT_EQ(c.maxTextureSize, 4096);
    EXPECT_EQ(c.textureUnits, 4);
    EXPECT_EQ(c.generalCombiners, 2);
    // Edge clamp has neither a name in the list nor a line in the log, so this check alone covers
    // it here. A new flag belongs in this list and in the one of the deinit test.
    for (bool flag : {c.hasMultitexture, c.hasSwapControl, c.hasCompiledVertexArray, c.hasDrawRangeElements,
                      c.hasVertexBufferObject, c.hasSeparateSpecular, c.hasTexEnvAdd, c.hasEdgeClamp, c.hasS3tc,
                      c.hasProgramEntryPoints, c.hasVertexProgram, c.hasFragmentProgram, c.hasAtiTextFragmentShader,
                      c.hasAtiFragmentShader, c.hasNvTextureShader, c.hasNvTextureShader2, c.hasNvTextureShader3,
                      c.hasNvRegisterCombiners, c.hasRectangleTextures}) {
        EXPECT_TRUE(flag);
    }
}

TEST_F(RendererStartUp, TheDefaultStateIsSetLastAsOneCallList) {
    gl::RecordingBackend driver;
    VX3DRenderer::init();
    Texts texts = driver.texts();
    ASSERT_GE(texts.size(), 10u);
    // Cuts away the calls made while probing and keeps the fixed tail. The size check before it
    // matters: with fewer than ten calls, end() - 10 would lie before begin(). GL constants are
    // recorded as decimal numbers.
    texts.erase(texts.begin(), texts.end() - 10);
    // Then the state cache reads the lighting state.
    EXPECT_EQ(texts, (Texts{"glDrawBuffer(1029)", "glDepthFunc(515)", "glEnable(2929)", "glShadeModel(7425)",
                            "glFrontFace(2305)", "glEnable(2884)", "glHint(3156, 4354)", "glHint(3152, 4354)",
                            "glLightModelfv(2899, {0, 0, 0, 0})", "glIsEnabled(2896)"}))
        << driver.dump();
}

TEST_F(RendererStartUp, AMultitextureDriverWithoutClientActiveTextureFallsBackToOneUnit) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_ARB_multitexture");
    driver.setInteger(GL_MAX_TEXTURE_UNITS_ARB, 4);
    // One missing entry fails the whole group, so the four units the driver reports are not used
    // and the count falls to 1.
    driver.removeEntryPoint("glClientActiveTextureARB");
    const std::string log = initLog();
    EXPECT_TRUE(contains(log, "multitexture found...\n...multitexture failed!\n")) << log;
    EXPECT_FALSE(getRendererCapabilities().hasMultitexture);
    EXPECT_EQ(getRendererCapabilities().textureUnits, 1);

    driver.clear();
    const GLfloat st[2] = {0.25f, 0.5f};
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glClientActiveTextureARB(GL_TEXTURE1_ARB);
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, 0.25f, 0.5f);
    glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, st);
    glMultiTexCoord4fARB(GL_TEXTURE1_ARB, 1, 2, 3, 4);
    // Five calls leave three records: choosing a unit sends nothing, and the coordinate calls lose
    // their unit argument and go out as plain glTexCoord calls, although they name unit 1.
    EXPECT_EQ(driver.texts(), (Texts{"glTexCoord2f(0.25, 0.5)", "glTexCoord2fv({0.25, 0.5})", "glTexCoord4f(1, 2, 3, 4)"}));
}

TEST_F(RendererStartUp, RangeDrawingFollowsTheVersionThenTheExtensionThenFallsBack) {
    struct Case {
        const char* version;
        const char* extensions;
        const char* missing;
        const char* lines;
        bool bound;
        const char* drawnAs;
    };
    // The core call is taken at 1.3, while 1.2.1 and 1.2 both read as 12 and go to the extension.
    // When the core entry is missing, the extension is tried next; when that is not listed or has
    // no entry either, glDrawRangeElements sends a plain glDrawElements. The third and fifth rows
    // log the failed attempt before the outcome.
    const Case cases[] = {
        {"1.2.1", "GL_EXT_draw_range_elements", "", "glDrawRangeElementsEXT installed.\n", true, "glDrawRangeElementsEXT"},
        {"1.3", "GL_EXT_draw_range_elements", "", "GL1.2 glDrawRangeElements installed.\n", true, "glDrawRangeElements"},
        {"1.3", "GL_EXT_draw_range_elements", "glDrawRangeElements",
         "GL1.2 glDrawRangeElements failed!\nglDrawRangeElementsEXT installed.\n", true, "glDrawRangeElementsEXT"},
        {"1.2", "", "", "glDrawRangeElements(GL1.2/EXT) not found.\n", false, "glDrawElements"},
        {"1.2", "GL_EXT_draw_range_elements", "glDrawRangeElementsEXT",
         "glDrawRangeElementsEXT failed!\nglDrawRangeElements(GL1.2/EXT) not found.\n", false, "glDrawElements"},
    };
    for (const Case& c : cases) {
        gl::RecordingBackend driver;
        driver.setVersion(c.version);
        driver.setExtensions(c.extensions);
        // Swap control would log its lines between the heading and the range lines, and the check
        // below expects c.lines directly after the heading.
        driver.removeEntryPoint("glSwapIntervalEXT");
        if (*c.missing != '\0') {
            driver.removeEntryPoint(c.missing);
        }
        const std::string log = initLog();
        EXPECT_TRUE(contains(log, std::string("Initialising GL-Extensions.\n") + c.lines)) << c.version << "\n" << log;
        EXPECT_EQ(getRendererCapabilities().hasDrawRangeElements, c.bound) << c.version;
        driver.clear();
        const GLushort indices[3] = {0, 1, 2};
        glDrawRangeElements(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, indices);
        ASSERT_EQ(driver.calls().size(), 1u);
        EXPECT_STREQ(driver.calls()[0].name, c.drawnAs) << c.version;
        // The fallback drops the start and end arguments, but the mode is the first argument of
        // all three calls.
        EXPECT_EQ(driver.calls()[0].integer(0), GL_TRIANGLES);
    }
}

TEST_F(RendererStartUp, ListedFlagsNeedTheWholeName) {
    gl::RecordingBackend driver;
    // Both names begin with the name of another extension, GL_ARB_texture_env_add and
    // GL_NV_texture_shader, and neither sets that one's flag. Texture shader 2 is also accepted
    // without its base extension being listed.
    driver.setExtensions("GL_ARB_texture_env_add_plus GL_NV_texture_shader2");
    const std::string log = initLog();
    EXPECT_FALSE(getRendererCapabilities().hasTexEnvAdd);
    EXPECT_FALSE(getRendererCapabilities().hasNvTextureShader);
    EXPECT_TRUE(getRendererCapabilities().hasNvTextureShader2);
    EXPECT_FALSE(contains(log, "TexEnv add")) << log;
}

TEST_F(RendererStartUp, SixteenTextureUnitsAreCutToEight) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_ARB_multitexture");
    driver.setInteger(GL_MAX_TEXTURE_UNITS_ARB, 16);
    const std::string log = initLog();
    // The log gives the driver's own count first; the cut shows in the second line and in
    // textureUnits.
    EXPECT_TRUE(contains(log, "Texture stages: 16\nUsing up to 8 stages\n")) << log;
    EXPECT_EQ(getRendererCapabilities().textureUnits, 8);
}

TEST_F(RendererStartUp, OneProgramLimitBelowItsMinimumSwitchesOnlyThatKindOff) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_ARB_vertex_program GL_ARB_fragment_program");
    meetProgramMinimums(driver);
    // The minimum is 4, so this misses it by one while the other limits still meet theirs.
    driver.setProgramInteger(GL_FRAGMENT_PROGRAM_ARB, GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB, 3);
    const std::string log = initLog();
    const std::string line = "fragment_program disabled because resource limits are not valid\n";
    ASSERT_TRUE(contains(log, line)) << log;
    // The first and the last place of the line are the same, so it was logged once.
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_FALSE(contains(log, "vertex_program disabled")) << log;
    EXPECT_TRUE(getRendererCapabilities().hasProgramEntryPoints);
    EXPECT_TRUE(getRendererCapabilities().hasVertexProgram);
    EXPECT_FALSE(getRendererCapabilities().hasFragmentProgram);
    // The entry points stay bound with fragment programs off, because vertex programs use them
    // too.
    EXPECT_NE(gl::dispatch.glProgramStringARB, nullptr);

    // Limits a driver leaves unanswered count as 0.
    gl::RecordingBackend silent;
    silent.setExtensions("GL_ARB_vertex_program");
    EXPECT_TRUE(contains(initLog(), "vertex_program disabled because resource limits are not valid\n"));
    EXPECT_FALSE(getRendererCapabilities().hasVertexProgram);
}

TEST_F(RendererStartUp, S3tcAndSeparateSpecularFollowTheVersion) {
    struct Case {
        const char* version;
        const char* extensions;
        const char* lines;  // from the S3TC probe to the cube map probe
        bool s3tc;
        bool specular;
    };
    // S3TC counts only together with GL_ARB_texture_compression, as the third row shows, and below
    // 1.2 it is found and then disabled. Separate specular needs version 1.2 or, below that, its
    // EXT name. S3TC stays off in these rows; the test with every extension covers it switched on.
    const Case cases[] = {
        {"1.1", "GL_ARB_texture_compression GL_EXT_texture_compression_s3tc",
         "S3TC Texture compression found\nS3TC Texture compression disabled because of lack of GL1.2 features\n", false,
         false},
        {"1.1", "GL_ARB_texture_compression GL_EXT_texture_compression_s3tc GL_EXT_separate_specular_color",
         "S3TC Texture compression found\nS3TC Texture compression disabled because of lack of GL1.2 features\n"
         "Using separate specular color EXT.\n",
         false, true},
        {"1.2", "GL_EXT_texture_compression_s3tc", "Using GL1.2 separate specular color.\n", false, true},
        {"1.1", "", "", false, false},
    };
    for (const Case& c : cases) {
        gl::RecordingBackend driver;
        driver.setVersion(c.version);
        driver.setExtensions(c.extensions);
        const std::string log = initLog();
        // Without multitexture the stage count is logged as 1, which gives the slice a fixed
        // start; the default state heading ends it.
        const size_t from = log.find("Texture stages: 1\n") + std::string("Texture stages: 1\n").size();
        const size_t to = log.find("Setting default states...\n");
        EXPECT_EQ(log.substr(from, to - from), c.lines) << c.version << " " << c.extensions;
        EXPECT_EQ(getRendererCapabilities().hasS3tc, c.s3tc) << c.extensions;
        EXPECT_EQ(getRendererCapabilities().hasSeparateSpecular, c.specular) << c.extensions;
    }
}

TEST_F(RendererStartUp, AGroupWithAMissingEntryIsNullAsAWholeAndNeverHalfBound) {
    gl::RecordingBackend driver;
    driver.setExtensions("GL_ARB_vertex_buffer_object GL_NV_register_combiners GL_NV_register_combiners2 "
                         "GL_ATI_fragment_shader GL_EXT_compiled_vertex_array");
    // The four removals each hit a different group, which then counts as missing although its
    // other entries are there to bind.
    driver.removeEntryPoint("glGetBufferPointervARB");
    driver.removeEntryPoint("glGetCombinerStageParameterfvNV");
    driver.removeEntryPoint("glSetFragmentShaderConstantATI");
    driver.removeEntryPoint("glUnlockArraysEXT");
    const std::string log = initLog();
    EXPECT_TRUE(contains(log, "vertex_buffer_object found...\n...vertex_buffer_object failed!\n")) << log;
    EXPECT_TRUE(contains(log, "ATI_fragment_shader found...\n...ATI_fragment_shader failed!\n")) << log;
    EXPECT_TRUE(contains(log, "compiled vertex arrays found...\n...compiled_vertex_array failed!\n")) << log;
    EXPECT_TRUE(contains(log, "NV_register_combiners installed\n")) << log;
    EXPECT_FALSE(contains(log, "NV_register_combiners2 installed\n")) << log;
    const RendererCapabilities& c = getRendererCapabilities();
    EXPECT_FALSE(c.hasVertexBufferObject);
    EXPECT_FALSE(c.hasAtiFragmentShader);
    EXPECT_FALSE(c.hasCompiledVertexArray);
    EXPECT_TRUE(c.hasNvRegisterCombiners);
    // These three were not removed from the driver, yet they are null because another entry of
    // their group is missing. The second combiner group fails alone: the base group, and with it
    // glCombinerInputNV, stays bound.
    EXPECT_EQ(gl::dispatch.glBindBufferARB, nullptr);
    EXPECT_EQ(gl::dispatch.glGenFragmentShadersATI, nullptr);
    EXPECT_EQ(gl::dispatch.glCombinerStageParameterfvNV, nullptr);
    EXPECT_NE(gl::dispatch.glCombinerInputNV, nullptr);
    // The compiled-array fallbacks are callable and send nothing.
    driver.clear();
    glLockArraysEXT(0, 10);
    glUnlockArraysEXT();
    EXPECT_TRUE(driver.calls().empty());

    // A missing base combiner entry drops the group without a message.
    gl::RecordingBackend other;
    other.setExtensions("GL_NV_register_combiners");
    other.removeEntryPoint("glFinalCombinerInputNV");
    EXPECT_FALSE(contains(initLog(), "NV_register_combiners installed")) << getCollectedLogText();
    EXPECT_FALSE(getRendererCapabilities().hasNvRegisterCombiners);
    EXPECT_EQ(gl::dispatch.glCombinerInputNV, nullptr);
}

TEST_F(RendererStartUp, WithoutExtensionsTheListIsReportedMissing) {
    gl::RecordingBackend driver;
    driver.setNullString(GL_EXTENSIONS);
    driver.removeEntryPoint("glSwapIntervalEXT");
    const std::string log = initLog();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the log begins with this text. Size 64 and 8 lights appear when the test sets no such values
    // on the driver, and deinit goes back to the same numbers.
    EXPECT_EQ(log.rfind("Init renderer...\nRenderer Version: 1.5\n\nNo GL-Extensions found\nInitialising GL-Extensions.\n"
                        "GL1.2 glDrawRangeElements installed.\nMax texture size: 64\nMax lights: 8\n",
                        0),
              0u)
        << log;
}

TEST_F(RendererStartUp, AfterDeinitEveryCapabilityIsResetAndEveryEntryAFallbackOrNull) {
    gl::RecordingBackend driver;
    driver.setVersion("1.5");
    driver.setExtensions(kEveryExtension);
    driver.setInteger(GL_MAX_TEXTURE_SIZE, 4096);
    meetProgramMinimums(driver);
    VX3DRenderer::init();
    // Shows that init did switch something on; otherwise the false flags after deinit would prove
    // nothing.
    ASSERT_TRUE(getRendererCapabilities().hasNvRegisterCombiners);

    const std::string before = getCollectedLogText();
    VX3DRenderer::deinit();
    EXPECT_EQ(getCollectedLogText().substr(before.size()), "Deinitialising GL-Extensions.\n");
    const RendererCapabilities& c = getRendererCapabilities();
    // The version survives deinit. The texture units go to 0, not to the 1 that init reports for a
    // driver without multitexture.
    EXPECT_EQ(c.glVersion, 15);
    EXPECT_EQ(c.maxTextureSize, 64);
    EXPECT_EQ(c.maxLights, 8);
    EXPECT_EQ(c.textureUnits, 0);
    EXPECT_EQ(c.generalCombiners, 0);
    for (bool flag : {c.hasMultitexture, c.hasSwapControl, c.hasCompiledVertexArray, c.hasDrawRangeElements,
                      c.hasVertexBufferObject, c.hasSeparateSpecular, c.hasTexEnvAdd, c.hasEdgeClamp, c.hasS3tc,
                      c.hasProgramEntryPoints, c.hasVertexProgram, c.hasFragmentProgram, c.hasAtiTextFragmentShader,
                      c.hasAtiFragmentShader, c.hasNvTextureShader, c.hasNvTextureShader2, c.hasNvTextureShader3,
                      c.hasNvRegisterCombiners, c.hasRectangleTextures}) {
        EXPECT_FALSE(flag);
    }
    // These entries get no callable fallback, so code has to check the capability flag before it
    // uses them.
    for (const char* name : {"glBindBufferARB", "glMapBufferARB", "glProgramStringARB", "glGetProgramivARB",
                             "glGenFragmentShadersATI", "glCombinerInputNV", "glCombinerStageParameterfvNV"}) {
        EXPECT_EQ(gl::getEntry(gl::dispatch, gl::findEntry(name)), nullptr) << name;
    }
    // The callable fallbacks reach the driver only through plain calls.
    driver.clear();
    const GLushort indices[3] = {0, 1, 2};
    glDrawRangeElements(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, indices);
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, 1, 0);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glLockArraysEXT(0, 3);
    glSecondaryColorPointerEXT(3, GL_FLOAT, 0, nullptr);
    EXPECT_EQ(glSwapIntervalEXT(1), 0);
    // Two of the six calls reach the driver, as their plain forms. Choosing a unit, locking
    // arrays, setting the secondary color pointer and setting the swap interval send nothing.
    EXPECT_EQ(driver.names(), (Texts{"glDrawElements", "glTexCoord2f"}));
}

TEST_F(RendererStartUp, AddedInstallersRunAfterTheBuiltInGroupsAndUninstallBeforeThem) {
    // Static, so that the lambdas can use it without capturing it. The clear makes a repeated run
    // in the same process start empty.
    static std::vector<std::string> order;
    order.clear();
    VX3DRenderer::ExtensionInstaller installer;
    installer.install = [](uint16_t version) { order.push_back("install " + std::to_string(version)); };
    // The compiled vertex array flag tells whether the built-in groups are still installed at this
    // moment.
    installer.uninstall = [] { order.push_back(getRendererCapabilities().hasCompiledVertexArray ? "uninstall first"
                                                                                                : "uninstall after"); };
    VX3DRenderer::addExtensionInstaller(installer);
    // Adding the same installer again has no effect: the expected order shows one call per pass,
    // not two.
    VX3DRenderer::addExtensionInstaller(installer);
    gl::RecordingBackend driver;
    driver.setExtensions("GL_EXT_compiled_vertex_array");
    VX3DRenderer::init();
    VX3DRenderer::uninstallExtensions();
    // init uninstalls before it installs; no group is bound yet, so the flag is false and the
    // first entry reads "uninstall after". The install then gets version 15. The explicit
    // uninstallExtensions reaches the added installer while the flag is still true, which gives
    // "uninstall first".
    EXPECT_EQ(order, (std::vector<std::string>{"uninstall after", "install 15", "uninstall first"}));
}

class RendererOnTheDriver : public testing::GLContextTest {
protected:
    void TearDown() override {
        // deinit unbinds the extension entries but leaves glVersion as it was, so the capabilities
        // are reset as well.
        VX3DRenderer::deinit();
        setRendererCapabilities({});
    }
};

TEST_F(RendererOnTheDriver, MesaGivesTheCoreGroupsAndNoNvidiaOnes) {
    VX3DRenderer::init();
    const RendererCapabilities& c = getRendererCapabilities();
    EXPECT_GE(c.glVersion, 14);
    EXPECT_TRUE(c.hasMultitexture);
    EXPECT_GE(c.textureUnits, 2);
    EXPECT_TRUE(c.hasVertexBufferObject);
    EXPECT_TRUE(c.hasDrawRangeElements);
    EXPECT_TRUE(c.hasEdgeClamp);
    EXPECT_GE(c.maxTextureSize, 1024);
    EXPECT_FALSE(c.hasNvRegisterCombiners);  // Mesa hands out entry points, but does not list them
    EXPECT_EQ(gl::dispatch.glCombinerInputNV, nullptr);
    // A buffer object goes through the installed entries.
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glDeleteBuffersARB(1, &buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace vx3d
