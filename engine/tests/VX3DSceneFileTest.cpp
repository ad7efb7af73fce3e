/*
 * Checks the VX3DSceneFile reader and writer by passing scenes through in-memory files. Some tests
 * save a scene built in code and load the bytes into a fresh one; others assemble chunks by hand
 * and expect a given error text or scene state. saveScene, loadInto and newScene carry that path.
 * Further tests bound the processor time for large inputs, cut a file at each length, and load
 * through the shared file system manager, which is set before loadModel and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <iterator>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/scene/VX3DSceneFile.h"
#include "engine/tests/SceneFileFixtures.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "engine/util/HierarchyDepth.h"
#include "engine/tests/ProcessorTime.h"

using namespace scene_fixtures;
using vx3d::VX3DRef;

namespace {

// The check on save is an EXPECT because an ASSERT cannot be used in a function that returns a
// value. After a failed save the test goes on with whatever the file holds.
std::string saveScene(VX3DScene* scene) {
    vx3d::intern::MemoryFile file;
    VX3DSceneFile writer(scene);
    EXPECT_EQ(writer.save(file), 0) << writer.getErrorText();
    return contentsOf(file);
}

// Loads bytes into a fresh scene; the error text, or "" on success.
std::string loadInto(VX3DScene* scene, const std::string& bytes, const std::string& path = "models\\test.vxm") {
    auto file = fileWith(bytes, path);
    VX3DSceneFile reader(scene);
    return reader.load(*file) == 0 ? "" : reader.getErrorText();
}

// new leaves a creation reference and the VX3DRef takes its own, so the release brings the count
// from 2 to 1 and the scene lives as long as a VX3DRef holds it.
VX3DRef<VX3DScene> newScene() {
    VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    return scene;
}

// Goes from scene to bytes to scene to bytes. Equal dumps show that the loaded values match, and
// equal bytes show that saving the loaded scene changes nothing in the file.
TEST(VX3DSceneFile, ASceneWithEveryChunkKindReadsBackEqualAndWritesTheSameBytes) {
    VX3DRef<VX3DScene> original(buildFullScene());
    original->release();
    const std::string bytes = saveScene(original.get());

    VX3DRef<VX3DScene> loaded = newScene();
    ASSERT_EQ(loadInto(loaded.get(), bytes), "");
    EXPECT_EQ(describeScene(*loaded.get()), describeScene(*original.get()));
    EXPECT_EQ(saveScene(loaded.get()), bytes);

    // What the dump cannot show: parents are the loaded scene's own nodes, and the light map
    // indices used while reading are cleared.
    ASSERT_EQ(loaded->meshNodes.size(), 2u);
    EXPECT_EQ(loaded->meshNodes[0]->parent, loaded->helperNodes[0]);
    EXPECT_EQ(loaded->meshNodes[1]->parent, loaded->meshNodes[0]);
    EXPECT_EQ(loaded->cameras[0]->parent, loaded->helperNodes[0]);
    EXPECT_EQ(loaded->materials[0]->lightMap, loaded->lightMaps[0]);
    EXPECT_EQ(loaded->materials[0]->lightMapIndex, 0);
    EXPECT_EQ(loaded->getSearchPaths(), std::vector<std::string>{"models\\"});
}

TEST(VX3DSceneFile, TheGoldenFileIsWhatTheWriterMakes) {
    // A material, a two-triangle mesh and its node: small enough to read in a hex dump. The
    // file in testdata/ seeds the scene fuzzer; TARVELON_WRITE_TESTDATA=1 writes it anew.
    VX3DRef<VX3DScene> scene = newScene();
    auto* material = addNew<VX3DMaterial>(*scene.get(), &VX3DScene::addMaterial);
    material->setName("red");
    // All sixteen values differ, so a swapped channel or a swapped colour changes the bytes.
    const uint8_t diffuse[4] = {0x11, 0x12, 0x13, 0x14}, specular[4] = {0x21, 0x22, 0x23, 0x24};
    const uint8_t ambient[4] = {0x31, 0x32, 0x33, 0x34}, blend[4] = {0x41, 0x42, 0x43, 0x44};
    std::copy(diffuse, diffuse + 4, material->diffuse);
    std::copy(specular, specular + 4, material->specular);
    std::copy(ambient, ambient + 4, material->ambient);
    std::copy(blend, blend + 4, material->blendColour);
    VX3DMesh* mesh = addMesh(*scene.get(), "quad", 4, 2, {material});
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    const std::string bytes = saveScene(scene.get());

    const std::string path = test_folders::testDataFolder() + "/models/quad.vxm";
    // The write comes before the comparison, so with the variable set the comparison reads back
    // the bytes just written and can reveal a change of format only in runs without it.
    if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
        writeTestFile(path, bytes);
    }
    EXPECT_EQ(readTestFile(path), bytes) << path;

    // Header 0, 3, 0, 0 after the frame; MATS then MATL; the colours packed 0xAABBGGRR, so
    // their bytes run alpha to red, in the order diffuse, specular, ambient, blend.
    EXPECT_EQ(bytes.substr(0, 4), "VXSC");
    // The length 4 is needed because the literal begins with a zero byte, where a plain C string
    // would end.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\0\3\0\0", 4));
    EXPECT_EQ(bytes.substr(12, 4), "MATS");
    EXPECT_EQ(bytes.substr(20, 4), "MATL");
    // 28 is the 12-byte file header plus 8 bytes of tag and size each for MATS and MATL. With the
    // three 4-byte fields the colours start at offset 40.
    const size_t colours = 28 + 4 + 4 + 4;  // MATL body: "red\0", flags, reserved
    EXPECT_EQ(bytes.substr(colours, 16), "\x14\x13\x12\x11\x24\x23\x22\x21\x34\x33\x32\x31\x44\x43\x42\x41");
    // The size is big-endian and leaves out the tag and itself: a file of 200 bytes would store
    // 192, as 00 00 00 C0.
    EXPECT_EQ(uint8_t(bytes[4]) << 24 | uint8_t(bytes[5]) << 16 | uint8_t(bytes[6]) << 8 | uint8_t(bytes[7]),
              int(bytes.size() - 8));
}

// One row of the table below. A nullptr check becomes an empty std::function, which the loop
// skips.
struct ReadCase {
    const char* name;
    std::string bytes;
    const char* error;  // "" when the file loads
    std::function<void(const VX3DScene&)> check;
};

TEST(VX3DSceneFile, SmallFilesReadAsTheFormatSays) {
    // One material, and one mesh whose triangle names material 1. Material numbers in a triangle
    // count from 1, so with this single material both 0 and 2 are refused.
    const std::string mats = record("MATS", materialChunk("a"));
    const std::string meshes = record("MSHS", meshChunk(3, {{0, 1, 2, 1}}));
    const ReadCase cases[] = {
        {"an unknown child is skipped", sceneFile(record("FUTR", "1234") + mats), "",
         [](const VX3DScene& s) { EXPECT_EQ(s.materials.size(), 1u); }},
        {"version 0, 7 loads", sceneFile("", 0, 7), "", nullptr},
        {"version 2, 3 loads", sceneFile("", 2, 3), "", nullptr},
        {"version 1, 2 is refused", sceneFile("", 1, 2), "Unknown scene version", nullptr},
        {"material index 0", sceneFile(mats + record("MSHS", meshChunk(3, {{0, 1, 2, 0}}))),
         "Invalid material index", nullptr},
        {"material index past the list", sceneFile(mats + record("MSHS", meshChunk(3, {{0, 1, 2, 2}}))),
         "Invalid material index", nullptr},
        {"a mesh before the materials", sceneFile(meshes + mats), "Invalid material index", nullptr},
        {"a vertex index past the vertices", sceneFile(mats + record("MSHS", meshChunk(3, {{0, 1, 3, 1}}))),
         "Invalid vertex index", nullptr},
        {"mesh nodes with mesh number 0 and past the list",
         sceneFile(mats + meshes + record("NODS", meshNodeChunk(0) + meshNodeChunk(2) + meshNodeChunk(1))), "",
         [](const VX3DScene& s) {
             // Mesh numbers count from 1 too, but a bad one does not stop the load: with one mesh,
             // 0 and 2 leave the node without a mesh and 1 gives meshes[0].
             ASSERT_EQ(s.meshNodes.size(), 3u);
             EXPECT_EQ(s.meshNodes[0]->mesh, nullptr);
             EXPECT_EQ(s.meshNodes[1]->mesh, nullptr);
             EXPECT_EQ(s.meshNodes[2]->mesh, s.meshes[0]);
         }},
        {"two nodes with one NOID", sceneFile(record("NODS", meshNodeChunk(0, nodeId(5)) + meshNodeChunk(0, nodeId(5)))),
         "Invalid node IDs", nullptr},
        {"a node without NOID collides with a later NOID",
         sceneFile(record("NODS", meshNodeChunk(0) + meshNodeChunk(0, nodeId(1)))), "Invalid node IDs", nullptr},
        {"a helper parented to itself has no parent", sceneFile(record("NODS", helperChunk(4, 4))), "",
         [](const VX3DScene& s) {
             // Id and parent id are both 4. The link is dropped instead of making a cycle, and the
             // load still succeeds.
             ASSERT_EQ(s.helperNodes.size(), 1u);
             EXPECT_EQ(s.helperNodes[0]->id, 4u);
             EXPECT_EQ(s.helperNodes[0]->parent, nullptr);
         }},
        {"an id read from the file counts for the next fresh one",
         sceneFile(record("NODS", helperChunk(2, 0) + meshNodeChunk(0))), "",
         [](const VX3DScene& s) {
             // After id 2 from the file the next node gets 3, although 1 is free.
             EXPECT_EQ(s.helperNodes[0]->id, 2u);
             EXPECT_EQ(s.meshNodes[0]->id, 3u);
         }},
        {"a parent id naming no node", sceneFile(record("NODS", helperChunk(4, 9))), "Invalid parent ID", nullptr},
        {"a CAMN without CAMR is skipped", sceneFile(record("NODS", cameraNodeChunk(nodeId(3)))), "",
         [](const VX3DScene& s) { EXPECT_TRUE(s.cameras.empty()); }},
        {"a CAMR without CAMN gets a fresh id", sceneFile(cameraChunk() + record("NODS", helperChunk(1, 0))), "",
         [](const VX3DScene& s) {
             // The helper that follows the camera in the file holds id 1, so the camera's fresh id
             // has to avoid ids read later.
             ASSERT_EQ(s.cameras.size(), 1u);
             EXPECT_NE(s.cameras[0]->id, 0u);
             EXPECT_NE(s.cameras[0]->id, s.helperNodes[0]->id);
         }},
        {"a CAMN gives its CAMR the id", sceneFile(cameraChunk() + record("NODS", cameraNodeChunk(nodeId(8)))), "",
         [](const VX3DScene& s) { EXPECT_EQ(s.cameras[0]->id, 8u); }},
        {"a light with w = 1 stays directional", sceneFile(lightChunk(1.0f)), "",
         [](const VX3DScene& s) {
             ASSERT_EQ(s.lights.size(), 1u);
             EXPECT_EQ(s.lights[0]->kind, VX3DLight::kDirectional);
             EXPECT_EQ(s.lights[0]->position[3], 1.0f);
         }},
        {"without NODS cameras and lights keep id 0", sceneFile(cameraChunk() + lightChunk(0.0f)), "",
         [](const VX3DScene& s) {
             // In the CAMR row above a NODS chunk is present and the camera gets an id; here there
             // is none and both stay at 0.
             EXPECT_EQ(s.cameras[0]->id, 0u);
             EXPECT_EQ(s.lights[0]->id, 0u);
         }},
        {"a light-map index past the light maps gives none",
         sceneFile(record("MATS", materialChunk("a", 3)) + record("LMAP", zeros(16) + u32(0) + zeros(16))), "",
         [](const VX3DScene& s) {
             // A light-map index that finds nothing is not an error, and it is reset to 0 just as
             // after a link that succeeds.
             EXPECT_EQ(s.materials[0]->lightMap, nullptr);
             EXPECT_EQ(s.materials[0]->lightMapIndex, 0);
         }},
        {"a light map of another kind is skipped",
         sceneFile(record("LMAP", zeros(16) + u32(1) + zeros(16) + u32(2) + u32(3) + "abc" + zeros(16))), "",
         [](const VX3DScene& s) { EXPECT_TRUE(s.lightMaps.empty()); }},
        {"a vertex count beyond the chunk", sceneFile(record("MSHS", record("MESH", str("m") + u32(1000000) + zeros(8)))),
         "Invalid chunk format", nullptr},
        {"a key count beyond the chunk",
         sceneFile(record("NODS", helperChunk(1, 0, record("POST", u32(0) + u32(0x10000000))))),
         "Invalid chunk format", nullptr},
        {"a light-map size beyond the chunk",
         sceneFile(record("LMAP", zeros(16) + u32(1) + zeros(16) + u32(1) + u32(0x7FFFFFF0) + zeros(16))),
         "Invalid chunk format", nullptr},
    };
    // Each row gets its own scene, so ids and lists do not carry over. An ASSERT inside a check
    // leaves only that lambda, so the remaining rows still run.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        VX3DRef<VX3DScene> scene = newScene();
        EXPECT_EQ(loadInto(scene.get(), c.bytes), c.error);
        if (c.check) {
            c.check(*scene.get());
        }
    }
}

// Helpers chained by parent ids, the child first so every link looks up an id read later:
// helper i has id i + 1 and the parent id i + 2, the last one none.
std::string helperChain(uint32_t length) {
    std::string helpers;
    for (uint32_t i = 0; i < length; ++i) {
        // For length 3 the pairs of id and parent id are (1, 2), (2, 3) and (3, 0).
        helpers += helperChunk(i + 1, i + 1 < length ? i + 2 : 0);
    }
    return sceneFile(record("NODS", helpers));
}

// The limit counts the nodes on a chain, root included: kMaxHierarchyDepth chained helpers load
// and one more is refused.
TEST(VX3DSceneFile, AHierarchyDeeperThanTheLimitIsRefusedQuickly) {
    VX3DRef<VX3DScene> limit = newScene();
    ASSERT_EQ(loadInto(limit.get(), helperChain(vx3d::kMaxHierarchyDepth)), "");
    ASSERT_EQ(limit->helperNodes.size(), size_t(vx3d::kMaxHierarchyDepth));
    // This parent comes after its child in the file, so parent ids can become pointers only once
    // the later nodes are read.
    EXPECT_EQ(limit->helperNodes[0]->parent, limit->helperNodes[1]);

    VX3DRef<VX3DScene> deeper = newScene();
    EXPECT_EQ(loadInto(deeper.get(), helperChain(vx3d::kMaxHierarchyDepth + 1)),
              "Damaged file: node hierarchy deeper than 256");

    // Ids through a map and a check that walks each node once: 65,000 links cost well under a
    // second (a scan per id took minutes).
    const std::string hostile = helperChain(65000);
    const std::clock_t start = std::clock();  // processor time: a busy machine does not count
    VX3DRef<VX3DScene> scene = newScene();
    EXPECT_EQ(loadInto(scene.get(), hostile), "Damaged file: node hierarchy deeper than 256");
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);
}

// Each node asks for a fresh id in a scene that starts empty, so the ids run from 1 to 65,000 in
// file order. Searching the earlier nodes for each id would make the time grow with the square of
// their number.
TEST(VX3DSceneFile, ManyNodesWithoutIdsGetFreshIdsQuickly) {
    std::string helpers;
    for (int i = 0; i < 65000; ++i) {
        helpers += meshNodeChunk(0);
    }
    const std::string bytes = sceneFile(record("NODS", helpers));
    const std::clock_t start = std::clock();  // processor time: a busy machine does not count
    VX3DRef<VX3DScene> scene = newScene();
    ASSERT_EQ(loadInto(scene.get(), bytes), "");
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);
    EXPECT_TRUE(scene->hasValidNodeIds());
    EXPECT_EQ(scene->meshNodes.back()->id, 65000u);
}

TEST(VX3DSceneFile, NonFinitePositionsAreRefused) {
    // One vertex whose first float is infinite, followed by zeros. It gives the same error text as
    // a count that does not fit its chunk.
    std::string mesh = str("m") + u32(1) + f32(std::numeric_limits<float>::infinity()) + zeros(40) + u32(0);
    VX3DRef<VX3DScene> scene = newScene();
    EXPECT_EQ(loadInto(scene.get(), sceneFile(record("MSHS", record("MESH", mesh)))), "Invalid chunk format");
}

TEST(VX3DSceneFile, TheFolderBecomesASearchPathOnlyWhenTheReadSucceeds) {
    VX3DRef<VX3DScene> good = newScene();
    ASSERT_EQ(loadInto(good.get(), sceneFile(""), "cars\\red\\car.vxm"), "");
    EXPECT_EQ(good->getSearchPaths(), std::vector<std::string>{"cars\\red\\"});

    VX3DRef<VX3DScene> bad = newScene();
    // Parent 9 names no node, which shows only after helper 1 is in the scene. The load thus fails
    // late, and the folder must still not be added.
    EXPECT_EQ(loadInto(bad.get(), sceneFile(record("NODS", helperChunk(1, 9))), "cars\\red\\car.vxm"),
              "Invalid parent ID");
    EXPECT_TRUE(bad->getSearchPaths().empty());
    EXPECT_EQ(bad->helperNodes.size(), 1u);  // what was read before the failure stays
}

// Tries each prefix from 0 bytes to one byte short of the whole. A prefix that ends exactly
// between two chunks must fail as well; its header still gives the full size. Each length gets a
// new scene, since a failed load can leave nodes behind.
TEST(VX3DSceneFile, EveryTruncationOfAFullSceneFailsCleanly) {
    VX3DRef<VX3DScene> original(buildFullScene());
    original->release();
    const std::string bytes = saveScene(original.get());
    for (size_t length = 0; length < bytes.size(); ++length) {
        VX3DRef<VX3DScene> scene = newScene();
        auto file = fileWith(bytes.substr(0, length));
        EXPECT_NE(scene->load(file.get()), 0) << length;
    }
}

TEST(VX3DSceneFile, AWriteThatFailsIsReported) {
    VX3DRef<VX3DScene> scene(buildFullScene());
    scene->release();
    // This file can be read but not written, so save has to return -1 and set the error text.
    auto readOnly = fileWith("");
    VX3DSceneFile writer(scene.get());
    EXPECT_EQ(writer.save(*readOnly), -1);
    EXPECT_EQ(writer.getErrorText(), "Cannot open file");
}

TEST(VX3DSceneFile, LoadModelReadsSceneFilesWithoutAPluggedReader) {
    TempFolder folder{"scene_file_load"};
    VX3DRef<VX3DScene> original(buildFullScene());
    original->release();
    writeTestFile(folder.path / "cars" / "car.vxm", saveScene(original.get()));
    writeTestFile(folder.path / "cars" / "bad.vxm", "VXSC");
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(folder.path.string()));
    // Ownership moves to the shared slot and files is null afterwards, so the mount has to come
    // first.
    vx3d::setFileSystemManager(std::move(files));
    vx3d::clearModelReaders();

    VX3DScene* loaded = vx3d::loadModel("cars\\car.vxm", false, false, 1.0f, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->refCount, 1);
    EXPECT_EQ(describeScene(*loaded), describeScene(*original.get()));
    loaded->release();
    // bad.vxm holds just the four-byte tag; a failed read gives nullptr, not a partly filled
    // scene.
    EXPECT_EQ(vx3d::loadModel("cars\\bad.vxm", false, false, 1.0f, false), nullptr);
    // The manager outlives the test unless it is cleared, and its mounted folder is only
    // temporary.
    vx3d::setFileSystemManager(nullptr);
}

} // namespace
