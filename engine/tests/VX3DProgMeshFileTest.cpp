/*
 * Saves progressive mesh objects to memory, reads the bytes back and compares the results, with
 * the saved bytes serving as the common reference. The same format goes through three ways in:
 * VX3DProgMeshFile for the full object, VX3DSceneFromProgMeshFile for the scene alone, and
 * loadModel for a file in a mounted folder. Small files built chunk by chunk cover the rules on
 * order, index ranges and counts, each with its exact error text. The tests run on the renderer
 * fixture, since loading an object also fills vertex arrays and render lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/ProgMeshFixtures.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"

using namespace progmesh_fixtures;
using vx3d::VX3DRef;

namespace {

// A failed save is reported as a test failure, but whatever was written is still returned, so the
// caller goes on to its own checks.
std::string saveObject(VX3DProgMeshObject* object) {
    vx3d::intern::MemoryFile file;
    VX3DProgMeshFile writer(object, nullptr, nullptr);
    EXPECT_EQ(writer.save(file), 0) << writer.getErrorText();
    return contentsOf(file);
}

// Loads bytes into a fresh object; the error text, or "" on success.
std::string loadInto(VX3DProgMeshObject* object, const std::string& bytes) {
    auto file = fileWith(bytes, "cars\\car.vxpm");
    VX3DProgMeshFile reader(object, nullptr, nullptr);
    return reader.load(*file) == 0 ? "" : reader.getErrorText();
}

// The reference takes its own count before release gives the creation count back, which leaves it
// the sole owner. Releasing first would destroy the object.
VX3DRef<VX3DProgMeshObject> newObject() {
    VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    return object;
}

using ProgMeshFile = vx3d::test::RendererFixture;

// Goes object to bytes, bytes to a second object, and that object to bytes again. Equal bytes at
// the end show that reading lost nothing the writer stores.
TEST_F(ProgMeshFile, AnAssembledObjectReadsBackEqualAndWritesTheSameBytes) {
    VX3DRef<VX3DProgMeshObject> original(assembleFullObject());
    original->release();
    original->setLevel(2);  // written at full detail all the same
    const std::string bytes = saveObject(original.get());
    // Saving at full detail must leave the level the object is drawn at as it was.
    EXPECT_EQ(original->getLevel(), 2);
    // The length 4 is needed because the text starts with a zero byte, where a plain C string
    // would end.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\0\1\0\0", 4));
    EXPECT_EQ(bytes.substr(12, 4), "VXSC");

    VX3DRef<VX3DProgMeshObject> loaded = newObject();
    ASSERT_EQ(loadInto(loaded.get(), bytes), "");
    EXPECT_EQ(describeScene(*loaded->getScene()), describeScene(*original->getScene()));
    // The loaded object stands at full detail, so the original goes back from level 2 to level 0
    // before the two are compared.
    original->setLevel(0);
    EXPECT_EQ(describeProgMesh(*loaded.get()), describeProgMesh(*original.get()));
    EXPECT_EQ(saveObject(loaded.get()), bytes);

    // Read groups sit in pooled vertex arrays holding their mesh vertices, each with its list.
    for (const ProgMeshGroup* group : loaded->groups) {
        ASSERT_NE(group->renderList, nullptr);
        EXPECT_NE(group->renderList->queue, nullptr);
        // A group owns a run of the shared array starting at firstVertex, so the end of that run
        // must lie within the array's count.
        EXPECT_GE(group->renderList->vertexArray->getCount(), group->firstVertex + int(group->vertices.size()));
    }
}

// Ties the stored file to the writer: any change in the bytes the writer makes fails here until
// the file is written anew.
TEST_F(ProgMeshFile, TheFuzzersSeedIsWhatTheWriterMakes) {
    // TARVELON_WRITE_TESTDATA=1 writes it anew after a deliberate format change.
    VX3DRef<VX3DProgMeshObject> object(assembleFullObject());
    object->release();
    const std::string bytes = saveObject(object.get());
    const std::string path = test_folders::testDataFolder() + "/models/two-meshes.vxpm";
    if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
        // The file is replaced before the comparison, so in this mode the check below only shows
        // that the new bytes read back.
        writeTestFile(path, bytes);
    }
    EXPECT_EQ(readTestFile(path), bytes) << path;
}

// One file and what reading it must give. The error is compared as a whole, and check, where set,
// looks at the object after the load.
struct ReadCase {
    const char* name;
    std::string bytes;
    const char* error;  // "" when the file loads
    std::function<void(const VX3DProgMeshObject&)> check;
};

// Chunks must come as scene, then PMSH, then PMCL, because later ones hold indices into earlier
// ones. A PMCL whose collapse names nothing therefore loads even ahead of PMSH.
TEST_F(ProgMeshFile, SmallFilesReadAsTheFormatSays) {
    const std::string scene = quadScene();
    const std::string meshes = quadMeshes();
    // The quad group has two triangles, so corners 0 to 5 exist and 6 is refused, and three
    // removals spread over two collapses are one too many. With one collapse, level 2 is out of
    // range. Version numbers 7 and 2 each load when paired with a low one and are refused only
    // together. The huge counts must be rejected against the size of their chunk.
    const ReadCase cases[] = {
        {"version 0, 7 loads", progMeshFile(scene + meshes, 0, 7), "", nullptr},
        {"version 2, 1 loads", progMeshFile(scene + meshes, 2, 1), "", nullptr},
        {"version 2, 7 is refused", progMeshFile(scene + meshes, 2, 7), "Unknown file version", nullptr},
        {"PMSH before VXSC", progMeshFile(meshes + scene), "Scene chunk not present", nullptr},
        {"PMCL before PMSH", progMeshFile(scene + collapseChunk({{{{0, 0, 0, 1}}, {}}}) + meshes),
         "Invalid sub object index", nullptr},
        {"an empty PMCL before PMSH", progMeshFile(scene + collapseChunk({{{}, {}}}) + meshes), "",
         [](const VX3DProgMeshObject& o) { EXPECT_EQ(o.collapses.size(), 1u); }},
        {"four settings leave the fifth",
         progMeshFile(scene + meshes + collapseChunk({{{}, {{0, 0}}}}) +
                      settingsChunk({{1, 0, 0.0f}, {1, 1, 5.0f}, {0, 1, 6.0f}, {1, 1, 7.0f}})),
         "",
         [](const VX3DProgMeshObject& o) {
             // The fourth setting is the last one in the file; the fifth keeps its disabled, zero
             // state.
             EXPECT_EQ(o.settings[3].distance, 7.0f);
             EXPECT_FALSE(o.settings[4].enabled);
             EXPECT_EQ(o.settings[4].level, 0);
         }},
        {"a disabled first setting", progMeshFile(scene + meshes + settingsChunk({{0, 0, 0.0f}})),
         "Invalid dist setting\n", nullptr},
        {"an unknown chunk between PMSH and PMCL is skipped",
         progMeshFile(scene + meshes + record("FUTR", "xyz") + collapseChunk({{{{0, 0, 5, 1}}, {{0, 0}}}})),
         "",
         [](const VX3DProgMeshObject& o) {
             // The file names no triangle for the removal. With two triangles present, the reader
             // works out index 1, the last one.
             ASSERT_EQ(o.collapses.size(), 1u);
             EXPECT_EQ(o.collapses[0].removals[0].triangle, 1);  // taken from the end
         }},
        {"a mesh number past the meshes", progMeshFile(scene + record("PMSH", subObjectChunk({0}, {}, 2))),
         "Invalid mesh index", nullptr},
        {"a material number of 0", progMeshFile(scene + record("PMSH", subObjectChunk({0}, {}, 1, 0))),
         "Invalid mat index", nullptr},
        {"a vertex past the mesh", progMeshFile(scene + record("PMSH", subObjectChunk({0, 4}, {}))),
         "Invalid point index", nullptr},
        {"a corner past the group's vertices", progMeshFile(scene + record("PMSH", subObjectChunk({0, 1, 2}, {0, 1, 3}))),
         "Invalid render index", nullptr},
        {"a group index past the sub-object", progMeshFile(scene + meshes + collapseChunk({{{{0, 1, 0, 1}}, {}}})),
         "Invalid face list index", nullptr},
        {"a corner index past the triangles", progMeshFile(scene + meshes + collapseChunk({{{{0, 0, 6, 1}}, {}}})),
         "Invalid corner index", nullptr},
        {"a new index past the vertices", progMeshFile(scene + meshes + collapseChunk({{{{0, 0, 0, 4}}, {}}})),
         "Invalid collapse vertex index", nullptr},
        {"more removals than triangles",
         progMeshFile(scene + meshes + collapseChunk({{{}, {{0, 0}, {0, 0}}}, {{}, {{0, 0}}}})),
         "Invalid triangle removal", nullptr},
        {"a level above the collapse count",
         progMeshFile(scene + meshes + collapseChunk({{{}, {{0, 0}}}}) + settingsChunk({{1, 0, 0.0f}, {1, 2, 9.0f}})),
         "Invalid dist level", nullptr},
        {"a mesh node without its sub-object", progMeshFile(scene), "Invalid mesh node count", nullptr},
        {"no scene at all", progMeshFile(""), "Scene chunk not present", nullptr},
        {"a second scene", progMeshFile(scene + scene + meshes), "Scene chunk present twice", nullptr},
        {"a group count beyond the chunk", progMeshFile(scene + record("PMSH", record("PMSO", u32(1) + u32(1000)))),
         "Invalid chunk format", nullptr},
        {"a collapse count beyond the chunk", progMeshFile(scene + meshes + record("PMCL", u32(0x10000000))),
         "Invalid chunk format", nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so that nothing from an earlier load can satisfy or upset
        // the next.
        VX3DRef<VX3DProgMeshObject> object = newObject();
        EXPECT_EQ(loadInto(object.get(), c.bytes), c.error);
        EXPECT_EQ(object->loaded, false);  // only VX3DProgMeshObject::load sets it
        if (c.check) {
            c.check(*object.get());
        }
    }
}

TEST_F(ProgMeshFile, LoadSetsLoadedAndHandsTheSceneToTheCallbackBeforeTheGroups) {
    VX3DRef<VX3DProgMeshObject> object = newObject();
    struct Seen {
        VX3DScene* scene = nullptr;
        // Starts at a value the load cannot give, so a callback that never ran is not mistaken for
        // one that saw 0 groups.
        size_t groups = 99;
        VX3DProgMeshObject* object = nullptr;
    } seen;
    seen.object = object.get();
    auto file = fileWith(progMeshFile(quadScene() + quadMeshes()));
    // The lambda captures nothing and gets its state through the data pointer. It notes the group
    // count at the moment of the call, when the scene exists but the groups do not yet.
    ASSERT_TRUE(object->load(*file, [](VX3DScene* scene, void* data) {
        auto* s = static_cast<Seen*>(data);
        s->scene = scene;
        s->groups = s->object->groups.size();
    }, &seen));
    EXPECT_TRUE(object->loaded);
    EXPECT_EQ(seen.scene, object->getScene());
    EXPECT_EQ(seen.groups, 0u);
    // A file without a scene makes load return false, and the loaded flag must then stay unset.
    auto bad = fileWith(progMeshFile(""));
    VX3DRef<VX3DProgMeshObject> failed = newObject();
    EXPECT_FALSE(failed->load(*bad, nullptr, nullptr));
    EXPECT_FALSE(failed->loaded);
}

// Reads the same bytes as the full reader but needs only the scene, so it must get an equal scene
// without making a single driver call.
TEST_F(ProgMeshFile, TheSceneOnlyReaderSkipsTheProgressiveChunks) {
    VX3DRef<VX3DProgMeshObject> object(assembleFullObject());
    object->release();
    const std::string bytes = saveObject(object.get());
    VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    VX3DSceneFromProgMeshFile reader(scene.get());
    auto file = fileWith(bytes);
    // Drops the calls recorded so far, so that the check at the end sees only those made by this
    // load.
    driver.clear();
    ASSERT_EQ(reader.load(*file), 0) << reader.getErrorText();
    EXPECT_EQ(describeScene(*scene.get()), describeScene(*object->getScene()));
    EXPECT_TRUE(driver.calls().empty()) << ::testing::PrintToString(driver.texts());  // no state, no array
}

// Tries each length from 0 to one byte short of the whole, so cuts fall inside headers, inside
// chunks and exactly between them.
TEST_F(ProgMeshFile, EveryTruncationFailsCleanlyInBothReaders) {
    VX3DRef<VX3DProgMeshObject> object(assembleFullObject());
    object->release();
    const std::string bytes = saveObject(object.get());
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        VX3DRef<VX3DProgMeshObject> loaded = newObject();
        EXPECT_NE(loadInto(loaded.get(), bytes.substr(0, length)), "");
        VX3DRef<VX3DScene> scene(new VX3DScene);
        scene->release();
        VX3DSceneFromProgMeshFile sceneReader(scene.get());
        auto file = fileWith(bytes.substr(0, length));
        // The scene reader must fail even when the scene is complete and the cut lies in a chunk
        // it would have skipped.
        EXPECT_NE(sceneReader.load(*file), 0);
    }
}

TEST_F(ProgMeshFile, LoadModelOpensProgressiveMeshesAsPlainScenes) {
    TempFolder folder{"prog_mesh_load"};
    VX3DRef<VX3DProgMeshObject> object(assembleFullObject());
    object->release();
    writeTestFile(folder.path / "cars" / "car.vxpm", saveObject(object.get()));
    // The version pair 2, 7 is one the reader refuses, so this file is found but cannot be loaded.
    writeTestFile(folder.path / "cars" / "bad.vxpm", progMeshFile("", 2, 7));
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(folder.path.string()));
    vx3d::setFileSystemManager(std::move(files));
    vx3d::clearModelReaders();

    // The path uses a backslash and is relative to the mounted folder, where the file was written
    // as cars/car.vxpm.
    VX3DScene* loaded = vx3d::loadModel("cars\\car.vxpm", false, false, 1.0f, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describeScene(*loaded), describeScene(*object->getScene()));
    // loadModel gives its caller a reference, which has to be released.
    loaded->release();
    EXPECT_EQ(vx3d::loadModel("cars\\bad.vxpm", false, false, 1.0f, false), nullptr);
    // The file system manager is global; taking it out keeps later tests from looking in this
    // test's temporary folder.
    vx3d::setFileSystemManager(nullptr);
}

} // namespace
