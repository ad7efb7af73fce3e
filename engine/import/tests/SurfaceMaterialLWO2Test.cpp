/*
 * Converts LWO2 surfaces to materials and checks the colours, flags, map names and projection data
 * that result. The fixture keeps one model, one surface and one record; a test changes the surface
 * and calls convert() again, so a conversion must also clear what the one before it set. Surfaces
 * refer to images by the indices of the model's three clips. The two tests without the fixture
 * cover the choice of texture mode and the repair of image paths.
 */
#include <gtest/gtest.h>

#include "engine/import/SurfaceMaterialLWO2.h"

namespace vx3d {
namespace {

struct SurfaceMaterialLWO2Fixture : ::testing::Test {
    // The clips cover three cases: 1 has a path lacking the separator after its drive, 2 has no
    // name and 3 has a plain name.
    SurfaceMaterialLWO2Fixture() {
        model.clips.push_back(std::make_unique<StilClip_LWO2>(1, "C:maps\\wood.tga"));
        model.clips.push_back(std::make_unique<StilClip_LWO2>(2, ""));
        model.clips.push_back(std::make_unique<StilClip_LWO2>(3, "sky.png"));
        material->release();  // the record holds it now
    }
    // The returned reference stays valid while more blocks are added, because the vector moves
    // only the owning pointers, not the blocks.
    IMAPSurfaceBlock_LWO2& addBlock(std::vector<std::unique_ptr<SurfaceBlock_LWO2>>& blocks, const char* ordinal,
                                    int32_t image) {
        auto block = std::make_unique<IMAPSurfaceBlock_LWO2>();
        block->ordinal = ordinal;
        block->imageIndex = image;
        blocks.push_back(std::move(block));
        return static_cast<IMAPSurfaceBlock_LWO2&>(*blocks.back());
    }
    const VX3DMaterial& convert() {
        convertSurfaceToMaterial(model, surface, record);
        return *record.material.get();
    }

    Model_LWO2 model;
    Surface_LWO2 surface{"wood"};
    // Has to be declared before record, whose initialiser reads it; members are initialised in
    // order of declaration.
    VX3DMaterial* material = new VX3DMaterial;
    SurfaceMaterialRecord record{material, &model};
};

TEST_F(SurfaceMaterialLWO2Fixture, ColoursShininessAndTransparency) {
    surface.colour[0] = 1.0f;
    surface.colour[1] = 0.5f;
    // Above the range on purpose: the colour byte stops at 255.
    surface.colour[2] = 2.0f;
    surface.transparency = 0.25f;
    surface.specular = 0.5f;
    surface.glossiness = 0.4f;
    surface.bump = 3.0f;
    const VX3DMaterial& m = convert();
    EXPECT_EQ(m.getName(), "wood");
    EXPECT_EQ(m.flags, 0u);
    // Bytes are value * 255 with the fraction cut off, so 0.5 gives 127. Transparency goes into
    // the fourth ambient byte alone, (1 - 0.25) * 255 = 191, and the diffuse one stays at 255.
    const uint8_t ambient[4] = {255, 127, 255, 191};
    const uint8_t diffuse[4] = {255, 127, 255, 255};
    const uint8_t specular[4] = {127, 127, 127, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.ambient[i], ambient[i]) << i;
        EXPECT_EQ(m.diffuse[i], diffuse[i]) << i;
        EXPECT_EQ(m.specular[i], specular[i]) << i;
    }
    EXPECT_EQ(m.shininess, 64);
    EXPECT_EQ(m.bumpStrength, 3.0f);

    struct Case {
        float specular, glossiness;
        int shininess;
    };
    // Shininess follows 2^(10 * glossiness + 2), capped at 128: 0.4 gives 64, 0.5 gives 128, 0
    // gives 4 and -1 falls below 1 and becomes 0. A specular of 0.003 is 0.765 as a byte value,
    // which cuts to 0 and switches shininess off.
    const Case cases[] = {{0.0f, 0.9f, 0}, {0.003f, 0.9f, 0}, {0.5f, 0.5f, 128}, {2.0f, 1.0f, 128},
                          {0.5f, 0.0f, 4}, {0.5f, -1.0f, 0}};
    for (const Case& c : cases) {
        surface.specular = c.specular;
        surface.glossiness = c.glossiness;
        EXPECT_EQ(convert().shininess, c.shininess) << c.specular << " " << c.glossiness;
    }
}

TEST_F(SurfaceMaterialLWO2Fixture, ColourAndBumpMapsComeFromTheFirstEnabledStillImageBlock) {
    // The lowest ordinal among the enabled blocks wins, not the first added. "0" would sort ahead
    // of "a" but is disabled, so the block with image 1 is chosen.
    addBlock(surface.colourBlocks, "b", 3);
    IMAPSurfaceBlock_LWO2& chosen = addBlock(surface.colourBlocks, "a", 1);
    chosen.projection = kProjectionCylindrical;
    chosen.axis = 2;
    chosen.size = Vector3(0, -1e-9f, 4);
    chosen.centre = Vector3(1, 2, 3);
    chosen.wrapWidth = 2;
    addBlock(surface.colourBlocks, "a", 3);            // ties keep the earlier block
    addBlock(surface.colourBlocks, "0", 3).enabled = false;
    addBlock(surface.bumpBlocks, "a", 2);  // a clip without a name gives no map
    const VX3DMaterial& m = convert();
    EXPECT_EQ(m.getTextureMaps(), "C:\\maps\\wood.tga");
    EXPECT_EQ(m.flags, 0x29u);
    EXPECT_EQ(m.getBumpMap(), "");
    EXPECT_EQ(record.layerMode[0], kTextureModeCylinderZ);
    // Sizes too near zero are moved out to kMinSize and keep their sign: 0 becomes +kMinSize,
    // -1e-9 becomes -kMinSize, and 4 is left alone.
    EXPECT_EQ(record.size[0], Vector3(SurfaceMaterialRecord::kMinSize, -SurfaceMaterialRecord::kMinSize, 4));
    EXPECT_EQ(record.centre[0], Vector3(1, 2, 3));
    EXPECT_EQ(record.wrapWidth[0], 2.0f);
    // Layer 0 belongs to the colour map and layer 1 to the bump map, which found no image here.
    EXPECT_EQ(record.layerMode[1], kTextureModeNone);

    surface.bumpBlocks.clear();
    addBlock(surface.bumpBlocks, "a", 3).projection = kProjectionCubic;
    const VX3DMaterial& bumped = convert();
    EXPECT_EQ(bumped.getBumpMap(), "sky.png");
    // 0x29 already contains the 0x8 bit, so the bump map adds only 0x10000.
    EXPECT_EQ(bumped.flags, 0x29u | 0x10008u);
    EXPECT_EQ(record.layerMode[1], kTextureModeCubic);
}

TEST_F(SurfaceMaterialLWO2Fixture, ReflectionMapNeedsAStillImageAndOptionTwoOrThree) {
    surface.reflection = 0.5f;
    surface.reflectionImage = 3;
    struct Case {
        uint16_t options;
        int32_t image;
        bool mapped;
    };
    // Image 3 has a name, 2 is the clip without one, and 9 and 0 match no clip. The unmapped cases
    // after the mapped ones also show that the map and its flag are taken away again.
    const Case cases[] = {{1, 3, false}, {2, 3, true}, {3, 3, true}, {2, 2, false}, {2, 9, false}, {2, 0, false}};
    for (const Case& c : cases) {
        surface.reflectionOptions = c.options;
        surface.reflectionImage = c.image;
        const VX3DMaterial& m = convert();
        EXPECT_EQ(m.getEnvironmentMap().empty(), !c.mapped) << c.options << " " << c.image;
        EXPECT_EQ((m.flags & MAT_ENVIRONMENT_MAP) != 0, c.mapped) << c.options << " " << c.image;
        if (c.mapped) {
            EXPECT_EQ(m.environmentStrength, 127);
        }
    }
}

TEST(SurfaceMaterialLWO2, ProjectionAndAxisGiveTheTextureMode) {
    struct Case {
        int32_t projection;
        uint8_t axis;
        const char* uvMap;
        int32_t mode;
    };
    // Axis 7 is out of range and counts as X. Cubic gives one mode without an axis, front is
    // planar along Z, and an unknown projection gives none. A UV projection without a map name
    // leaves the mode as it was, hence the 99.
    const Case cases[] = {
        {kProjectionPlanar, 0, "", kTextureModePlanarX},       {kProjectionPlanar, 1, "", kTextureModePlanarY},
        {kProjectionPlanar, 2, "", kTextureModePlanarZ},       {kProjectionPlanar, 7, "", kTextureModePlanarX},
        {kProjectionCylindrical, 0, "", kTextureModeCylinderX}, {kProjectionCylindrical, 1, "", kTextureModeCylinderY},
        {kProjectionSpherical, 1, "", kTextureModeSphereY},    {kProjectionSpherical, 2, "", kTextureModeSphereZ},
        {kProjectionCubic, 1, "", kTextureModeCubic},          {kProjectionFront, 0, "", kTextureModePlanarZ},
        {kProjectionUV, 0, "uv", kTextureModeUVMap},           {kProjectionUV, 0, "", 99},
        {9, 0, "", kTextureModeNone},
    };
    for (const Case& c : cases) {
        SurfaceMaterialRecord record(nullptr, nullptr);
        // No texture mode in the table, so a layer left untouched can be told from one that was
        // set.
        record.layerMode[2] = 99;
        IMAPSurfaceBlock_LWO2 block;
        block.projection = c.projection;
        block.axis = c.axis;
        block.uvMapName = c.uvMap;
        record.setTextureLayerProjection(2, block);
        EXPECT_EQ(record.layerMode[2], c.mode) << c.projection << " " << int(c.axis);
        EXPECT_EQ(record.uvMapName[2], c.uvMap);
    }
}

TEST(SurfaceMaterialLWO2, DriveLettersGetTheirSeparator) {
    // A backslash goes in only after a single letter and a colon that no slash of either kind
    // follows. "maps:a" is unchanged because more than one letter precedes its colon.
    const std::pair<const char*, const char*> cases[] = {
        {"C:maps\\a.tga", "C:\\maps\\a.tga"}, {"C:\\maps\\a.tga", "C:\\maps\\a.tga"}, {"d:/a.tga", "d:/a.tga"},
        {"C:", "C:\\"}, {"a.tga", "a.tga"}, {"", ""}, {"maps:a", "maps:a"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(fixLightWaveImagePath(in), out) << in;
}

} // namespace
} // namespace vx3d
