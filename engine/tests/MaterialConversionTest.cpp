/*
 * Checks how a material is turned into a render state: a program of integer words, a vertex
 * format, a list of textures and a transparency flag. A test fills in a material, converts it
 * through the fixture and compares the program word for word with one built by hand. Engine
 * options and renderer capabilities are shared settings that change the result, so tests set them
 * before converting. GL calls go to a recording driver, which lets some tests also draw a state
 * and count its calls. The last test checks the colour material, which sends its values to GL
 * directly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"

namespace vx3d {
namespace {

using Words = std::vector<int32_t>;
namespace R = VX3DRenderer;

// Programs hold floats as their raw bits between the opcodes, so comparisons are exact. An
// expected value has to come from the same float arithmetic as the real one, as the last bit
// counts.
int32_t f(float value) { return std::bit_cast<int32_t>(value); }

// Scales a colour byte to the range 0 to 1, about 1 / 255.
constexpr float k = 0.003921569f;

// The RS_MATERIAL words of a material's colours.
Words materialWords(const VX3DMaterial& m, int32_t shininess) {
    Words words{RS_MATERIAL};
    // The order is fixed: four words each for diffuse, ambient and specular, then the shininess.
    // With the opcode in front that makes 14 words.
    for (const uint8_t* colour : {m.diffuse, m.ambient, m.specular}) {
        for (int i = 0; i < 4; ++i) {
            words.push_back(f(static_cast<float>(colour[i]) * k));
        }
    }
    words.push_back(shininess);
    return words;
}

// Joins program pieces. The left side is taken by value, so a shared prefix such as lit can be
// extended many times without changing.
Words operator+(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A lit grey material with highlights.
VX3DMaterial* litMaterial() {
    // The caller owns the new reference and passes it to the fixture's material(), which keeps it
    // until TearDown.
    auto* m = new VX3DMaterial;
    m->setShinyColour(0x00406080);
    return m;
}

// A mounted folder of small images, a recording driver, a cache emptied after each test.
class MaterialConversion : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        caps.glVersion = 15;
        caps.maxTextureSize = 1024;
        caps.hasMultitexture = true;
        caps.textureUnits = 2;
        caps.hasTexEnvAdd = true;
        caps.hasSeparateSpecular = true;
        // Changing caps has no effect on its own in these tests; they pass it here again after
        // each change.
        setRendererCapabilities(caps);
        setDefaultEngineOptions();
        // The first three images stand for three kinds of alpha: 255 throughout, one texel at 0
        // with the rest at 255, and one texel at 128.
        writeImage("tex/opaque.tga", 255, 255);
        writeImage("tex/cutout.tga", 0, 255);
        writeImage("tex/soft.tga", 128, 255);
        writeImage("tex/env.tga", 255, 255);
        writeImage("tex/frame2.tga", 255, 255);
        writeImage("tex/bump.tga", 255, 255);
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        setFileSystemManager(std::move(files));
    }
    // Gives back the test's own references first, then empties the render state cache, and counts
    // shared resources last. A texture that is still counted then means that a reference was lost.
    // The recording driver is a member, so it outlives all these steps.
    void TearDown() override {
        for (VX3DRenderState* state : held) {
            state->release();
        }
        for (VX3DMaterial* material : materials) {
            material->release();
        }
        releaseRenderStatesAndArrays();
        setFileSystemManager(nullptr);
        clearMissingImages();
        clearLoadedImages();
        // Options and capabilities outlive the fixture, so they are put back to keep one test from
        // affecting the next.
        setRendererCapabilities({});
        setDefaultEngineOptions();
        EXPECT_EQ(getSharedResourceCount(), 0) << "the states held every texture";
        logClose();
    }

    // A 2 x 2 Targa whose first texel has alpha a and the others b.
    void writeImage(const std::string& name, uint8_t a, uint8_t b) {
        TargaBitmap image;
        test::fillPattern(image, 2, 2, true);
        uint8_t* pixels = image.getPixels();
        // A texel takes four bytes with alpha last, so the alphas of the four texels sit at 3, 7,
        // 11 and 15.
        pixels[3] = a;
        pixels[7] = pixels[11] = pixels[15] = b;
        const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
        writeTestFile(folder.path / name, std::string(bytes.begin(), bytes.end()));
    }
    // Takes over the caller's reference and releases it in TearDown, also when an assertion ends
    // the test early.
    VX3DMaterial* material(VX3DMaterial* m) {
        materials.push_back(m);
        return m;
    }
    // Converts with "tex" as the image folder, so "opaque.tga" is found as tex/opaque.tga. Each
    // call adds an entry to held, even when the cache returns a state seen before, because each
    // call's reference is released separately.
    VX3DRenderState* convert(const VX3DMaterial& m, bool normalize = false) {
        VX3DRenderState* state = R::convertMaterialToRenderState(m, {"tex"}, normalize);
        held.push_back(state);
        return state;
    }
    // The GL name of the i-th object of the state's description.
    static int32_t name(const VX3DRenderState* state, size_t i) {
        return static_cast<int32_t>(static_cast<Texture*>(state->desc.objects.at(i))->name);
    }

    TempFolder folder{"materialconversion"};
    // Constructing the driver is enough for GL calls to be recorded; the tests do not pass it to
    // the renderer.
    gl::RecordingBackend driver;
    RendererCapabilities caps;
    std::vector<VX3DRenderState*> held;
    std::vector<VX3DMaterial*> materials;
};

// Covers the builder for materials without textures: lighting, vertex colours, one constant colour
// and flat shading. Expected programs are written out in full, so an extra or reordered opcode
// fails too.
TEST_F(MaterialConversion, UntexturedMaterialsTakeThePlainBuilder) {
    VX3DMaterial* lit = material(litMaterial());
    // Above the 128 that GL allows for shininess, so the program must hold 128.
    lit->shininess = 200;
    VX3DMaterial* unlit = material(new VX3DMaterial);
    unlit->flags = MAT_UNLIT;
    VX3DMaterial* constant = material(new VX3DMaterial);
    constant->flags = MAT_UNLIT | MAT_CONSTANT_COLOUR;
    // Diffuse and ambient are added for the constant colour. Red is 200 + 100 = 300, above 255, so
    // it is held to 1.0, while green and blue stay 0.
    constant->diffuse[0] = 200;
    constant->ambient[0] = 100;
    constant->diffuse[1] = constant->diffuse[2] = constant->ambient[1] = constant->ambient[2] = 0;
    VX3DMaterial* flat = material(litMaterial());
    flat->flags = MAT_FLAT_SHADING;
    flat->shininess = 0;
    enableEngineOption(kEngineOptionSeparateSpecular);  // the plain builder has no specular switch

    struct Case {
        const char* what;
        const VX3DMaterial* m;
        bool normalize;
        Words program;
        uint32_t mask;
    };
    const Case cases[] = {
        {"lit, shininess held to 128", lit, true,
         Words{RS_LIGHTING_ON, RS_NORMAL_ARRAY_ON} + materialWords(*lit, 128) + Words{RS_NORMALIZE_ON, RS_DRAW, RS_END},
         VX3DVertexFormat::kPositions | VX3DVertexFormat::kNormals},
        {"unlit vertex colours, normalisation dropped", unlit, true, Words{RS_COLOUR_ARRAY_ON, RS_DRAW, RS_END},
         VX3DVertexFormat::kPositions | VX3DVertexFormat::kColours},
        {"unlit constant colour", constant, false,
         Words{RS_COLOUR, f(1.0f), f(0.0f), f(0.0f), f(1.0f), RS_DRAW, RS_END}, VX3DVertexFormat::kPositions},
        {"flat shading wraps the program", flat, false,
         Words{RS_SHADE_FLAT, RS_LIGHTING_ON, RS_NORMAL_ARRAY_ON} + materialWords(*flat, 0) +
             Words{RS_DRAW, RS_SHADE_SMOOTH, RS_END},
         VX3DVertexFormat::kPositions | VX3DVertexFormat::kNormals},
    };
    for (const Case& c : cases) {
        VX3DRenderState* state = convert(*c.m, c.normalize);
        EXPECT_EQ(state->desc.program, c.program) << c.what;
        EXPECT_EQ(state->format.mask, c.mask) << c.what;
        EXPECT_FALSE(state->transparentPass) << c.what;
        EXPECT_TRUE(state->desc.objects.empty()) << c.what;
    }
    // Checked after all four conversions and before the drawing below, which does make GL calls.
    EXPECT_EQ(driver.totalCalls(), 0u) << "untextured conversions need no GL";

    // The constant colour draws in red 1.0.
    VX3DRenderState* state = convert(*constant);
    const uint16_t corner[3] = {0, 0, 0};
    state->listFor(new VX3DVertexArray(state->format, 0))->addTriangles(corner, 3, 0, 0);
    // Drops the reference that came from new. The queue keeps its own, so the array stays usable
    // for the draw.
    state->queues->vertexArray->release();
    // Forgetting the cached GL state comes before clearing the record, so that the colour is sent
    // again and the calls found below come from applying the state.
    R::resetStateCache();
    driver.clear();
    R::applyRenderState(state, 0);
    ASSERT_EQ(driver.callsNamed("glColor4fv").size(), 1u);
    EXPECT_EQ(driver.callsNamed("glColor4fv")[0].values(0), (std::vector<double>{1, 0, 0, 1}));
    // Leaves no array or cached state from this draw behind for the tests that follow.
    R::resetClientState();
    R::resetStateCache();
}

TEST_F(MaterialConversion, DiffuseAlphaBelow252IsTransparentAndNamesDoNotMatter) {
    VX3DMaterial* a = material(litMaterial());
    a->setName("first");
    // 252 is the lowest diffuse alpha that still counts as opaque; 251 below is the first
    // transparent one.
    a->diffuse[3] = 252;
    VX3DMaterial* b = material(litMaterial());
    b->setName("second");
    b->diffuse[3] = 252;
    VX3DMaterial* c = material(litMaterial());
    c->diffuse[3] = 251;
    EXPECT_FALSE(convert(*a)->transparentPass);
    // The two materials differ just in their names, so both must give the same state object, not
    // merely equal programs.
    EXPECT_EQ(convert(*b), convert(*a));
    EXPECT_TRUE(convert(*c)->transparentPass);
    // Four conversions leave two states: one shared by the first two materials and one for alpha
    // 251.
    EXPECT_EQ(getCachedRenderStates().size(), 2u);
}

// Takes the conditions one at a time on a single material: option off, option on, then option on
// with shininess 0. Only the middle step may contain the separate specular opcode.
TEST_F(MaterialConversion, SeparateSpecularNeedsTheOptionHighlightsAndShininess) {
    VX3DMaterial* m = material(litMaterial());
    m->flags = MAT_TEXTURED;
    m->setTextureMap("opaque.tga");
    const Words withSwitch = {RS_LIGHTING_ON, RS_SEPARATE_SPECULAR_ON, RS_NORMAL_ARRAY_ON};
    // The two iterators come from two conversions, so they form a valid range only because the
    // cache returns the same state for both calls.
    EXPECT_EQ(Words(convert(*m)->desc.program.begin(), convert(*m)->desc.program.begin() + 2),
              (Words{RS_LIGHTING_ON, RS_NORMAL_ARRAY_ON}));
    enableEngineOption(kEngineOptionSeparateSpecular);
    EXPECT_TRUE(getEngineOption(kEngineOptionSeparateSpecular));
    // The material has not changed since the last conversion, so the option must count when a
    // cached state is looked up. Otherwise the earlier program without the switch would come back.
    EXPECT_EQ(Words(convert(*m)->desc.program.begin(), convert(*m)->desc.program.begin() + 3), withSwitch);
    m->shininess = 0;
    EXPECT_EQ(convert(*m)->desc.program[1], RS_NORMAL_ARRAY_ON);
}

// Builds one material for each textured builder and converts some again with fewer capabilities. A
// second texture is applied in one pass when two units are free, and for environment maps when
// GL_ADD is present as well; otherwise the program draws twice and blends.
TEST_F(MaterialConversion, TexturedBuildersFollowUnitsTexEnvAddAndThePass) {
    VX3DLightMap* lightMap = new VX3DLightMap(nullptr);
    // A light map counts as present only once its bitmap has pixels; the next test covers one
    // without.
    lightMap->bitmap.allocatePixels(2, 2, true);
    VX3DMaterial* textured = material(litMaterial());
    textured->flags = MAT_TEXTURED;
    textured->setTextureMap("opaque.tga");
    VX3DMaterial* animated = material(litMaterial());
    animated->flags = MAT_ANIMATED_TEXTURE;
    // Frame names are separated by newlines. The middle one does not exist and is left out, so the
    // frame count in the program is 2, not 3.
    animated->setTextureMap("opaque.tga\nmissing.tga\nframe2.tga");
    VX3DMaterial* environment = material(litMaterial());
    environment->flags = MAT_TEXTURED | MAT_ENVIRONMENT_MAP;
    environment->setTextureMap("opaque.tga");
    environment->setEnvironmentMap("env.tga");
    environment->environmentStrength = 128;
    VX3DMaterial* lightMapped = material(litMaterial());
    lightMapped->flags = MAT_TEXTURED | MAT_LIGHT_MAP;
    lightMapped->setTextureMap("opaque.tga");
    lightMapped->setLightMap(lightMap);
    VX3DMaterial* bumped = material(litMaterial());
    bumped->flags = MAT_TEXTURED | MAT_BUMP_MAP;
    bumped->setTextureMap("opaque.tga");
    bumped->setBumpMap("bump.tga");
    bumped->bumpStrength = 2.0f;
    // The material took its own reference in setLightMap, so the one from new can go.
    lightMap->release();

    // The start of every lit program below. All these materials come from litMaterial() with the
    // same colours and shininess 77, so the words of one serve for all.
    const Words lit = Words{RS_LIGHTING_ON, RS_NORMAL_ARRAY_ON} + materialWords(*textured, 77);
    const uint32_t set0 = VX3DVertexFormat::kPositions | VX3DVertexFormat::kNormals | VX3DVertexFormat::kTexCoords0;

    VX3DRenderState* state = convert(*textured);
    EXPECT_EQ(state->desc.program, (lit + Words{RS_FIRST_UNIT, RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE,
                                               name(state, 0), RS_DRAW, RS_END}));
    EXPECT_EQ(state->format.mask, set0);
    EXPECT_EQ(state->format.texCoordKind[0], 2);

    state = convert(*animated);
    ASSERT_EQ(state->desc.objects.size(), 2u) << "the missing frame is skipped";
    // The frames opcode is followed by the number of frames and then by that many texture names.
    EXPECT_EQ(state->desc.program, (lit + Words{RS_FIRST_UNIT, RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE_FRAMES, 2,
                                               name(state, 0), name(state, 1), RS_DRAW, RS_END}));

    // Environment (objects: environment, frame): one pass with two units and GL_ADD.
    state = convert(*environment);
    // The environment texture is object 0 and the frame is object 1, although the program binds
    // the frame first.
    const Words firstUnit = {RS_FIRST_UNIT, RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE, name(state, 1)};
    EXPECT_EQ(state->desc.program, (lit + firstUnit + Words{RS_NEXT_UNIT, RS_ENV_ADD, RS_TEXTURE_SPHERE_MAP,
                                                           name(state, 0), RS_DRAW, RS_SPHERE_MAP_OFF, 1, RS_END}));
    // The environment is drawn in a second pass that adds to the first through GL_ONE, GL_ONE.
    // Unit 0 carries the sphere map here, so the word after RS_SPHERE_MAP_OFF is 0 instead of 1.
    // The names come from the earlier state, so the later conversions must share its textures.
    const Words twoPass = lit + firstUnit + Words{RS_DRAW, RS_BLEND, GL_ONE, GL_ONE, RS_FIRST_UNIT, RS_ENV_DECAL,
                                                  RS_TEXTURE_SPHERE_MAP, name(state, 0), RS_DRAW, RS_SPHERE_MAP_OFF,
                                                  0, RS_END};
    // Takes away GL_ADD while two units remain, then one unit while GL_ADD is back, so each is
    // shown to force two passes by itself. The material stays the same, so a state cached for
    // other capabilities must not be returned.
    caps.hasTexEnvAdd = false;
    setRendererCapabilities(caps);
    EXPECT_EQ(convert(*environment)->desc.program, twoPass) << "without GL_ADD";
    caps.hasTexEnvAdd = true;
    caps.textureUnits = 1;
    setRendererCapabilities(caps);
    VX3DRenderState* oneUnit = convert(*environment);
    EXPECT_EQ(oneUnit->desc.program, twoPass) << "with one unit";
    caps.textureUnits = 2;
    setRendererCapabilities(caps);

    // Light map (objects: light map, frame), no lighting.
    state = convert(*lightMapped);
    // The base texture is drawn in plain white without normals, since the light map replaces
    // lighting. It has its own coordinate set, which is why the format needs two.
    const Words lightFirst = {RS_COLOUR_WHITE, RS_FIRST_UNIT, RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE,
                              name(state, 1)};
    EXPECT_EQ(state->desc.program, (lightFirst + Words{RS_NEXT_UNIT, RS_ENV_MODULATE, RS_TEXCOORD_SET_2, RS_TEXTURE,
                                                      name(state, 0), RS_DRAW, RS_END}));
    EXPECT_EQ(state->format.mask,
              VX3DVertexFormat::kPositions | VX3DVertexFormat::kTexCoords0 | VX3DVertexFormat::kTexCoords1);
    caps.textureUnits = 1;
    setRendererCapabilities(caps);
    // With one unit the light map is blended on top by addition in a second pass, where two units
    // multiply it in.
    EXPECT_EQ(convert(*lightMapped)->desc.program,
              (lightFirst + Words{RS_DRAW, RS_BLEND, GL_ONE, GL_ONE, RS_FIRST_UNIT, RS_ENV_DECAL, RS_TEXCOORD_SET_2,
                                 RS_TEXTURE, name(state, 0), RS_DRAW, RS_END}));
    caps.textureUnits = 2;
    setRendererCapabilities(caps);

    // Bump map: the textured program; the normal texture only rides along.
    state = convert(*bumped);
    ASSERT_EQ(state->desc.objects.size(), 2u);
    // The frame is object 1. Object 0, the normal texture, is held by the state but its name does
    // not appear in the program.
    EXPECT_EQ(state->desc.program, (lit + Words{RS_FIRST_UNIT, RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE,
                                               name(state, 1), RS_DRAW, RS_END}));

    // With one unit the environment-mapped state draws every queue twice.
    VX3DVertexArray* array = new VX3DVertexArray(oneUnit->format, 0);
    // Three vertices, to match the indices 0 to 2 of the triangle.
    array->resize(3, false);
    const uint16_t triangle[3] = {0, 1, 2};
    oneUnit->listFor(array)->addTriangles(triangle, 3, 0, 2);
    array->release();
    R::resetStateCache();
    driver.clear();
    // Two units are available again by now, yet the state still draws twice: the passes are fixed
    // in its program at conversion. One triangle has 3 indices, so two passes give 6.
    EXPECT_EQ(R::applyRenderState(oneUnit, 0), 6);
    EXPECT_EQ(driver.count("glDrawElements"), 2u);
    R::resetClientState();
    R::resetStateCache();
}

// Covers effect materials that have no usable first texture, where the environment map or light
// map becomes the only texture in the program.
TEST_F(MaterialConversion, UntexturedEffectBuilders) {
    VX3DLightMap* lightMap = new VX3DLightMap(nullptr);
    lightMap->bitmap.allocatePixels(2, 2, true);
    // Its bitmap gets no pixels, so a material that uses it must convert as if it had no light
    // map.
    VX3DLightMap* undecoded = new VX3DLightMap(nullptr);
    VX3DMaterial* environment = material(new VX3DMaterial);
    environment->flags = MAT_UNLIT | MAT_ENVIRONMENT_MAP | MAT_TEXTURED;
    environment->setTextureMap("unreadable.tga");  // the first texture fails: environment builder
    environment->setEnvironmentMap("env.tga");
    VX3DMaterial* lightMapped = material(new VX3DMaterial);
    // Sets both flags with valid images for both. The light map is used and the bump map is
    // dropped.
    lightMapped->flags = MAT_LIGHT_MAP | MAT_BUMP_MAP;
    lightMapped->setLightMap(lightMap);
    lightMapped->setBumpMap("bump.tga");
    lightMapped->bumpStrength = 1.0f;
    VX3DMaterial* empty = material(new VX3DMaterial);
    empty->flags = MAT_LIGHT_MAP | MAT_UNLIT;
    empty->setLightMap(undecoded);
    VX3DMaterial* bumped = material(new VX3DMaterial);
    bumped->flags = MAT_BUMP_MAP | MAT_UNLIT;
    bumped->setBumpMap("bump.tga");
    bumped->bumpStrength = 1.0f;
    lightMap->release();
    undecoded->release();

    VX3DRenderState* state = convert(*environment);
    ASSERT_EQ(state->desc.objects.size(), 1u);
    // An opaque material needs one pass: the environment is added to the vertex colour on the
    // first unit, so GL_ADD serves here without a second unit.
    EXPECT_EQ(state->desc.program, (Words{RS_COLOUR_ARRAY_ON, RS_FIRST_UNIT, RS_ENV_ADD, RS_TEXTURE_SPHERE_MAP,
                                          name(state, 0), RS_DRAW, RS_SPHERE_MAP_OFF, 0, RS_END}));
    EXPECT_EQ(state->format.mask, VX3DVertexFormat::kPositions | VX3DVertexFormat::kColours);
    // 100 is below the limit of 252, which also moves the state to the transparent pass.
    environment->diffuse[3] = 100;  // transparent: added in a second pass
    state = convert(*environment);
    EXPECT_TRUE(state->transparentPass);
    EXPECT_EQ(state->desc.program, (Words{RS_COLOUR_ARRAY_ON, RS_DRAW, RS_BLEND, GL_ONE, GL_ONE, RS_FIRST_UNIT,
                                          RS_ENV_DECAL, RS_TEXTURE_SPHERE_MAP, name(state, 0), RS_DRAW,
                                          RS_SPHERE_MAP_OFF, 0, RS_END}));

    state = convert(*lightMapped);
    ASSERT_EQ(state->desc.objects.size(), 1u) << "a light map and a bump map are never both used";
    float sum[4];
    float diffuse[4], ambient[4];
    for (int i = 0; i < 4; ++i) {
        diffuse[i] = lightMapped->diffuse[i] * k;
        ambient[i] = lightMapped->ambient[i] * k;
    }
    // The words must match bit for bit, so the expected colour is computed by the renderer's own
    // function. Alpha is expected to be 1.0 and sum[3] is not used.
    R::sumColours(diffuse, ambient, sum);
    EXPECT_EQ(state->desc.program, (Words{RS_COLOUR, f(sum[0]), f(sum[1]), f(sum[2]), f(1.0f), RS_FIRST_UNIT,
                                          RS_TEXCOORD_SET_1, RS_ENV_MODULATE, RS_TEXTURE, name(state, 0), RS_DRAW,
                                          RS_END}));
    // The light map is the only texture, so the second coordinate set of the geometry fills the
    // first set of the format.
    EXPECT_EQ(state->format.mask, VX3DVertexFormat::kPositions | VX3DVertexFormat::kTexCoords0FromSecond);

    EXPECT_EQ(convert(*empty)->desc.program, (Words{RS_COLOUR_ARRAY_ON, RS_DRAW, RS_END}))
        << "an undecoded light map is absent";
    state = convert(*bumped);
    // The bump texture is still held by the state, though the program is the same as without it.
    EXPECT_EQ(state->desc.objects.size(), 1u);
    EXPECT_EQ(state->desc.program, (Words{RS_COLOUR_ARRAY_ON, RS_DRAW, RS_END}));
}

TEST_F(MaterialConversion, TextureAlphaDecidesByTheFirstTexturesAlphaClass) {
    struct Case {
        const char* file;
        uint32_t flags;
        bool alphaTest;
        bool transparent;
    };
    // With MAT_TEXTURE_ALPHA the image decides: alphas of just 0 and 255 give alpha testing, a 128
    // gives blending, and 255 throughout gives neither. The explicit flags apply even to an opaque
    // image. In the last row the image is missing, and both flags are then ignored.
    const Case cases[] = {
        {"cutout.tga", MAT_TEXTURED | MAT_TEXTURE_ALPHA, true, false},
        {"soft.tga", MAT_TEXTURED | MAT_TEXTURE_ALPHA, false, true},
        {"opaque.tga", MAT_TEXTURED | MAT_TEXTURE_ALPHA, false, false},
        {"opaque.tga", MAT_TEXTURED | MAT_ALPHA_TEST, true, false},
        {"opaque.tga", MAT_TEXTURED | MAT_TRANSPARENT, false, true},
        {"none.tga", MAT_TEXTURED | MAT_ALPHA_TEST | MAT_TRANSPARENT, false, false},
    };
    for (const Case& c : cases) {
        VX3DMaterial* m = material(litMaterial());
        m->flags = c.flags;
        m->setTextureMap(c.file);
        VX3DRenderState* state = convert(*m);
        EXPECT_EQ(state->desc.program.front() == RS_ALPHA_TEST_ON, c.alphaTest) << c.file << " " << c.flags;
        // RS_END is the last word, so the opcode that turns alpha testing off must be the one
        // before it. This keeps the test active for all draws in between.
        EXPECT_EQ(state->desc.program.end()[-2] == RS_ALPHA_TEST_OFF, c.alphaTest) << c.file << " " << c.flags;
        EXPECT_EQ(state->transparentPass, c.transparent) << c.file << " " << c.flags;
    }
}

// Checks the keys under which textures are shared, that converting again creates none, and that
// image names cannot lead out of the given folder.
TEST_F(MaterialConversion, TexturesAreSharedByKeyAndNamesFromFilesStayInTheirFolders) {
    VX3DMaterial* m = material(litMaterial());
    m->flags = MAT_TEXTURED | MAT_MIPMAP | MAT_TRANSPARENT | MAT_COMPRESS_DXT3 | MAT_ENVIRONMENT_MAP;
    m->setTextureMap("opaque.tga");
    m->setEnvironmentMap("env.tga");
    m->environmentStrength = 64;
    convert(*m);
    std::string keys;
    forEachSharedResource([&](const std::string& key, SharedResourceObject*) { keys += key + "\n"; });
    // The keys are joined in the order they are visited, so that order is checked too. The
    // environment key ends in 64, the strength set above.
    EXPECT_EQ(keys,
              ">>vx3d::Texture*>VX3DRenderer::convertMaterialToRenderState>>envmap>>tex\\env.tga>>0>1>64\n"
              ">>vx3d::Texture*>vx3d::Texture(>>vx3d::Texture*>VX3DRenderer::convertMaterialToRenderState>>texmap>>"
              "tex\\opaque.tga>>9>2\n");
    const size_t made = driver.count("glGenTextures");
    // A new name must not count as a new material, so the number of generated textures stays the
    // same.
    m->setName("again");
    convert(*m);
    EXPECT_EQ(driver.count("glGenTextures"), made);

    // From tex, the first path leads back to an image that exists, so it is the ".." that is
    // refused and not a missing file.
    for (const char* refused : {"../tex/opaque.tga", "/etc/opaque.tga"}) {
        VX3DMaterial* outside = material(litMaterial());
        outside->flags = MAT_TEXTURED;
        outside->setTextureMap(refused);
        EXPECT_TRUE(convert(*outside)->desc.objects.empty()) << refused;
    }
    EXPECT_TRUE(isLogEnabled()) << "logging is back on after the conversion";
}

TEST(VX3DColourMaterial, TheThreeKindsFollowTheirTable) {
    const float c = 0.003921569f;
    VX3DColourMaterial m;
    // Red is the lowest byte: 0x00FF8000 has red 0, green 128 and blue 255. The shiny kind scales
    // diffuse and ambient by 0.8 and uses a fixed specular of 0.7.
    m.setShiny(0x00FF8000);
    EXPECT_FLOAT_EQ(m.diffuse[0], 0.0f);
    EXPECT_FLOAT_EQ(m.diffuse[1], 0.8f * 128 * c);
    EXPECT_FLOAT_EQ(m.ambient[2], 0.8f * 255 * c);
    EXPECT_FLOAT_EQ(m.specular[1], 0.7f);
    EXPECT_EQ(m.shininess, 77);
    EXPECT_EQ(m.key, 0x01FF8000u);
    // The top byte of the colour is discarded and replaced by the kind in the key, so 0x12FF8000
    // becomes 0x02FF8000. Satin keeps the full colour and takes 0.2 of it as specular.
    m.setSatin(0x12FF8000);
    EXPECT_FLOAT_EQ(m.diffuse[2], 255 * c);
    EXPECT_FLOAT_EQ(m.specular[1], 0.2f * 128 * c);
    EXPECT_EQ(m.shininess, 1);
    EXPECT_EQ(m.key, 0x02FF8000u);
    // Matte also keeps the full colour, with 0.1 of it as specular and no shininess.
    m.setMatte(0x000000FF);
    EXPECT_FLOAT_EQ(m.ambient[0], 255 * c);
    EXPECT_FLOAT_EQ(m.specular[0], 0.1f * 255 * c);
    EXPECT_FLOAT_EQ(m.diffuse[3], 1.0f);
    EXPECT_FLOAT_EQ(m.specular[3], 1.0f);
    EXPECT_EQ(m.shininess, 0);
    EXPECT_EQ(m.key, 0x030000FFu);

    gl::RecordingBackend driver;
    // This call uses the shiny kind, as the factor 0.8 and the shininess 77 below show. The half
    // is truncated: 0.5 * 255 = 127.5 gives 127.
    R::setMaterialColourRGB(1.0f, 0.5f, 2.0f);  // 255, 127, held to 255
    EXPECT_EQ(driver.names(), (std::vector<std::string>{"glMaterialfv", "glMaterialfv", "glMaterialfv", "glMateriali"}));
    EXPECT_EQ(driver.calls()[0].integer(1), GL_DIFFUSE);
    EXPECT_FLOAT_EQ(static_cast<float>(driver.calls()[0].values(2)[1]), 0.8f * 127 * c);
    EXPECT_FLOAT_EQ(static_cast<float>(driver.calls()[1].values(2)[2]), 0.8f * 255 * c);
    EXPECT_EQ(driver.calls()[2].integer(1), GL_SPECULAR);
    EXPECT_EQ(driver.calls()[3].text(), "glMateriali(1028, 5633, 77)");
}

} // namespace
} // namespace vx3d
