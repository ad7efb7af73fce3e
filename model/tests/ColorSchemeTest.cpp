#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "model/services/ColorScheme.h"

namespace {

// The scheme of the table tests: distinct colours, two car textures, a pattern.
ColorScheme makeScheme() {
    ColorScheme scheme;
    scheme.carTexturePattern = "car%02d.tga";
    scheme.carTextureList = " first.tga ;\tsecond.tga\n";
    scheme.wheelTextures = "wheel.tga";
    scheme.colors = {0xFF0000A1, 0xFF0000A2, 0xFF0000A3, 0xFF0000A4, 0xFF0000A5,
                     0xFF0000A6, 0xFF0000A7, 0xFF0000A8, 0xFF0000A9};
    return scheme;
}

struct Look {
    uint8_t diffuseRed;
    uint8_t blendRed;  // 0 when no blend colour was put in
    uint32_t flags;
    std::string textures;
};

// One material of that name with its own texture and flags, the scheme applied, its look.
Look apply(const std::string& name, const ColorScheme& scheme, bool useSchemeTextures) {
    VX3DScene scene;
    auto* material = new VX3DMaterial;
    material->setName(name);
    material->setTextureMap("own.tga");
    material->flags = 0x1234;
    scene.addMaterial(material);
    material->release();
    applyColorScheme(scene, scheme, useSchemeTextures);
    const VX3DMaterial& m = *scene.materials[0];
    return {m.diffuse[0], m.blendColour[3] == 255 ? m.blendColour[0] : uint8_t(0), m.flags, m.getTextureMaps()};
}

} // namespace

TEST(ColorScheme, EachRuleOfTheTable) {
    const ColorScheme scheme = makeScheme();
    ColorScheme threeWheels = scheme;
    threeWheels.wheelTextures = "w1.tga\nw2.tga\nw3.tga";
    struct Case {
        const char* name;
        const ColorScheme* scheme;
        bool useSchemeTextures;
        Look expected;
    };
    // Shiny colours are 0.8 of the colour (0xA1 x 0.8 = 128), plain ones the colour itself;
    // white shiny is 204.
    const Case cases[] = {
        {"MAIN", &scheme, true, {128, 0, 0, ""}},
        {"GEARBOX", &scheme, true, {132, 0, 0, ""}},  // 0xA6 x 0.8
        {"SEAT", &scheme, true, {0xA7, 0, 0, ""}},
        {"HARNESS", &scheme, false, {0xA8, 0, 0, ""}},
        {"TEXMAIN", &scheme, true, {204, 0xA1, 73, "first.tga"}},
        {"TEXMAIN", &scheme, false, {204, 0xA1, 73, "own.tga"}},  // keeps its texture, tinted
        {"TEXSEAT", &scheme, true, {255, 0xA7, 73, "first.tga"}},
        {"BLENDCAR", &scheme, true, {204, 0xA5, 73, "own.tga"}},
        {"BLENDHARNESS", &scheme, true, {255, 0xA8, 73, "own.tga"}},
        {"TEX01CAR", &scheme, true, {204, 0xA5, 73, "first.tga"}},
        {"TEX00CAR", &scheme, true, {204, 0xA5, 73, "first.tga"}},  // 00 counts as 1
        {"TEX02SEAT", &scheme, true, {255, 0xA7, 73, "second.tga"}},
        {"TEX03SEAT", &scheme, true, {255, 0xA7, 73, "car03.tga"}},
        {"TEX03SEATBACK", &scheme, true, {255, 0xA7, 73, "car03.tga"}},
        {"TEX04HARNESS", &scheme, true, {255, 0xA8, 73, "car04.tga"}},
        {"TEX02RAIL", &scheme, true, {204, 0xA2, 73, "second.tga"}},
        {"WHEEL", &scheme, true, {204, 0, 9, "wheel.tga"}},
        {"WHEEL", &threeWheels, false, {204, 0, 520, "w1.tga\nw2.tga\nw3.tga"}},
        {"STATICWHEEL", &threeWheels, true, {204, 0, 9, "w1.tga"}},
    };
    for (const Case& c : cases) {
        const Look look = apply(c.name, *c.scheme, c.useSchemeTextures);
        EXPECT_EQ(look.diffuseRed, c.expected.diffuseRed) << c.name;
        EXPECT_EQ(look.blendRed, c.expected.blendRed) << c.name;
        EXPECT_EQ(look.flags, c.expected.flags) << c.name;
        EXPECT_EQ(look.textures, c.expected.textures) << c.name;
    }
}

TEST(ColorScheme, NamesNoRuleMatchesKeepTheirLook) {
    const ColorScheme scheme = makeScheme();
    // An unknown suffix, no digits, lower case, too short, no rule at all, no suffix.
    for (const char* name : {"TEX02WINDOW", "TEXAB", "main", "TEX1", "ROOF", "TEX02"}) {
        const Look look = apply(name, scheme, true);
        EXPECT_EQ(look.flags, 0x1234u) << name;
        EXPECT_EQ(look.textures, "own.tga") << name;
        EXPECT_EQ(look.diffuseRed, 128) << name;  // the new material's grey
    }
    // Without scheme textures the numbered rule does not apply at all.
    EXPECT_EQ(apply("TEX02SEAT", scheme, false).flags, 0x1234u);
}

TEST(ColorScheme, SchemeTexturesFallBackToThePatternAndRefuseOtherConversions) {
    ColorScheme scheme = makeScheme();
    scheme.carTextureList = "a.tga;;c.tga";
    EXPECT_EQ(getSchemeTexture(scheme, 1), "a.tga");
    EXPECT_EQ(getSchemeTexture(scheme, 2), "car02.tga");  // an empty field
    EXPECT_EQ(getSchemeTexture(scheme, 3), "c.tga");
    EXPECT_EQ(getSchemeTexture(scheme, 4), "car04.tga");
    scheme.carTextureList.clear();
    scheme.carTexturePattern = "100%% car%i.tga";
    EXPECT_EQ(getSchemeTexture(scheme, 7), "100% car7.tga");
    scheme.carTexturePattern = "car%s.tga";
    EXPECT_EQ(getSchemeTexture(scheme, 7), "car%s.tga");
    scheme.carTexturePattern = "car%d%d.tga";
    EXPECT_EQ(getSchemeTexture(scheme, 7), "car%d%d.tga");
}
