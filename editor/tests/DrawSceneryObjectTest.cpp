/*
 * The tests draw scenery objects into a recording GL backend and judge the result by the calls it
 * logged, not by pixels. Each case clears the recording, builds an object of one type number and
 * hands it to the draw function, either as an untextured marker or with a tree table. The last
 * test needs no recording, since it checks marker colours and a bounding sphere directly.
 */
#include <gtest/gtest.h>

#include "editor/draw/DrawSceneryObject.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"

namespace {

// The creator's reference is released once the type has been assigned the texture, so the table
// alone keeps both textures alive while a test draws. GL names 5 and 6 let a test tell the main
// texture from the top one.
struct TreeTable {
    TreeTable() {
        types[0].width = 4.0f;
        types[0].height = 8.0f;
        types[0].topSize = 3.0f;
        types[0].topHeight = 6.0f;
        auto* main = new vx3d::Texture(5, 16, 16);
        auto* top = new vx3d::Texture(6, 16, 16);
        types[0].texture.assign(main);
        types[0].topTexture.assign(top);
        main->release();
        top->release();
    }
    TreeType types[2];  // the second has no texture
};

TEST(DrawSceneryObject, MarkersByTypeInUntexturedViews) {
    vx3d::gl::RecordingBackend recording;
    struct Case {
        int32_t type;
        size_t crownVertices;  // triangles x 3
    };
    // Type 0 draws nothing. Crown counts of 12 and 24 are 4 and 8 triangles, and the unlisted type
    // 99 falls back to the same marker as type 1.
    const Case cases[] = {{0, 0}, {1, 12}, {2, 24}, {3, 24}, {4, 12}, {99, 12}};
    for (const Case& c : cases) {
        recording.clear();
        SceneryObject tree(vx3d::Vector3(5.0f, 0.0f, -3.0f), c.type);
        drawSceneryObject(tree, true, false, 0, nullptr);
        EXPECT_EQ(recording.count("glVertex3f"), c.crownVertices) << c.type;
        EXPECT_EQ(recording.count("glVertex3fv"), c.type == 0 ? 0u : 24u) << c.type;  // the trunk box
        EXPECT_EQ(recording.count("glBindTexture"), 0u);
        if (c.type != 0) {
            // Every crown normal points up or down and out, never flat into the trunk.
            for (const auto& normal : recording.callsNamed("glNormal3f")) {
                EXPECT_NE(normal.real(1), 0.0) << c.type;
            }
            const auto translate = recording.callsNamed("glTranslatef");
            ASSERT_EQ(translate.size(), 1u);
            EXPECT_EQ(translate[0].real(1), c.type == 2 || c.type == 3 ? 1.5 : 1.25);
        }
    }
}

TEST(DrawSceneryObject, TexturedTreesAreCrossedAlphaTestedQuadsWithTheirTop) {
    vx3d::gl::RecordingBackend recording;
    TreeTable table;
    struct Case {
        int32_t type;
        bool top;
        size_t vertices;
    };
    // Table entries are looked up by type minus one: type 1 finds the textured entry, type 2 the
    // one without a texture, and type 3 lies past the table's length of 2. The top adds 8 vertices
    // to the 16 of the tree.
    const Case cases[] = {{0, true, 0}, {1, false, 16}, {1, true, 24}, {2, true, 0}, {3, true, 0}};
    for (const Case& c : cases) {
        recording.clear();
        SceneryObject tree(vx3d::Vector3(0.0f, 0.0f, 0.0f), c.type);
        drawSceneryObject(tree, c.top, true, 2, table.types);
        EXPECT_EQ(recording.count("glVertex3f"), c.vertices) << c.type;
        if (c.vertices != 0) {
            // The first logged call may be indexed only when something was drawn, hence the guard.
            EXPECT_EQ(recording.callsNamed("glAlphaFunc")[0].integer(0), GL_GREATER);
            EXPECT_EQ(recording.callsNamed("glAlphaFunc")[0].real(1), 0.5);
            // The alpha test has to be off again afterwards, or later drawing would lose its
            // fragments of low alpha.
            EXPECT_FALSE(recording.isEnabled(GL_ALPHA_TEST));
            EXPECT_EQ(recording.callsNamed("glBindTexture")[0].integer(1), 5);
        }
    }
}

TEST(SceneObjectInstance, MarkerColoursByKind) {
    struct Case {
        int kind;
        std::vector<int> rgba;
    };
    const Case cases[] = {{1, {255, 0, 255, 255}}, {2, {255, 255, 0, 255}}, {3, {255, 0, 0, 255}},
                          {4, {0, 255, 255, 255}}, {0, {0, 255, 0, 255}},   {7, {0, 255, 0, 255}}};
    for (const Case& c : cases) {
        uint8_t colour[4] = {};
        SceneObjectInstance::getMarkerColor(colour, c.kind);
        // The bytes are widened to int so that a failure prints numbers instead of characters.
        EXPECT_EQ(std::vector<int>(colour, colour + 4), c.rgba) << c.kind;
    }
    SceneObjectInstance unbound(vx3d::Vector3(1, 2, 3), "i", "missing.obj", 1.0f, vx3d::Vector3());
    vx3d::Vector3 centre;
    float radius = 0.0f;
    // An object with no model bound still reports a sphere at its own position, with a radius
    // above zero.
    unbound.getBoundingSphere(centre, radius);
    EXPECT_EQ(centre, vx3d::Vector3(1, 2, 3));
    EXPECT_GT(radius, 0.0f);
}

} // namespace
