/*
 * Checks what the view sends to OpenGL without a window: a RecordingBackend notes the calls, and
 * the tests read back their names and arguments. Materials are first entered in the view's table
 * and later sent by index, and textures are kept in numbered slots in the same view. Clearing the
 * recording between steps matters, because counts and positions of calls would otherwise include
 * those of earlier steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "terraformer/view/TerraView.h"

namespace terraformer {
namespace {

using vx3d::gl::RecordingBackend;

std::vector<double> rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

struct MaterialRowCase {
    int index;
    float red, green, blue, alpha, ambientFactor;
};

// Three rows of the scene's table show the rule: the ambient colour is the colour times the
// row's factor (alpha unscaled), diffuse is the colour, and at shininess 0 there is no specular.
TEST(TerraViewMaterials, AmbientIsTheColourTimesItsFactorAndShininessZeroHasNoSpecular) {
    // In the last row a factor of 0.2 turns (0, 0.5, 1) into the ambient colour (0, 0.1, 0.2), so
    // a mix-up of channels would show.
    const MaterialRowCase rows[] = {
        {2, 1, 1, 1, 0.7f, 0.2f},  // translucent: alpha stays 0.7
        {4, 1, 0, 0, 1, 0.6f},     // the brighter factor
        {7, 0, 0.5f, 1, 1, 0.2f},  // channels scaled apart
    };
    RecordingBackend recording;
    TerraView view;
    createSceneMaterials(view);
    ASSERT_EQ(view.materials.size(), 18u);
    for (const MaterialRowCase& row : rows) {
        // Each row is checked alone: without clearing, the second row would find six vector calls
        // and index 0 would still be the first row's.
        recording.clear();
        ASSERT_TRUE(applyMaterial(view, row.index));
        const auto vectors = recording.callsNamed("glMaterialfv");
        ASSERT_EQ(vectors.size(), 3u) << row.index;
        const float f = row.ambientFactor;
        EXPECT_EQ(vectors[0].integer(1), GL_AMBIENT);
        for (size_t i = 0; i < 4; ++i) {
            const std::vector<double> ambient = rgba(row.red * f, row.green * f, row.blue * f, row.alpha);
            const std::vector<double> diffuse = rgba(row.red, row.green, row.blue, row.alpha);
            EXPECT_NEAR(vectors[0].values(2)[i], ambient[i], 1e-6) << row.index;
            EXPECT_NEAR(vectors[1].values(2)[i], diffuse[i], 1e-6) << row.index;
            EXPECT_NEAR(vectors[2].values(2)[i], i < 3 ? 0.0 : row.alpha, 1e-6) << row.index;
        }
        EXPECT_EQ(vectors[1].integer(1), GL_DIFFUSE);
        EXPECT_EQ(vectors[2].integer(1), GL_SPECULAR);
        // 1028 is GL_FRONT and 5633 is GL_SHININESS, so the zero is sent explicitly and the
        // previous material's shininess does not linger.
        EXPECT_EQ(recording.callsNamed("glMateriali").at(0).text(), "glMateriali(1028, 5633, 0)");
    }
}

TEST(TerraViewMaterials, ShininessIsClampedSpecularNeedsItAndAmbientAndSpecularStayWithinOne) {
    TerraView view;
    // The factors 2 and 3 push the colour past one: green 0.5 becomes 1.0 for ambient and 1.5, cut
    // to 1.0, for specular. Shininess 200 is cut to 128. In the second entry -4 becomes 0, which
    // blanks the specular colour despite its factor of 0.5 but keeps its alpha.
    EXPECT_EQ(makeMaterial(view, 1.0f, 0.5f, 0.0f, 1.0f, 2.0f, 3.0f, 200), 0);
    EXPECT_EQ(makeMaterial(view, 1.0f, 0.5f, 0.0f, 1.0f, 0.5f, 0.5f, -4), 1);
    const MaterialEntry& shiny = view.materials[0];
    EXPECT_EQ(shiny.shininess, 128);
    EXPECT_EQ(shiny.ambient, (std::array<float, 4>{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(shiny.specular, (std::array<float, 4>{1.0f, 1.0f, 0.0f, 1.0f}));
    const MaterialEntry& matt = view.materials[1];
    EXPECT_EQ(matt.shininess, 0);
    EXPECT_EQ(matt.ambient, (std::array<float, 4>{0.5f, 0.25f, 0.0f, 1.0f}));
    EXPECT_EQ(matt.specular, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(TerraViewMaterials, AnIndexOutsideTheTableSendsNothing) {
    RecordingBackend recording;
    TerraView view;
    createSceneMaterials(view);
    recording.clear();
    // The table has 18 entries, so 18 is the first index past the end. A refused index must leave
    // the material already set in OpenGL alone.
    for (int index : {18, -1, 1000}) {
        EXPECT_FALSE(applyMaterial(view, index)) << index;
    }
    EXPECT_TRUE(recording.calls().empty()) << recording.dump();
    clearMaterials(view);
    EXPECT_FALSE(applyMaterial(view, 0));
}

struct MultitextureCase {
    const char* extensions;
    const char* removed;
    bool expected;
};

TEST(TerraViewSetup, MultitextureNeedsTheExtensionNamedAndEveryEntryPoint) {
    // The extension has to match as a whole word: GL_ARB_multitexture_extra contains the name, and
    // a plain substring search would accept it. The last four cases announce the extension but
    // lack one function each.
    const MultitextureCase cases[] = {
        {"GL_ARB_multitexture GL_EXT_bgra", "", true},
        {"GL_EXT_bgra", "", false},
        {"GL_ARB_multitexture_extra", "", false},
        {"GL_ARB_multitexture", "glActiveTextureARB", false},
        {"GL_ARB_multitexture", "glMultiTexCoord2fARB", false},
        {"GL_ARB_multitexture", "glMultiTexCoord2fvARB", false},
        {"GL_ARB_multitexture", "glClientActiveTextureARB", false},
    };
    for (const MultitextureCase& c : cases) {
        RecordingBackend recording;
        recording.setExtensions(c.extensions);
        if (c.removed[0] != '\0') {
            recording.removeEntryPoint(c.removed);
        }
        TerraView view;
        EXPECT_EQ(loadMultitextureEntryPoints(view), c.expected) << c.extensions << " without " << c.removed;
        EXPECT_EQ(view.multitexture, c.expected);
    }
}

TEST(TerraViewSetup, TheLightShinesFromHeading135AndElevation60) {
    RecordingBackend recording;
    TerraView view;
    initGLView(view);
    EXPECT_TRUE(view.glReady);
    EXPECT_FALSE(view.multitexture);
    // The numbers fit a distance of 10: the height is 10 sin 60 = 8.6603, and the level part 10
    // cos 60 = 5 splits into 5 cos 135 = -3.5355 and 5 sin 135 = 3.5355. The fourth value, 0,
    // makes it a directional light, so only the direction counts.
    EXPECT_NEAR(view.lightPosition[0], -3.5355, 1e-3);
    EXPECT_NEAR(view.lightPosition[1], 8.6603, 1e-3);
    EXPECT_NEAR(view.lightPosition[2], 3.5355, 1e-3);
    EXPECT_EQ(view.lightPosition[3], 0.0f);
    EXPECT_TRUE(recording.isEnabled(GL_LIGHTING));
    EXPECT_TRUE(recording.isEnabled(GL_LIGHT0));
    EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(recording.isEnabled(GL_CULL_FACE));
    EXPECT_FALSE(recording.isEnabled(GL_BLEND)) << "the drawing switches blending";
    setupLights(view, false);
    EXPECT_FALSE(recording.isEnabled(GL_LIGHTING));
    EXPECT_FALSE(recording.isEnabled(GL_LIGHT0));
}

TEST(TerraViewSetup, AWindowWithoutHeightGetsAViewportOfHeightOne) {
    RecordingBackend recording;
    TerraView view;
    setupViewport(view, 640, 0, 55.0f, 1536.0f);
    // Raising the height to 1 keeps the aspect ratio from dividing by zero; it becomes 640 / 1 =
    // 640. A negative width is raised to 1 in the same way below.
    EXPECT_EQ(recording.callsNamed("glViewport").at(0).text(), "glViewport(0, 0, 640, 1)");
    EXPECT_EQ(recording.callsNamed("gluPerspective").at(0).text(), "gluPerspective(55, 640, 1, 1536)");
    setupViewport(view, -3, 480, 40.0f, 1000.0f);
    EXPECT_EQ(recording.callsNamed("glViewport").at(1).text(), "glViewport(0, 0, 1, 480)");
    EXPECT_EQ(view.fieldOfView, 40.0f);
}

// Sets the fields directly, because allocateImage makes three-byte pixels and these tests also
// need four. The buffer has exactly the size the fields state.
TerraImage imageOf(int width, int height, int bytesPerPixel) {
    TerraImage image;
    image.width = width;
    image.height = height;
    image.bytesPerPixel = bytesPerPixel;
    image.pixels.assign(static_cast<size_t>(width * height * bytesPerPixel), 200);
    return image;
}

TEST(TerraViewTextures, ATextureIsMipmappedFromTheImagesBytesAndReplacesTheSlotsOldTexture) {
    RecordingBackend recording;
    TerraView view;
    reserveTextureSlots(view, 4);
    EXPECT_EQ(createTexture(view, imageOf(8, 4, 3), 1), 1);
    const auto first = recording.callsNamed("gluBuild2DMipmaps");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].integer(1), 3);
    EXPECT_EQ(first[0].integer(2), 8);
    EXPECT_EQ(first[0].integer(3), 4);
    EXPECT_EQ(first[0].integer(4), GL_RGB);
    EXPECT_EQ(first[0].integer(5), GL_UNSIGNED_BYTE);
    const std::vector<std::string> filters = {
        "glTexParameteri(3553, 10241, 9987)",  // minification linear-mipmap-linear
        "glTexParameteri(3553, 10240, 9729)",  // magnification linear
    };
    std::vector<std::string> parameters;
    for (const auto& call : recording.callsNamed("glTexParameteri")) {
        parameters.push_back(call.text());
    }
    EXPECT_EQ(parameters, filters);
    const uint32_t old = textureInSlot(view, 1);
    EXPECT_NE(old, 0u);

    // From here the counts belong to the second texture alone. The old name must be deleted when
    // its slot is refilled, or that texture would stay allocated with nothing referring to it.
    recording.clear();
    EXPECT_EQ(createTexture(view, imageOf(2, 2, 4), 1), 1);
    ASSERT_EQ(recording.count("glDeleteTextures"), 1u);
    EXPECT_EQ(recording.callsNamed("glDeleteTextures")[0].values(1), (std::vector<double>{double(old)}));
    EXPECT_EQ(recording.callsNamed("gluBuild2DMipmaps").at(0).integer(4), GL_RGBA);
    EXPECT_NE(textureInSlot(view, 1), old);

    // Four slots are reserved, 0 to 3, so the appended one has index 4.
    EXPECT_EQ(createTexture(view, imageOf(2, 2, 3), -1), 4) << "a negative slot appends";
    EXPECT_EQ(view.textureSlots.size(), 5u);

    // An image without its pixels makes no texture and leaves the slot.
    recording.clear();
    TerraImage empty = imageOf(16, 16, 3);
    // 16 x 16 x 3 needs 768 bytes and only 10 remain, so building the mipmaps would read past the
    // buffer. The slot number is returned all the same, so the return value does not tell whether
    // a texture was made.
    empty.pixels.resize(10);
    const uint32_t kept = textureInSlot(view, 1);
    EXPECT_EQ(createTexture(view, empty, 1), 1);
    EXPECT_EQ(createTexture(view, TerraImage(), 1), 1);
    EXPECT_EQ(recording.count("gluBuild2DMipmaps"), 0u);
    EXPECT_EQ(textureInSlot(view, 1), kept);

    // Reserving again starts afresh: the appended fifth slot is gone, and the others hold 0, which
    // is no texture.
    reserveTextureSlots(view, 4);
    EXPECT_EQ(view.textureSlots, (std::vector<uint32_t>{0, 0, 0, 0}));
}

} // namespace
} // namespace terraformer
