/*
 * Checks the 3DS reader on files built in memory, chunk by chunk. makeFile takes a function that
 * writes materials and meshes and, where nodes are needed, a second one for those; readBytes turns
 * the bytes into a scene or null. The tests keep two kinds of damage apart. A wrong header, a
 * non-finite number or too deep a hierarchy refuses the file, while a bad index, an unknown name
 * or a wrong chunk length costs only the part it touches.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <string>
#include <limits>

#include "engine/import/tests/Fixtures3DS.h"
#include "engine/util/HierarchyDepth.h"
#include "engine/tests/ProcessorTime.h"

namespace vx3d {
namespace {

using namespace test3ds;

TEST(Reader3DS, HeaderCheck) {
    EXPECT_EQ(read3DS(nullptr), nullptr);
    EXPECT_EQ(readBytes({}), nullptr);
    // The id is right, but three bytes stop inside the six-byte chunk header, two for the id and
    // four for the length.
    EXPECT_EQ(readBytes({0x4D, 0x4D, 6}), nullptr);
    EXPECT_EQ(readBytes(makeFile({}, {}, 1)), nullptr);  // mesh version 1 at offset 28
    EXPECT_NE(readBytes(makeFile({}, {}, 3)), nullptr);
    auto wrongId = makeFile({});
    wrongId[0] = 0x4E;
    EXPECT_EQ(readBytes(wrongId), nullptr);
    // Too short to hold offset 28: passes the check, reads as an empty scene.
    EXPECT_NE(readBytes({0x4D, 0x4D, 6, 0, 0, 0}), nullptr);
}

// The mapping is written before the vertex list, so no vertices exist yet to take it. u stays 0
// instead of 0.5, while the vertices that follow are still read: z is 3.
TEST(Reader3DS, MappingBeforeVerticesIsDropped) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        w.begin(0x4000);
        w.name("m", 11);
        w.begin(0x4100);
        w.begin(0x4140);
        w.u16(1);
        w.f32(0.5f);
        w.f32(0.25f);
        w.end();
        w.begin(0x4110);
        w.u16(1);
        w.f32(1);
        w.f32(2);
        w.f32(3);
        w.end();
        w.end();
        w.end();
    }));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->meshes.size(), 1u);
    ASSERT_EQ(scene->meshes[0]->vertices.size(), 1u);
    EXPECT_EQ(scene->meshes[0]->vertices[0].u, 0.0f);
    EXPECT_EQ(scene->meshes[0]->vertices[0].z, 3.0f);
}

TEST(Reader3DS, FaceMaterialsResolveToTheFirstEarlierMaterialOfThatName) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        addMaterial(w, "red", 1);
        addMaterial(w, "red", 2);
        addMesh(w, "m", 3, {{0, 1, 2}, {0, 1, 2}, {2, 1, 0}}, [](ChunkWriter3DS& f) {
            // Faces 0 and 2 get the first "red", so materials[0] ends with a usage count of 2. The
            // ignored 9 must not be counted, and the second "red" stays at 0.
            addFaceMaterial(f, "red", {0, 2, 9});  // 9 is past the face count: ignored
            addFaceMaterial(f, "later", {1});
            addFaceMaterial(f, "RED", {1});  // names match case and all
        });
        addMaterial(w, "later");
    }));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materials.size(), 3u);
    const auto& faces = scene->meshes.at(0)->faces;
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].material, scene->materials[0].get());
    EXPECT_EQ(faces[1].material, nullptr);
    EXPECT_EQ(faces[2].material, scene->materials[0].get());
    EXPECT_EQ(scene->materials[0]->usageCount, 2);
    EXPECT_EQ(scene->materials[1]->usageCount, 0);
    EXPECT_EQ(scene->materials[2]->usageCount, 0);
}

// Face 1 names vertex 3 where only 0 to 2 exist, so it goes and the file's face 2 becomes
// faces[1]. The lists still number faces as the file does: of the material list {1, 2} only face 2
// is left, and smoothing value 20 goes with the dropped face instead of sliding onto the next.
TEST(Reader3DS, FacesWithIndicesPastTheVerticesAreDroppedAndListsFollowTheKeptFaces) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        addMaterial(w, "mat");
        addMesh(w, "m", 3, {{0, 1, 2}, {0, 1, 3}, {2, 1, 0}}, [](ChunkWriter3DS& f) {
            addFaceMaterial(f, "mat", {1, 2});
            f.begin(0x4150);
            f.u32(10);
            f.u32(20);  // one value short of the three faces
            f.end();
        });
    }));
    ASSERT_NE(scene, nullptr);
    const auto& faces = scene->meshes.at(0)->faces;
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].smoothingGroups, 10u);
    EXPECT_EQ(faces[0].material, nullptr);
    EXPECT_EQ(faces[1].a, 2);
    EXPECT_EQ(faces[1].smoothingGroups, 0u);
    EXPECT_EQ(faces[1].material, scene->materials[0].get());
    EXPECT_EQ(scene->materials[0]->usageCount, 1);
}

// The last argument of a node is its level, with 0xFFFF for the one above 0. The parent is the
// latest earlier node one level up: value 1 finds the last kept node with 0, and the next 0 goes
// back to the node with 0xFFFF.
TEST(Reader3DS, NodesFindParentsByHierarchyAndUnknownMeshesAreSkipped) {
    auto scene = readBytes(makeFile(
        [](ChunkWriter3DS& w) { addMesh(w, "box", 3, {{0, 1, 2}}); },
        [](ChunkWriter3DS& k) {
            addObjectNode(k, "box", 0xFFFF);
            addObjectNode(k, "nothing", 0);  // no such mesh: skipped, not a parent
            addObjectNode(k, "box", 0);
            addObjectNode(k, "box", 1);
            addObjectNode(k, "box", 0);
            addObjectNode(k, "$$$DUMMY", 0xFFFF);
        }));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->instances.size(), 4u);
    const auto& in = scene->instances;
    EXPECT_EQ(in[0]->parent, nullptr);
    EXPECT_EQ(in[1]->parent, in[0].get());
    EXPECT_EQ(in[2]->parent, in[1].get());
    EXPECT_EQ(in[3]->parent, in[0].get());
    EXPECT_EQ(in[0]->mesh, scene->meshes[0].get());
    EXPECT_EQ(in[0]->name, "box");
    EXPECT_EQ(in[0]->pivot.y, 2.0f);
    ASSERT_EQ(in[0]->positionTrack.keys.size(), 1u);
    EXPECT_EQ(in[0]->positionTrack.keys[0].header.frame, 7u);
    EXPECT_EQ(in[0]->positionTrack.keys[0].z, 6.0f);
    ASSERT_EQ(scene->dummies.size(), 1u);
    EXPECT_EQ(scene->dummies[0]->name, "");
}

TEST(Reader3DS, FacesBeforeTheirVerticesAreKept) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        w.begin(0x4000);
        w.name("m", 11);
        w.begin(0x4100);
        w.begin(0x4120);
        w.u16(2);
        // Each face is four 16-bit values, three of them vertex indices, so these are faces 0 1 2
        // and 0 1 3. Index 3 can only be judged once the vertex list behind it has been read.
        for (uint16_t index : {0, 1, 2, 0, 0, 1, 3, 0}) w.u16(index);  // the second one past the vertices
        w.end();
        w.begin(0x4110);
        w.u16(3);
        for (int i = 0; i < 9; ++i) w.f32(static_cast<float>(i));
        w.end();
        w.end();
        w.end();
    }));
    ASSERT_NE(scene, nullptr);
    const auto& faces = scene->meshes.at(0)->faces;
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].b, 1);
    EXPECT_EQ(faces[0].c, 2);
}

// Dummies, each one level below the one before it.
std::vector<uint8_t> dummyChain(int length) {
    // 65000, the longest chain used, still fits 16 bits and stays below 0xFFFF, so no level wraps
    // round.
    return makeFile({}, [length](ChunkWriter3DS& k) {
        for (int i = 0; i < length; ++i) addObjectNode(k, "$$$DUMMY", static_cast<uint16_t>(i));
    });
}

TEST(Reader3DS, AHierarchyDeeperThanTheLimitIsRefusedQuickly) {
    auto limit = readBytes(dummyChain(kMaxHierarchyDepth));
    ASSERT_NE(limit, nullptr);
    ASSERT_EQ(limit->dummies.size(), size_t(kMaxHierarchyDepth));
    EXPECT_EQ(limit->dummies.back()->parent, limit->dummies[kMaxHierarchyDepth - 2].get());
    EXPECT_EQ(readBytes(dummyChain(kMaxHierarchyDepth + 1)), nullptr);

    const std::vector<uint8_t> hostile = dummyChain(65000);
    std::clock_t start = std::clock();
    EXPECT_EQ(readBytes(hostile), nullptr);
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);

    // Many nodes on one level, and many meshes each placed by a node: no search per node runs
    // through all the nodes or meshes before it.
    const std::vector<uint8_t> flat = makeFile(
        [](ChunkWriter3DS& w) {
            for (int i = 0; i < 20000; ++i) addMesh(w, ("m" + std::to_string(i)).c_str(), 3, {{0, 1, 2}});
        },
        [](ChunkWriter3DS& k) {
            // The nodes name the meshes in reverse, and level 5 has no level 4 above it. Plain
            // scans for mesh and parent would take some 10000 steps per node on average, about 200
            // million for each kind of search.
            for (int i = 0; i < 20000; ++i) addObjectNode(k, ("m" + std::to_string(19999 - i)).c_str(), 5);
        });
    start = std::clock();
    auto scene = readBytes(flat);
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->instances.size(), 20000u);
    EXPECT_EQ(scene->instances[0]->mesh, scene->meshes[19999].get());
    EXPECT_EQ(scene->instances[19999]->parent, nullptr);
}

// No ambient colour is written, so getAmbient has to derive one. The expected value is 35 percent
// of the stored colour with the fraction dropped: 255 gives 89.25, so 89; 50 gives 17.5, so 17; 10
// gives 3.5, so 3. The texture percentage of 250 is held at 100.
TEST(Reader3DS, MaterialValues) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        w.begin(0xAFFF);
        w.begin(0xA020);
        w.begin(0x0011);
        w.u8(255);
        w.u8(50);
        w.u8(10);
        w.end();
        w.end();
        w.begin(0xA200);
        w.begin(0x0030);
        w.u16(250);
        w.end();
        w.end();
        w.end();
    }));
    ASSERT_NE(scene, nullptr);
    const Material_3DS& m = *scene->materials.at(0);
    ASSERT_NE(m.textureMap, nullptr);
    EXPECT_EQ(m.textureMap->percentage, 100);
    EXPECT_EQ(m.getAmbient(), (RGB_3DS{89, 17, 3}));
}

TEST(Reader3DS, LongNamesAreCutWithoutShiftingWhatFollows) {
    auto scene = readBytes(makeFile([](ChunkWriter3DS& w) {
        addMesh(w, "a_very_long_mesh_name", 3, {{0, 1, 2}});
    }));
    ASSERT_NE(scene, nullptr);
    const Trimesh_3DS& m = *scene->meshes.at(0);
    EXPECT_EQ(m.name, "a_very_long");
    EXPECT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.faces.size(), 1u);
}

// One such value is enough, in a chunk of its own or in a single vertex coordinate. Dropping just
// that vertex would shift the numbers that faces use to name the others.
TEST(Reader3DS, NonFiniteNumbersRefuseTheFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(readBytes(makeFile([&](ChunkWriter3DS& w) {
                  w.begin(0x0100);
                  w.f32(inf);
                  w.end();
              })),
              nullptr);
    EXPECT_EQ(readBytes(makeFile([&](ChunkWriter3DS& w) {
                  w.begin(0x4000);
                  w.name("m", 11);
                  w.begin(0x4100);
                  w.begin(0x4110);
                  w.u16(1);
                  w.f32(0);
                  w.f32(nan);
                  w.f32(0);
                  w.end();
                  w.end();
                  w.end();
              })),
              nullptr);
}

TEST(Reader3DS, MalformedChunksEndTheEnclosingWalk) {
    // A zero-length chunk would make a naive walk stand still; one running past its parent
    // would read a neighbour's data.
    auto zeroLength = makeFile([](ChunkWriter3DS& w) {
        addMaterial(w, "first");
        w.u16(0xAFFF);
        // A chunk's length counts its own six-byte header, so 0 gives no way to step over it. The
        // walk ends there: "first" is kept and "after" is never reached.
        w.u32(0);
        addMaterial(w, "after");
    });
    auto scene = readBytes(zeroLength);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->materials.size(), 1u);

    auto pastParent = makeFile([](ChunkWriter3DS& w) {
        w.begin(0xAFFF);
        w.u16(0xA000);
        // The inner chunk claims 1000 bytes in a parent that holds only its header. It is left
        // out, but the material around it stays, without a name.
        w.u32(1000);
        w.end();
    });
    scene = readBytes(pastParent);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->materials.at(0)->name, "");

    // Material chunks nested far deeper than any file needs.
    auto deep = makeFile([](ChunkWriter3DS& w) {
        for (int i = 0; i < 5000; ++i) w.begin(0xA200);
        for (int i = 0; i < 5000; ++i) w.end();
    });
    EXPECT_NE(readBytes(deep), nullptr);

    // A track declaring four billion keys in a few bytes allocates only what is there.
    auto hugeTrack = makeFile([](ChunkWriter3DS& w) { addMesh(w, "box", 3, {{0, 1, 2}}); },
                              [](ChunkWriter3DS& k) {
                                  k.begin(0xB002);
                                  k.begin(0xB010);
                                  k.name("box", 11);
                                  k.u32(0);
                                  k.u16(0xFFFF);
                                  k.end();
                                  k.begin(0xB021);
                                  k.u16(0);
                                  k.u32(0);
                                  k.u32(0);
                                  // The chunk ends right after this count, so not one key is
                                  // present. Reserving room by the count alone would ask for
                                  // gigabytes.
                                  k.u32(0xFFFFFFFF);
                                  k.end();
                                  k.end();
                              });
    scene = readBytes(hugeTrack);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->instances.at(0)->rotationTrack.keys.empty());
}

} // namespace
} // namespace vx3d
