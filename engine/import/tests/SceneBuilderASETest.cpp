/*
 * Checks how ASE text becomes an engine scene, either still and in world space or animated with
 * mesh nodes and keys. Each test joins fixture strings into a text, passes it to build(), which
 * parses it and runs buildSceneFromASE, and reads lights, meshes, nodes and materials from the
 * result. The tests share no state: each scene belongs to a SceneHolder, and pointers taken from
 * it are borrowed, so they are good only until that holder goes out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/import/SceneBuilderASE.h"
#include "engine/import/tests/FixturesASE.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

using namespace testase;

// Owns one reference to the scene. A copy of the holder would release that same reference again,
// so build() constructs it in place in its return statement.
struct SceneHolder {
    VX3DScene* scene;
    ~SceneHolder() { scene->release(); }
    VX3DScene* operator->() const { return scene; }
};

// EXPECT_NE records a text that does not parse but lets the test run on, so the bare header is
// parsed instead to give *model something to refer to.
SceneHolder build(const std::string& text, bool animated = false, float scale = 1.0f) {
    auto model = readASEText(text);
    EXPECT_NE(model, nullptr);
    if (!model) model = readASEText(kHeader);
    return {buildSceneFromASE("models/ride/cart.ase", *model, animated, scale)};
}

// Looks only in the first face group and does not check the index, which must be below
// triangleCount.
const VX3DMaterial* triangleMaterial(const VX3DMesh& mesh, int triangle) {
    return mesh.firstFaceGroup.triangles[triangle].material;
}

// An object placed at (10, 0, 0) by its transform, its vertices in world space.
std::string placedObject(const std::string& extra = "") {
    // Each replacement is as long as the text it replaces, and only x, the first number after a
    // tag, changes. The searched strings must match the fixture's spacing exactly.
    std::string text = geomObject("placed", faceLine(0, 0, 1, 2, "0", 0), 1, extra);
    text.replace(text.find("*TM_ROW3 0.0000"), 15, "*TM_ROW3 10.000");
    text.replace(text.find("*TM_POS 0.0000"), 14, "*TM_POS 10.000");
    for (const char* v : {"*MESH_VERTEX    0\t0.0000", "*MESH_VERTEX    1\t1.0000", "*MESH_VERTEX    2\t0.0000"}) {
        // The 18 characters skipped are the tag, four spaces, the index and a tab, which leaves x.
        // Vertex 1 goes from 1.0000 to 11.000000, cut to 11.000.
        const size_t at = text.find(v) + 18;
        text.replace(at, 6, std::to_string(std::stof(text.substr(at, 6)) + 10.0f).substr(0, 6));
    }
    return text;
}

TEST(SceneBuilderASE, StillModelIsInWorldSpaceWithoutNodes) {
    auto scene = build(kHeader + omniLight("lamp") + placedObject(), false, 2.0f);
    ASSERT_EQ(scene->lights.size(), 1u);
    const VX3DLight& light = *scene->lights[0];
    // (1, 2, 3) in Z-up axes becomes (1, 3, -2), times the scale.
    EXPECT_FLOAT_EQ(light.position[0], 2.0f);
    EXPECT_FLOAT_EQ(light.position[1], 6.0f);
    EXPECT_FLOAT_EQ(light.position[2], -4.0f);
    EXPECT_EQ(light.position[3], 1.0f);
    EXPECT_TRUE(scene->meshNodes.empty());
    ASSERT_EQ(scene->meshes.size(), 1u);
    const VX3DMesh& mesh = *scene->meshes[0];
    ASSERT_EQ(mesh.firstFaceGroup.triangleCount, 1);
    float minX = 1e9f;
    // Searching for the smallest x avoids relying on a vertex order; 10 times the scale of 2 gives
    // 20.
    for (int i = 0; i < mesh.vertexCount; ++i) minX = std::min(minX, mesh.vertices[i].position.x);
    EXPECT_FLOAT_EQ(minX, 20.0f);
    // The third vertex (10, 1, 0) lies at z -2 in engine axes.
    float minZ = 1e9f;
    for (int i = 0; i < mesh.vertexCount; ++i) minZ = std::min(minZ, mesh.vertices[i].position.z);
    EXPECT_FLOAT_EQ(minZ, -2.0f);
}

TEST(SceneBuilderASE, AnimatedObjectKeepsObjectSpaceAndGetsKeys) {
    auto scene = build(kHeader + placedObject(), true);
    ASSERT_EQ(scene->meshNodes.size(), 1u);
    const VX3DMeshNode& node = *scene->meshNodes[0];
    ASSERT_EQ(node.positionKeys.size(), 1u);
    ASSERT_EQ(node.rotationKeys.size(), 1u);
    EXPECT_EQ(node.positionKeys[0].time, 0u);
    EXPECT_FLOAT_EQ(node.positionKeys[0].x, 10.0f);
    EXPECT_EQ(node.rotationKeys[0].time, 0u);
    const VX3DMesh& mesh = *scene->meshes[0];
    float minX = 1e9f;
    for (int i = 0; i < mesh.vertexCount; ++i) minX = std::min(minX, mesh.vertices[i].position.x);
    // The text's world x of 10 less the transform's 10 leaves 0. The offset is in the position key
    // now, so keeping it in the vertices too would apply it twice.
    EXPECT_NEAR(minX, 0.0f, 1e-5f);
}

// The lamp stands between the two objects in the text and still gets id 1.
TEST(SceneBuilderASE, NodesGetIdsInTheOrderTheyAreMadeLightsFirst) {
    auto scene = build(kHeader + placedObject() + omniLight("lamp") + placedObject(), true);
    ASSERT_EQ(scene->lights.size(), 1u);
    ASSERT_EQ(scene->meshNodes.size(), 2u);
    EXPECT_EQ(scene->lights[0]->id, 1u);
    EXPECT_EQ(scene->meshNodes[0]->id, 2u);
    EXPECT_EQ(scene->meshNodes[1]->id, 3u);
}

TEST(SceneBuilderASE, KeyTimesFollowTheFrameRate) {
    const std::string animation = "\t*TM_ANIMATION {\n\t\t*CONTROL_POS_TCB {\n"
                                  "\t\t\t*CONTROL_TCB_POS_KEY 0 1 2 3 0 0 0 0 0\n"
                                  "\t\t\t*CONTROL_TCB_POS_KEY 4800 1 2 3 0 0 0 0 0\n"
                                  "\t\t\t*CONTROL_TCB_POS_KEY 4801 1 2 3 0 0 0 0 0\n"
                                  "\t\t}\n\t\t*CONTROL_ROT_TCB {\n"
                                  "\t\t\t*CONTROL_TCB_ROT_KEY 0 0 0 0 1.5 0 0 0 0 0\n"
                                  "\t\t\t*CONTROL_TCB_ROT_KEY 160 0 0 1 0.5 0 0 0 0 0\n\t\t}\n\t}\n";
    // 30 frames of 160 ticks make 4800 ticks a second, and tick 4800 is expected at 900, so a time
    // is ticks * 900 / 4800. One frame, tick 160, gives 30.
    auto scene = build(kHeader + "*SCENE {\n\t*SCENE_FRAMESPEED 30\n\t*SCENE_TICKSPERFRAME 160\n}\n" +
                           geomObject("o", faceLine(0, 0, 1, 2, "1", 0), 1, animation),
                       true);
    const VX3DMeshNode& node = *scene->meshNodes[0];
    ASSERT_EQ(node.positionKeys.size(), 3u);
    EXPECT_EQ(node.positionKeys[1].time, 900u);
    EXPECT_EQ(node.positionKeys[2].time, 901u);  // 900.19 rounds to 900, then rises by one
    EXPECT_FLOAT_EQ(node.positionKeys[0].y, 3.0f);
    EXPECT_FLOAT_EQ(node.positionKeys[0].z, -2.0f);
    ASSERT_EQ(node.rotationKeys.size(), 2u);
    EXPECT_EQ(node.rotationKeys[1].time, 30u);
    // A zero axis turns into (1, 0, 0); Z up becomes Y up with the angle negated.
    EXPECT_EQ(node.rotationKeys[0].axis.x, 1.0f);
    EXPECT_FLOAT_EQ(node.rotationKeys[1].axis.y, 1.0f);
    EXPECT_FLOAT_EQ(node.rotationKeys[1].angle, -0.5f);
}

TEST(SceneBuilderASE, MaterialsByNameSubMaterialsAndDefault) {
    const std::string subs = "\t\t*NUMSUBMTLS 3\n"
                             "\t\t*SUBMATERIAL 0 {\n\t\t\t*MATERIAL_NAME \"s0\"\n\t\t}\n"
                             "\t\t*SUBMATERIAL 1 {\n\t\t\t*MATERIAL_NAME \"s1\"\n\t\t}\n"
                             "\t\t*SUBMATERIAL 2 {\n\t\t\t*MATERIAL_NAME \"s2\"\n"
                             "\t\t\t*MAP_DIFFUSE {\n\t\t\t\t*BITMAP \"wood.tga\"\n\t\t\t}\n\t\t}\n";
    const std::string materials =
        materialList(material(0, "paint", "\t\t*MATERIAL_DIFFUSE 1.0 0.0 0.0\n\t\t*MATERIAL_TRANSPARENCY 50\n"
                                          "\t\t*MATERIAL_SPECULAR 0.5 0.5 0.5\n\t\t*MATERIAL_SHINESTRENGTH 1.0\n"
                                          "\t\t*MATERIAL_SHINE 200\n") +
                         material(1, "paint", "\t\t*MATERIAL_DIFFUSE 0.0 1.0 0.0\n") + material(2, "multi", subs),
                     3);
    struct Case {
        int ref;
        int materialId;
        const char* name;
    };
    // Refs 0 and 1 are two materials with the same name. Ref 2 has three sub-materials: face id 5
    // lies past the last and still lands on s2, while -1 gives the parent itself. Refs -1 and 3
    // lie outside the list of three and get the default.
    for (Case c : {Case{0, 0, "paint"}, Case{1, 0, "paint"}, Case{2, 5, "s2"}, Case{2, -1, "multi"},
                   Case{-1, 0, ""}, Case{3, 0, ""}}) {
        const std::string objects = geomObject("a", faceLine(0, 0, 1, 2, "1", c.materialId), 1,
                                               "\t*MATERIAL_REF " + std::to_string(c.ref) + "\n");
        // The extra object in front uses ref 0, so the red paint is already converted when the
        // tested object asks for its own material.
        auto scene = build(kHeader + materials + geomObject("first", faceLine(0, 0, 1, 2, "1", 0), 1,
                                                            "\t*MATERIAL_REF 0\n") + objects);
        const VX3DMaterial* first = triangleMaterial(*scene->meshes[0], 0);
        const VX3DMaterial* found = triangleMaterial(*scene->meshes[1], 0);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getName(), c.name) << c.ref << " " << c.materialId;
        if (std::string(c.name) == "paint") {
            EXPECT_EQ(found, first);  // the first converted wins
            EXPECT_EQ(found->diffuse[0], 255);
            EXPECT_EQ(found->diffuse[1], 0);
            // Half transparent leaves 0.5 * 255 = 127.5, rounded up to 128.
            EXPECT_EQ(found->diffuse[3], 128);
            EXPECT_NEAR(found->specular[0], 127, 1);
            EXPECT_EQ(found->specular[3], 255);
            EXPECT_EQ(found->shininess, 128);
        }
        if (std::string(c.name) == "s2") {
            EXPECT_EQ(found->getTextureMaps(), "wood.tga");
            // The mask tests three bits, 0x001, 0x008 and 0x100, and leaves the other flags open.
            EXPECT_EQ(found->flags & 0x109u, 0x109u);
        }
    }
}

TEST(SceneBuilderASE, BadIndicesAndTwoSidedFaces) {
    // With vertices 0 to 2, the second face points past the end, the third before the start, and
    // the fourth repeats vertex 0 and so has no area.
    const std::string faces = faceLine(0, 0, 1, 2, "1", 0) + faceLine(1, 0, 1, 3, "1", 0) +
                              faceLine(2, -1, 1, 2, "0", 0) + faceLine(3, 0, 0, 1, "0", 0);
    auto scene = build(kHeader + materialList(material(0, "both", "\t\t*MATERIAL_TWOSIDED\n"), 1) +
                       geomObject("o", faces, 4, "\t*MATERIAL_REF 0\n"));
    // Only the first face is whole and has area; two-sided, it is drawn from both sides.
    EXPECT_EQ(scene->meshes[0]->firstFaceGroup.triangleCount, 2);
}

} // namespace
} // namespace vx3d
