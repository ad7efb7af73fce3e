/*
 * Covers the values a material takes from its constructor, colour setters and reset, the reference
 * it holds on a light map, and the newline-separated lists its texture maps are written in. Light
 * maps are tested as images that go from PNG bytes to pixels and back through memory files, so
 * nothing touches the disk. Reference counts are read directly, with the test's own reference
 * always counted in.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using Bytes4 = std::array<int, 4>;

// Takes exactly four bytes by reference and widens them to int, so a failed comparison prints
// numbers and not characters. An std::array also compares by value, which the raw array would not.
Bytes4 bytesOf(const uint8_t (&colour)[4]) {
    return {colour[0], colour[1], colour[2], colour[3]};
}

// A light map decoded from a PNG the test encodes into memory.
VX3DLightMap* makeLightMap(int width, int height) {
    vx3d::PNGBitmap source;
    vx3d::test::fillPattern(source, width, height, false);
    auto file = vx3d::createMemoryFile();
    file->openWrite();
    source.encode(file.get(), 1, 255);
    // Writing has to be closed before the light map reads the same file.
    file->close();
    // The memory file goes away on return, so the map must have decoded its pixels in the
    // constructor. The caller owns the one reference.
    return new VX3DLightMap(file.get());
}

} // namespace

// These values differ from those of setDefaults: grey 128 here and 120 there, and the alphas of
// specular and blend colour are swapped between 0 and 255.
TEST(VX3DMaterial, ConstructionGivesPlainGrey128) {
    VX3DMaterial* material = new VX3DMaterial;
    EXPECT_EQ(bytesOf(material->diffuse), (Bytes4{128, 128, 128, 255}));
    EXPECT_EQ(bytesOf(material->ambient), (Bytes4{128, 128, 128, 255}));
    EXPECT_EQ(bytesOf(material->specular), (Bytes4{0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(material->blendColour), (Bytes4{0, 0, 0, 255}));
    EXPECT_EQ(material->flags, 0u);
    EXPECT_EQ(material->lightMapIndex, 0);
    EXPECT_EQ(material->lightMap, nullptr);
    EXPECT_EQ(material->getName(), "");
    EXPECT_EQ(material->getTextureMaps(), "");
    EXPECT_EQ(material->getEnvironmentMap(), "");
    EXPECT_EQ(material->getBumpMap(), "");
    material->release();
}

// The packed input and the bytes it must lead to; ambient is expected to equal diffuse, so it has
// no field.
struct ColourCase {
    const char* name;
    uint32_t packed;
    bool shiny;
    Bytes4 diffuse;
    Bytes4 specular;
    int shininess;
};

// A shiny colour keeps 80 percent of each channel, so 255 becomes 204, 100 becomes 80 and 5
// becomes 4. Its specular and shininess are fixed whatever the colour. The alpha passed in is
// dropped and 255 stored.
TEST(VX3DMaterial, ColourSettersUnpackRedFirstAndIgnoreTheGivenAlpha) {
    const ColourCase cases[] = {
        {"plain blue", 0x00FF0000u, false, {0, 0, 255, 255}, {0, 0, 0, 0}, 0},
        {"plain mixed", 0x80123456u, false, {0x56, 0x34, 0x12, 255}, {0, 0, 0, 0}, 0},
        {"shiny red", 0x000000FFu, true, {204, 0, 0, 255}, {178, 178, 178, 255}, 77},
        {"shiny byte 5", 0xFF050505u, true, {4, 4, 4, 255}, {178, 178, 178, 255}, 77},
        {"shiny 100", 0x00640000u, true, {0, 0, 80, 255}, {178, 178, 178, 255}, 77},
    };
    for (const auto& c : cases) {
        VX3DMaterial* material = new VX3DMaterial;
        // Everything is filled with values other than the defaults first, which proves that a
        // colour setter clears the maps, strengths and flags and spares only the name.
        material->flags = MAT_TEXTURED | MAT_BUMP_MAP;
        material->setTextureMap("a.tga\nb.tga");
        material->setEnvironmentMap("env.tga");
        material->setBumpMap("bump.tga");
        material->environmentStrength = 9;
        material->bumpStrength = 2.0f;
        material->setName("kept");
        if (c.shiny) {
            material->setShinyColour(c.packed);
        } else {
            material->setColour(c.packed);
        }
        EXPECT_EQ(bytesOf(material->diffuse), c.diffuse) << c.name;
        EXPECT_EQ(bytesOf(material->ambient), c.diffuse) << c.name;
        EXPECT_EQ(bytesOf(material->specular), c.specular) << c.name;
        EXPECT_EQ(bytesOf(material->blendColour), (Bytes4{0, 0, 0, 255})) << c.name;
        EXPECT_EQ(material->shininess, c.shininess) << c.name;
        EXPECT_EQ(material->flags, 0u) << c.name;
        EXPECT_EQ(material->getTextureMaps(), "") << c.name;
        EXPECT_EQ(material->getEnvironmentMap(), "") << c.name;
        EXPECT_EQ(material->getBumpMap(), "") << c.name;
        EXPECT_EQ(material->environmentStrength, 0) << c.name;
        EXPECT_EQ(material->bumpStrength, 0.0f) << c.name;
        EXPECT_EQ(material->getName(), "kept") << c.name;
        material->release();
    }
}

TEST(VX3DMaterial, SetDefaultsKeepsTheNameAndReleasesTheLightMap) {
    VX3DLightMap* map = new VX3DLightMap(nullptr);
    VX3DMaterial* material = new VX3DMaterial;
    material->setName("rail");
    material->setShinyColour(0xFFFFFF);
    // The flags have to be set after the shiny colour, because the colour setters zero them.
    material->flags = MAT_LIGHT_MAP;
    material->setLightMap(map);
    // One reference is the test's and one the material's.
    EXPECT_EQ(map->refCount, 2);

    material->setDefaults();
    EXPECT_EQ(map->refCount, 1);
    EXPECT_EQ(material->lightMap, nullptr);
    EXPECT_EQ(material->getName(), "rail");
    EXPECT_EQ(bytesOf(material->diffuse), (Bytes4{120, 120, 120, 255}));
    EXPECT_EQ(bytesOf(material->ambient), (Bytes4{120, 120, 120, 255}));
    EXPECT_EQ(bytesOf(material->specular), (Bytes4{0, 0, 0, 255}));
    EXPECT_EQ(bytesOf(material->blendColour), (Bytes4{0, 0, 0, 0}));
    EXPECT_EQ(material->shininess, 0);
    EXPECT_EQ(material->flags, 0u);
    material->release();
    map->release();
}

TEST(VX3DMaterial, SetLightMapTakesTheNewReferenceBeforeGivingBackTheOld) {
    VX3DLightMap* first = new VX3DLightMap(nullptr);
    VX3DLightMap* second = new VX3DLightMap(nullptr);
    VX3DMaterial* material = new VX3DMaterial;
    material->setLightMap(first);
    first->release();  // the material now holds the only reference
    // Releasing the old map first would take the count from 1 to 0 and destroy the object about to
    // be stored.
    material->setLightMap(first);  // the same map again must survive
    EXPECT_EQ(first->refCount, 1);
    // Drops the last reference to the first map, so that pointer is dead from here on.
    material->setLightMap(second);
    EXPECT_EQ(second->refCount, 2);
    EXPECT_EQ(material->lightMap, second);
    material->setLightMap(nullptr);
    EXPECT_EQ(second->refCount, 1);
    material->setLightMap(second);
    material->release();  // the destructor gives the reference back
    EXPECT_EQ(second->refCount, 1);
    second->release();
}

// The second field is the part at index 1, as indices start at 0.
struct LinesCase {
    const char* text;
    int count;
    const char* second;
};

// The count is the number of newlines plus one, except that an empty text has no parts. A trailing
// newline therefore opens an empty last part: "frame0.tga" with a newline after it counts 2.
TEST(VX3DMaterial, TextureListsCountEveryNewlineSeparatedPart) {
    const LinesCase cases[] = {
        {"", 0, ""},
        {"rail.tga", 1, ""},
        {"frame0.tga\nframe1.tga", 2, "frame1.tga"},
        {"frame0.tga\n", 2, ""},
        {"a\n\nc", 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::countLines(c.text), c.count) << c.text;
        // The old content shows that getLine overwrites its output even when the wanted part does
        // not exist.
        std::string line = "stale";
        vx3d::getLine(1, c.text, line);
        EXPECT_EQ(line, c.second) << c.text;
    }
    std::string line;
    vx3d::getLine(0, "frame0.tga\nframe1.tga", line);
    EXPECT_EQ(line, "frame0.tga");
    // An index past the end gives an empty string, not an error.
    vx3d::getLine(7, "frame0.tga", line);
    EXPECT_EQ(line, "");
}

TEST(VX3DLightMap, ImageRoundTripsThroughWritePNGWithItsAlpha) {
    VX3DLightMap* map = makeLightMap(5, 3);
    ASSERT_EQ(map->bitmap.getWidth(), 5);
    ASSERT_EQ(map->bitmap.getHeight(), 3);

    auto file = vx3d::createMemoryFile();
    EXPECT_TRUE(map->writePNG(file.get()));
    // writePNG closes the file itself, so the copy can read it straight away.
    EXPECT_FALSE(file->isOpenForWrite());
    VX3DLightMap* copy = new VX3DLightMap(file.get());
    ASSERT_EQ(copy->bitmap.getWidth(), 5);
    ASSERT_EQ(copy->bitmap.getHeight(), 3);
    // Four bytes a pixel, so 60 bytes with alpha included. The size assertions above must come
    // first, or the comparison could run past a smaller image.
    EXPECT_EQ(std::memcmp(copy->bitmap.getPixels(), map->bitmap.getPixels(), 5 * 3 * 4), 0);
    map->release();
    copy->release();
}

TEST(VX3DLightMap, AnUndecodableImageLeavesAnEmptyMapThatWritesNothing) {
    auto garbage = vx3d::createMemoryFile();
    garbage->openWrite();
    // Exactly the 16 characters, without the terminating zero.
    garbage->write("not a png at all", 1, 16);
    garbage->close();
    VX3DLightMap* map = new VX3DLightMap(garbage.get());
    EXPECT_EQ(map->bitmap.getWidth(), 0);
    EXPECT_EQ(map->bitmap.getPixels(), nullptr);

    // An empty map writes no image, and without a file there is nothing to write to.
    auto target = vx3d::createMemoryFile();
    EXPECT_FALSE(map->writePNG(target.get()));
    EXPECT_FALSE(map->writePNG(nullptr));
    map->release();
}

TEST(VX3DLightMap, SerialNumbersAreNeverReused) {
    VX3DLightMap* first = new VX3DLightMap(nullptr);
    // The number has to be copied before the release, which destroys the map.
    const uint64_t firstSerial = first->getSerialNumber();
    first->release();
    // The next map may well get the same address; it must not get the same key.
    VX3DLightMap* second = new VX3DLightMap(nullptr);
    EXPECT_GT(second->getSerialNumber(), firstSerial);
    second->release();
}
