/*
 * Takes a progressive mesh object through its life. assemble builds it from sub-object sources,
 * collapses and distance settings; levelForDistance turns a distance into a level; setLevel
 * applies or undoes collapses until that many are in force. prepareInstances records the collapses
 * in a flat table and gives each slot its own index lists, which moveSlot then edits without
 * touching the other slots. So assemble has to come first, and prepareInstances before anything
 * reads slotLists or collapseTable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/tests/ProgMeshFixtures.h"

using namespace progmesh_fixtures;
using vx3d::VX3DRef;

namespace {

VX3DRef<VX3DProgMeshObject> fullObject() {
    VX3DRef<VX3DProgMeshObject> object(assembleFullObject());
    // The object arrives with its creator's reference and the VX3DRef adds a second. Dropping the
    // first leaves the returned reference as the one that keeps the object alive.
    object->release();
    return object;
}

// One mesh of 12 vertices in one group of 10 triangles (i, i+1, i+2), and eight collapses:
// collapse k moves corner 0 of triangle 0 to local vertex k + 1 and removes one triangle.
VX3DRef<VX3DProgMeshObject> chainObject() {
    VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    auto* material = addNew<VX3DMaterial>(*scene.get(), &VX3DScene::addMaterial);
    VX3DMesh* mesh = addMesh(*scene.get(), "chain", 12, 0, {material});
    std::vector<uint16_t> corners;
    for (uint16_t i = 0; i < 10; ++i) {
        corners.insert(corners.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
    }
    std::vector<ProgMeshSubObjectSource> subObjects(1);
    subObjects[0].mesh = mesh;
    subObjects[0].groups = {groupOf(material, 12, corners)};
    std::vector<ProgMeshCollapseSource> collapses;
    for (uint16_t k = 0; k < 8; ++k) {
        // The change names sub-object 0, group 0, corner 0 and the new vertex; the removal names
        // the same group. After all eight collapses two of the ten triangles are left and the
        // corner is at vertex 8.
        collapses.push_back(collapseOf({{0, 0, 0, uint16_t(k + 1)}}, {{0, 0}}));
    }
    ProgMeshDistSetting settings[5];
    // Level 8 is as high as eight collapses allow; assemble refuses a setting above their number.
    twoSettings(settings, 100.0f, 8);
    VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    // ASSERT_TRUE needs a function that returns void, so this helper uses EXPECT_TRUE: a failed
    // assemble is reported and the object is still returned.
    EXPECT_TRUE(object->assemble(scene.get(), subObjects, collapses, settings, error)) << error;
    return object;
}

// Used in two ways: e is a distance with the level expected for it, or a wanted level with the
// slot expected for it.
struct DistanceCase {
    float e;
    int level;
};

TEST(VX3DProgMeshObject, LevelsInterpolateBetweenTheEnabledSettings) {
    VX3DRef<VX3DProgMeshObject> object = chainObject();
    // Writing the settings directly skips assemble's check, so level 10 can stand here although
    // the object has eight collapses; levelForDistance does not limit its answer to them.
    twoSettings(object->settings, 100.0f, 10);
    // The ramp runs from level 0 at distance 0 to level 10 at 100. Distance 99 works out as 9.9
    // and gives 9, so the fraction is cut off, not rounded.
    const DistanceCase cases[] = {{50.0f, 5}, {150.0f, 10}, {0.0f, 0}, {99.0f, 9}, {100.0f, 10}};
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(object->levelForDistance(c.e), c.level) << c.e;
    }

    // Two enabled distances closer than 0.0001: between them the lower pair's level.
    object->settings[2] = {20, 100.00005f, true};
    // Plain interpolation across this tiny gap would give about 14, some two fifths of the way
    // from 10 to 20.
    EXPECT_EQ(object->levelForDistance(100.00002f), 10);
    // A disabled setting does not count, not even for the top.
    object->settings[2].enabled = false;
    object->settings[3] = {30, 50.0f, false};
    EXPECT_EQ(object->levelForDistance(1000.0f), 10);
}

TEST(VX3DProgMeshObject, TheNearestSlotPrefersAnEqualLevelThenTheLowestSlot) {
    VX3DRef<VX3DProgMeshObject> object = chainObject();
    const int levels[VX3DProgMeshObject::kSlotCount] = {4, 2, 6, 2, 9};
    std::copy(levels, levels + 5, object->slotLevels);
    // Wanted 3 is one away from slots 0, 1 and 3, and 5 is one away from slots 0 and 2: both go to
    // slot 0. Wanted 7 takes slot 2, whose 6 is nearer than the 9 in slot 4.
    const DistanceCase cases[] = {{2, 1}, {9, 4}, {5, 0}, {3, 0}, {0, 1}, {7, 2}};
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(object->nearestSlot(int(c.e)), c.level) << c.e;
    }
}

TEST(VX3DProgMeshObject, TheCollapseTableListsChangesThenRemovalsPerGroup) {
    VX3DRef<VX3DProgMeshObject> object = fullObject();
    object->setLevel(1);
    object->prepareInstances();
    // After one offset per collapse, a block lists its changes as triples of index list, position
    // and packed pair, then -1, then removals as pairs of list and index count, then -1. The
    // packed pair has the old vertex in the low 16 bits and the new one in the high 16: list 0
    // holds 3 at position 4, and collapse 0 makes it 1. That block takes ten entries after the
    // three offsets, so collapse 1 starts at 13.
    const std::vector<int32_t> expected = {
        3, 13, 22,                                      // block offsets
        0, 4, 3 | 1 << 16, 1, 0, 1 | 2 << 16, -1, 0, 3, -1,  // collapse 0
        1, 5, 0 | 3 << 16, -1, 1, 3, 2, 3, -1,          // collapse 1
        -1, 0, 3, 1, 3, -1,                             // collapse 2
    };
    EXPECT_EQ(object->collapseTable, expected);
    EXPECT_EQ(object->getLevel(), 1);  // the sweep puts the object back
    // Every slot starts at full detail, whatever the object's own level.
    for (int slot = 0; slot < VX3DProgMeshObject::kSlotCount; ++slot) {
        EXPECT_EQ(object->slotLevels[slot], 0);
        ASSERT_EQ(object->slotLists[slot].size(), 3u);
        EXPECT_EQ(object->slotLists[slot][0].indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 4}));
        EXPECT_EQ(object->slotLists[slot][0].count, 6);
    }
}

TEST(VX3DProgMeshObject, ASlotGoingDownUndoesTheCollapsesLastFirst) {
    VX3DRef<VX3DProgMeshObject> object = chainObject();
    object->prepareInstances();
    ProgMeshIndexList& list = object->slotLists[2][0];
    object->moveSlot(2, 7);
    // Collapses 0 to 6 are in force and the last one wrote 7. Each removed three indices, so 30 -
    // 7 * 3 = 9 are left.
    EXPECT_EQ(list.indices[0], 7);
    EXPECT_EQ(list.count, 9);
    // Undoing 6, 5, 4, 3 in that order leaves the value collapse 3 found: 3. Any other order
    // would leave another collapse's old value.
    object->moveSlot(2, 3);
    EXPECT_EQ(object->slotLevels[2], 3);
    EXPECT_EQ(list.indices[0], 3);
    EXPECT_EQ(list.count, 21);
    // The other slots stay at full detail; moving to the level a slot has changes nothing.
    EXPECT_EQ(object->slotLists[0][0].indices[0], 0);
    const std::vector<uint16_t> before = list.indices;
    object->moveSlot(2, 3);
    EXPECT_EQ(list.indices, before);
    EXPECT_EQ(list.count, 21);
    object->moveSlot(2, 0);
    EXPECT_EQ(list.indices, object->slotLists[0][0].indices);
    EXPECT_EQ(list.count, 30);
}

// One collapse that moves the same corner twice (to 1, then to 2): only undoing its changes
// last first gives the corner its first value back; first first would leave the 1 behind.
TEST(VX3DProgMeshObject, UndoingACollapseRestoresItsChangesLastFirst) {
    VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    auto* material = addNew<VX3DMaterial>(*scene.get(), &VX3DScene::addMaterial);
    VX3DMesh* mesh = addMesh(*scene.get(), "twice", 4, 0, {material});
    std::vector<ProgMeshSubObjectSource> subObjects(1);
    subObjects[0].mesh = mesh;
    subObjects[0].groups = {groupOf(material, 4, {0, 1, 2, 1, 2, 3})};
    const std::vector<ProgMeshCollapseSource> collapses = {collapseOf({{0, 0, 0, 1}, {0, 0, 0, 2}}, {{0, 0}})};
    ProgMeshDistSetting settings[5];
    twoSettings(settings, 100.0f, 1);
    VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    ASSERT_TRUE(object->assemble(scene.get(), subObjects, collapses, settings, error)) << error;

    const ProgMeshGroup& group = *object->groups.at(0);
    const uint16_t original = group.triangles[0].arrayIndices[0];
    object->prepareInstances();
    object->setLevel(1);
    // The collapse names a vertex local to the group, while arrayIndices hold it shifted by
    // firstVertex.
    EXPECT_EQ(group.triangles[0].arrayIndices[0], group.firstVertex + 2);
    object->setLevel(0);
    EXPECT_EQ(group.triangles[0].arrayIndices[0], original);

    ProgMeshIndexList& list = object->slotLists[1][0];
    object->moveSlot(1, 1);
    EXPECT_EQ(list.indices[0], group.firstVertex + 2);
    object->moveSlot(1, 0);
    EXPECT_EQ(list.indices[0], original);
    EXPECT_EQ(list.indices, object->slotLists[0][0].indices);
}

TEST(VX3DProgMeshObject, SetLevelUpAndBackRestoresEveryIndexAndFlag) {
    for (VX3DRef<VX3DProgMeshObject> object : {fullObject(), chainObject()}) {
        const std::string fullDetail = describeProgMesh(*object.get());
        object->setLevel(static_cast<int>(object->collapses.size()));
        // If this text did not change with the level, the comparison after the way back would
        // prove nothing.
        EXPECT_NE(describeProgMesh(*object.get()), fullDetail);
        object->setLevel(1);
        object->setLevel(0);
        EXPECT_EQ(describeProgMesh(*object.get()), fullDetail);
        object->setLevel(1000);  // limited to the collapses there are
        EXPECT_EQ(object->getLevel(), static_cast<int>(object->collapses.size()));
    }
}

TEST(VX3DProgMeshObject, AssembleRefusesWhatTheFileReaderRefuses) {
    struct Case {
        const char* name;
        std::function<void(std::vector<ProgMeshSubObjectSource>&, std::vector<ProgMeshCollapseSource>&,
                           ProgMeshDistSetting (&)[5])>
            damage;
        const char* error;
    };
    VX3DRef<VX3DMesh> stranger(new VX3DMesh);
    stranger->release();
    // Each row damages one part of sources that are otherwise valid. Several overstep a limit by
    // exactly one: vertex 12 of a mesh with 12, sub-object 1 of a list of one, 11 removals from a
    // group of ten triangles.
    const Case cases[] = {
        {"a mesh of another scene", [&](auto& s, auto&, auto&) { s[0].mesh = stranger.get(); }, "Invalid mesh index"},
        {"a material of another scene", [](auto& s, auto&, auto&) { s[0].groups[0].material = nullptr; },
         "Invalid mat index"},
        {"a vertex past the mesh", [](auto& s, auto&, auto&) { s[0].groups[0].vertices[0] = 12; }, "Invalid point index"},
        {"a corner past the group", [](auto& s, auto&, auto&) { s[0].groups[0].corners[0] = 12; }, "Invalid render index"},
        {"a sub-object index past the list", [](auto&, auto& c, auto&) { c[0].changes[0].subObject = 1; },
         "Invalid sub object index"},
        {"a removal with nothing left", [](auto&, auto& c, auto&) { c[0].removals.resize(11); },
         "Invalid triangle removal"},
        {"a disabled first setting", [](auto&, auto&, auto& d) { d[0].enabled = false; }, "Invalid dist setting\n"},
        {"a level past the collapses", [](auto&, auto&, auto& d) { d[1].level = 9; }, "Invalid dist level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per row supplies a scene, a mesh and a material that belong together, so
        // that the damage is the one reason to refuse.
        VX3DRef<VX3DProgMeshObject> good = chainObject();
        std::vector<ProgMeshSubObjectSource> subObjects(1);
        subObjects[0].mesh = good->getScene()->meshes[0];
        std::vector<uint16_t> corners;
        for (uint16_t i = 0; i < 10; ++i) {
            corners.insert(corners.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
        }
        subObjects[0].groups = {groupOf(good->getScene()->materials[0], 12, corners)};
        std::vector<ProgMeshCollapseSource> collapses = {collapseOf({{0, 0, 0, 1}}, {{0, 0}})};
        ProgMeshDistSetting settings[5];
        twoSettings(settings, 100.0f, 1);
        c.damage(subObjects, collapses, settings);
        VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
        object->release();
        std::string error;
        EXPECT_FALSE(object->assemble(good->getScene(), subObjects, collapses, settings, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(object->loaded);
    }
}

} // namespace
