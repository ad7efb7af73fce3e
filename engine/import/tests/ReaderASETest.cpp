/*
 * Checks the ASE reader on text put together from small blocks: header, material list, lights and
 * geometry objects. Several tests take a complete text and replace or insert one piece, so that
 * the result can be traced to that change. The tests also settle how far a fault reaches: broken
 * structure, overflowing floats and sub-materials nested too deep fail the file, while a mesh with
 * wrong vertex numbers or too few faces drops only its object. The last test hands the scenes it
 * reads on to the scene builder.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/import/SceneBuilderASE.h"
#include "engine/import/tests/FixturesASE.h"
#include "engine/scene/VX3DScene.h"
#include "engine/util/HierarchyDepth.h"
#include "engine/tests/ProcessorTime.h"

namespace vx3d {
namespace {

using namespace testase;

std::string twoSidedMaterialBlocks() {
    return material(0, "front") + material(1, "late", "\t\t*MATERIAL_DIFFUSE 0.1 0.2 0.3\n\t\t*MATERIAL_TWOSIDED\n");
}

TEST(ReaderASE, HeaderAndTopLevel) {
    EXPECT_EQ(readASE(nullptr), nullptr);
    EXPECT_NE(readASEText(kHeader), nullptr);
    EXPECT_EQ(readASEText(""), nullptr);
    EXPECT_EQ(readASEText("no keyword at all"), nullptr);
    // The keyword has to match as a whole, so one letter more fails it; the next line fails on its
    // number instead.
    EXPECT_EQ(readASEText("*3DSMAX_ASCIIEXPORTX 200\n"), nullptr);
    EXPECT_EQ(readASEText("*3DSMAX_ASCIIEXPORT 201\n"), nullptr);
    // Through a file as the loader hands it over.
    auto file = createMemoryFile();
    file->openWrite();
    const std::string text = kHeader + geomObject("box");
    file->write(text.data(), 1, text.size());
    file->close();
    auto scene = readASE(file.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->geometry.size(), 1u);
    EXPECT_EQ(scene->geometry[0]->name, "box");
    EXPECT_EQ(scene->geometry[0]->vertices.size(), 3u);
    EXPECT_EQ(scene->geometry[0]->faces.size(), 1u);
}

// A value with a # in it reads as 0, whether a point or a digit stands before the #. An exponent
// is not applied, so 0.5e3 is 0.5 and not 500. The rest of such a token has to be passed over too,
// or the next value would start in the middle of it.
TEST(ReaderASE, NumbersHashValuesAndNoExponent) {
    auto scene = readASEText(kHeader + materialList(material(0, "m",
                                                                "\t\t*MATERIAL_DIFFUSE 1.#QNB -1.#IND 0.5e3\n"
                                                                "\t\t*MATERIAL_AMBIENT -0.25 12.5 .75\n"
                                                                "\t\t*MATERIAL_SHINE 7#ABC\n"),
                                                       1));
    ASSERT_NE(scene, nullptr);
    const Material_ASE& m = *scene->materials[0];
    EXPECT_EQ(m.diffuse[0], 0.0f);
    EXPECT_EQ(m.diffuse[1], 0.0f);
    EXPECT_FLOAT_EQ(m.diffuse[2], 0.5f);
    EXPECT_FLOAT_EQ(m.ambient[0], -0.25f);
    EXPECT_FLOAT_EQ(m.ambient[1], 12.5f);
    EXPECT_FLOAT_EQ(m.ambient[2], 0.75f);
    EXPECT_EQ(m.shine, 0.0f);
}

// Group n sets bit n - 1, so 1,2,3 gives 1 + 2 + 4 = 7 and 32 gives the top bit; 33 wraps round to
// bit 0. An empty list gives 0, and the material id behind it must still be read as 4.
TEST(ReaderASE, SmoothingGroups) {
    const struct {
        const char* groups;
        uint32_t mask;
    } cases[] = {{"1,2,3", 7u}, {"", 0u}, {"32", 0x80000000u}, {"33", 1u}, {"1,32", 0x80000001u}};
    for (const auto& c : cases) {
        auto scene = readASEText(kHeader + geomObject("o", faceLine(0, 0, 1, 2, c.groups, 4)));
        ASSERT_NE(scene, nullptr) << c.groups;
        ASSERT_EQ(scene->geometry.size(), 1u) << c.groups;
        const Face_ASE& face = scene->geometry[0]->faces[0];
        EXPECT_EQ(face.smoothingGroups, c.mask) << c.groups;
        EXPECT_EQ(face.materialId, 4) << c.groups;
        EXPECT_EQ(face.c, 2);
    }
}

// The light of type Target is left out and the two around it keep their order, so "bulb" is
// lights[1]. Scene keywords without a check here, such as the filename, must not disturb the frame
// speed and ticks between them.
TEST(ReaderASE, LightsMaterialsAndSceneTiming) {
    auto scene = readASEText(kHeader + "*SCENE {\n\t*SCENE_FILENAME \"x.max\"\n\t*SCENE_FRAMESPEED 25\n"
                                       "\t*SCENE_TICKSPERFRAME 160\n\t*SCENE_BACKGROUND_STATIC 0 0 0\n}\n" +
                             materialList(twoSidedMaterialBlocks(), 2) + omniLight("lamp") +
                             omniLight("spot", "Target") + omniLight("bulb"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->frameSpeed, 25.0f);
    EXPECT_EQ(scene->ticksPerFrame, 160);
    ASSERT_EQ(scene->lights.size(), 2u);
    EXPECT_EQ(scene->lights[0]->name, "lamp");
    EXPECT_EQ(scene->lights[1]->name, "bulb");
    EXPECT_EQ(scene->lights[1]->position.z, 3.0f);
    ASSERT_EQ(scene->materials.size(), 2u);
    EXPECT_FALSE(scene->materials[0]->twoSided);
    EXPECT_TRUE(scene->materials[1]->twoSided);  // after other keywords, without a value
    EXPECT_FLOAT_EQ(scene->materials[1]->diffuse[2], 0.3f);
}

// Both bitmaps must land on the sub-material that holds their map blocks, not on the parent, and
// the file name comes from BITMAP, not from MAP_NAME.
TEST(ReaderASE, SubMaterialsAndMaps) {
    const std::string sub = "\t\t*NUMSUBMTLS 2\n\t\t*SUBMATERIAL 0 {\n\t\t\t*MATERIAL_NAME \"a\"\n\t\t}\n"
                            "\t\t*SUBMATERIAL 1 {\n\t\t\t*MATERIAL_NAME \"b\"\n"
                            "\t\t\t*MAP_DIFFUSE {\n\t\t\t\t*MAP_NAME \"n\"\n\t\t\t\t*BITMAP \"wood.tga\"\n\t\t\t}\n"
                            "\t\t\t*MAP_REFLECT {\n\t\t\t\t*MAP_AMOUNT 0.5\n\t\t\t\t*BITMAP \"sky.tga\"\n\t\t\t}\n"
                            "\t\t}\n";
    auto scene = readASEText(kHeader + materialList(material(0, "multi", sub), 1));
    ASSERT_NE(scene, nullptr);
    const Material_ASE& m = *scene->materials[0];
    ASSERT_EQ(m.subMaterials.size(), 2u);
    EXPECT_EQ(m.subMaterials[1]->name, "b");
    EXPECT_EQ(m.subMaterials[1]->diffuseBitmap, "wood.tga");
    EXPECT_EQ(m.subMaterials[1]->reflectionBitmap, "sky.tga");
    EXPECT_EQ(m.subMaterials[1]->reflectionAmount, 0.5f);
    // A list that does not start with its count, or an entry that is not a material, fails.
    EXPECT_EQ(readASEText(kHeader + "*MATERIAL_LIST {\n" + material(0, "m") + "}\n"), nullptr);
    EXPECT_EQ(readASEText(kHeader + "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIALX 0 {\n\t}\n}\n"), nullptr);
}

// The mesh declares one face but three texture faces; the extra two are passed over and the face
// list does not grow. Texture face 0 names texture vertices 1, 0 and 9: corner 0 gets 0.75 and
// 1.0, corner 1 gets u 0.25, and corner 2 stays at 0.
TEST(ReaderASE, TextureFacesFillOnlyDeclaredFacesAndStayInRange) {
    const std::string tverts = "\t\t*MESH_NUMTVERTEX 2\n\t\t*MESH_TVERTLIST {\n"
                               "\t\t\t*MESH_TVERT 0\t0.2500\t0.5000\t0.0000\n"
                               "\t\t\t*MESH_TVERT 1\t0.7500\t1.0000\t0.0000\n\t\t}\n"
                               "\t\t*MESH_NUMTVFACES 3\n\t\t*MESH_TFACELIST {\n"
                               "\t\t\t*MESH_TFACE 0\t1\t0\t9\n"
                               "\t\t\t*MESH_TFACE 1\t1\t1\t1\n"
                               "\t\t\t*MESH_TFACE 2\t1\t1\t1\n\t\t}\n";
    auto scene = readASEText(kHeader + geomObject("o", faceLine(0, 0, 1, 2, "1", 0), 1, "", tverts));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->geometry.size(), 1u);
    const Mesh_ASE& mesh = *scene->geometry[0];
    ASSERT_EQ(mesh.faces.size(), 1u);
    EXPECT_EQ(mesh.faces[0].u[0], 0.75f);
    EXPECT_EQ(mesh.faces[0].v[0], 1.0f);
    EXPECT_EQ(mesh.faces[0].u[1], 0.25f);
    EXPECT_EQ(mesh.faces[0].u[2], 0.0f);  // index 9 is past the texture vertices
    EXPECT_EQ(mesh.faces[0].v[2], 0.0f);
}

TEST(ReaderASE, StructureFailures) {
    const std::string whole = kHeader + geomObject("a");
    // The end of the file at top level after whole blocks is fine, inside an object it is not.
    EXPECT_NE(readASEText(whole), nullptr);
    EXPECT_EQ(readASEText(whole.substr(0, whole.size() - 2)), nullptr);
    // A parent between the name and the transform, as exporters write it, is read; any other
    // keyword there, or the parent elsewhere, still fails the file.
    std::string parented = whole;
    parented.insert(parented.find("\t*NODE_TM"), "\t*NODE_PARENT \"b\"\n");
    auto withParent = readASEText(parented);
    ASSERT_NE(withParent, nullptr);
    ASSERT_EQ(withParent->geometry.size(), 1u);
    EXPECT_EQ(withParent->geometry[0]->parentName, "b");
    EXPECT_EQ(withParent->geometry[0]->matrix[0], 1.0f);
    std::string extra = whole;
    extra.insert(extra.find("\t*NODE_TM"), "\t*NODE_OTHER \"b\"\n");
    EXPECT_EQ(readASEText(extra), nullptr);
    std::string twice = parented;
    twice.insert(twice.find("\t*NODE_TM"), "\t*NODE_PARENT \"c\"\n");
    EXPECT_EQ(readASEText(twice), nullptr);
    std::string late = whole;
    late.insert(late.find("\t*MESH {"), "\t*NODE_PARENT \"b\"\n");
    EXPECT_EQ(readASEText(late), nullptr);
    std::string parentedLight = kHeader + omniLight("l");
    parentedLight.insert(parentedLight.find("\t*LIGHT_TYPE"), "\t*NODE_PARENT \"a\"\n");
    auto parentedScene = readASEText(parentedLight);
    ASSERT_NE(parentedScene, nullptr);
    ASSERT_EQ(parentedScene->lights.size(), 1u);
    EXPECT_EQ(parentedScene->lights[0]->parentName, "a");
    std::string noMesh = whole;
    // Only the keyword changes, the block behind it stays whole. An object without its mesh block
    // fails the whole file, unlike a mesh block with faulty content, which drops just the object.
    noMesh.replace(noMesh.find("*MESH {"), 7, "*MASH {");
    EXPECT_EQ(readASEText(noMesh), nullptr);
    // A light whose transform ends with the file fails it.
    const std::string light = kHeader + omniLight("l");
    EXPECT_EQ(readASEText(light.substr(0, light.find("*TM_POS"))), nullptr);
}

// A material whose sub-materials nest levels deep.
std::string nestedMaterials(int levels) {
    // levels counts the outer material too: for 3, the first loop opens two sub-materials inside
    // it and the second closes them again. Opened and closed blocks always match, so depth is the
    // only thing that can fail the text.
    std::string text = "\t*MATERIAL 0 {\n\t\t*MATERIAL_NAME \"level 1\"\n";
    for (int i = 1; i < levels; ++i) text += "*NUMSUBMTLS 1\n*SUBMATERIAL 0 {\n*MATERIAL_NAME \"deeper\"\n";
    for (int i = 1; i < levels; ++i) text += "}\n";
    return kHeader + materialList(text + "\t}\n", 1);
}

TEST(ReaderASE, SubMaterialsNestedDeeperThanTheLimitAreRefusedQuickly) {
    auto limit = readASEText(nestedMaterials(kMaxHierarchyDepth));
    ASSERT_NE(limit, nullptr);
    int levels = 0;
    // Follows the first sub-material down and adds one per material visited, the outermost
    // included, so the count compares directly with the number given to nestedMaterials.
    for (const Material_ASE* m = limit->materials.at(0).get(); m; ++levels) {
        m = m->subMaterials.empty() ? nullptr : m->subMaterials[0].get();
    }
    EXPECT_EQ(levels, kMaxHierarchyDepth);
    std::string reason;
    EXPECT_EQ(readASEText(nestedMaterials(kMaxHierarchyDepth + 1), &reason), nullptr);
    EXPECT_EQ(reason, "its sub-materials nest too deep");

    // Reading stops at the limit, so neither the reader nor the freeing recurses per level.
    const std::string hostile = nestedMaterials(65000);
    const std::clock_t start = std::clock();  // processor time: a busy machine does not count
    EXPECT_EQ(readASEText(hostile), nullptr);
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);
}

// Two faults are tried: a vertex numbered 7 where 1 is due, and an object that declares two faces
// but lists one. Each drops its own object, and "last" coming through shows that the reader finds
// the next block again after giving one up.
TEST(ReaderASE, BrokenMeshDropsOnlyItsObject) {
    std::string broken = geomObject("broken");
    broken.replace(broken.find("*MESH_VERTEX    1"), 17, "*MESH_VERTEX    7");
    auto scene = readASEText(kHeader + geomObject("first") + broken + geomObject("short", faceLine(0, 0, 1, 2, "1", 0), 2) +
                             geomObject("last"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->geometry.size(), 2u);
    EXPECT_EQ(scene->geometry[0]->name, "first");
    EXPECT_EQ(scene->geometry[1]->name, "last");
}

TEST(ReaderASE, OverflowingNumbersFailTheFile) {
    // Sixty nines make about 1e60, far past the largest float of about 3.4e38, so a plain
    // conversion would put infinity into the scene.
    const std::string huge(60, '9');
    std::string vertex = kHeader + geomObject("o");
    // The search text runs on into the line of vertex 2, which picks out the x of the vertex just
    // before it; only those six characters are replaced.
    vertex.replace(vertex.find("1.0000\t0.0000\t0.0000\n\t\t\t*MESH_VERTEX    2"), 6, huge);
    EXPECT_EQ(readASEText(vertex), nullptr);
    std::string transform = kHeader + geomObject("o");
    transform.replace(transform.find("*TM_ROTANGLE 0.0000") + 13, 6, huge);
    EXPECT_EQ(readASEText(transform), nullptr);
    std::string key = kHeader + geomObject("o", faceLine(0, 0, 1, 2, "1", 0), 1,
                                           "\t*TM_ANIMATION {\n\t\t*CONTROL_POS_TCB {\n\t\t\t*CONTROL_TCB_POS_KEY 0 " +
                                               huge + " 0 0 0 0 0 0 0\n\t\t}\n\t}\n");
    EXPECT_EQ(readASEText(key), nullptr);
    // Large integers are held, not wrapped.
    std::string bigIndex = faceLine(0, 0, 1, 2, "1", 0);
    bigIndex.replace(bigIndex.find("C: 2"), 4, "C: 99999999999");
    auto scene = readASEText(kHeader + geomObject("o", bigIndex));
    ASSERT_NE(scene, nullptr);
    // The value is held at the largest 32-bit int. The face is kept although the mesh has three
    // vertices, so an index past them does reach the users of the scene.
    EXPECT_EQ(scene->geometry[0]->faces[0].c, 2147483647);
}

// Key times stay in the file's own units: 4800 is stored as 4800, not turned into frames or
// seconds. A rotation key lists time, axis and angle, so 0.5 is its fifth number. The material
// reference stands behind the animation block and shows that reading goes on correctly after it.
TEST(ReaderASE, KeysAreKeptForMeshes) {
    const std::string animation = "\t*TM_ANIMATION {\n\t\t*NODE_NAME \"o\"\n"
                                  "\t\t*CONTROL_POS_BEZIER {\n"
                                  "\t\t\t*CONTROL_BEZIER_POS_KEY 0\t1.0\t2.0\t3.0\t0.0\t0.0\t0.0\t0.0\t0.0\t0.0\t0\n"
                                  "\t\t\t*CONTROL_BEZIER_POS_KEY 4800\t4.0\t5.0\t6.0\t0.0\t0.0\t0.0\t0.0\t0.0\t0.0\t0\n"
                                  "\t\t}\n\t\t*CONTROL_ROT_TCB {\n"
                                  "\t\t\t*CONTROL_TCB_ROT_KEY 160\t0.0\t0.0\t1.0\t0.5\t25.0\t0.0\t0.0\t0.0\t0.0\n"
                                  "\t\t}\n\t\t*CONTROL_SCALE_BEZIER {\n\t\t\t*CONTROL_BEZIER_SCALE_KEY 0 1 1 1\n\t\t}\n\t}\n"
                                  "\t*MATERIAL_REF 3\n";
    auto scene = readASEText(kHeader + geomObject("o", faceLine(0, 0, 1, 2, "1", 0), 1, animation));
    ASSERT_NE(scene, nullptr);
    const Mesh_ASE& mesh = *scene->geometry[0];
    ASSERT_EQ(mesh.positionKeys.size(), 2u);
    EXPECT_EQ(mesh.positionKeys[1].time, 4800);
    EXPECT_EQ(mesh.positionKeys[1].z, 6.0f);
    ASSERT_EQ(mesh.rotationKeys.size(), 1u);
    EXPECT_EQ(mesh.rotationKeys[0].angle, 0.5f);
    EXPECT_EQ(mesh.materialRef, 3);
}

// Every prefix of a complete file reads and builds without fault.
TEST(ReaderASE, TruncationSweep) {
    const std::string whole = kHeader + "*SCENE {\n\t*SCENE_FRAMESPEED 30\n}\n" +
                              materialList(twoSidedMaterialBlocks(), 2) + omniLight("l") +
                              geomObject("o", faceLine(0, 0, 1, 2, "1,2", 1), 1,
                                         "\t*TM_ANIMATION {\n\t\t*CONTROL_POS_TCB {\n\t\t\t*CONTROL_TCB_POS_KEY 0 1 "
                                         "2 3 0 0 0 0 0\n\t\t}\n\t}\n\t*MATERIAL_REF 0\n");
    ASSERT_NE(readASEText(whole), nullptr);
    // The whole text is already checked above, so n stops one character short of it. Null is an
    // accepted result for a cut text, and a scene can hold no more than the one object written.
    for (size_t n = 0; n < whole.size(); ++n) {
        auto scene = readASEText(whole.substr(0, n));
        if (!scene) continue;
        EXPECT_LE(scene->geometry.size(), 1u);
        // Every scene that was read goes through the builder too, with the flag switching between
        // even and odd lengths. The result is released at once, or the sweep would pile up one
        // built scene per readable prefix.
        buildSceneFromASE("t.ase", *scene, n % 2 == 0, 1.0f)->release();
    }
}

} // namespace
} // namespace vx3d
