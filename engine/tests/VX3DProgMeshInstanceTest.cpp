/*
 * Checks how instances of one progressive mesh choose and draw their own level of detail. The
 * fixture loads a small mesh that loses one triangle per level, so the triangles drawn tell the
 * level used: 10 minus the level. Instances do not keep index lists themselves; the object holds a
 * few slots, each with lists reduced to some level, and an instance draws from the slot nearest to
 * the level its distance asks for. Moving a slot to another level changes lists that other
 * instances may share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/tests/ProgMeshFixtures.h"
#include "engine/tests/RenderObjectFixtures.h"

using namespace progmesh_fixtures;
using vx3d::VX3DRef;
using vx3d::ViewFrustum;

namespace {

// One mesh of 12 vertices and its node; one group of 10 triangles; eight collapses, each
// removing one triangle; settings (0, 0) and (100, 8).
std::string chainFile() {
    VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    auto* material = addNew<VX3DMaterial>(*scene.get(), &VX3DScene::addMaterial);
    VX3DMesh* mesh = addMesh(*scene.get(), "chain", 12, 0, {material});
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    std::vector<uint16_t> corners;
    // Triangle i uses vertices i, i + 1 and i + 2, so ten triangles need exactly the twelve
    // vertices 0 to 11.
    for (uint16_t i = 0; i < 10; ++i) {
        corners.insert(corners.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
    }
    std::vector<ProgMeshSubObjectSource> subObjects(1);
    subObjects[0].mesh = mesh;
    subObjects[0].groups = {groupOf(material, 12, corners)};
    std::vector<ProgMeshCollapseSource> collapses;
    for (uint16_t k = 0; k < 8; ++k) {
        // Points corner 0 of the only group at vertex k + 1 and removes one triangle. Removals
        // take triangles from the end and eight of them leave two, so the first triangle, which
        // owns corner 0, is there at each level.
        collapses.push_back(collapseOf({{0, 0, 0, uint16_t(k + 1)}}, {{0, 0}}));
    }
    ProgMeshDistSetting settings[5];
    twoSettings(settings, 100.0f, 8);
    VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    EXPECT_TRUE(object->assemble(scene.get(), subObjects, collapses, settings, error)) << error;
    vx3d::intern::MemoryFile file;
    EXPECT_EQ(VX3DProgMeshFile(object.get(), nullptr, nullptr).save(file), 0);
    return contentsOf(file);
}

// Gives each test a freshly loaded object with no instances yet. It is read from file bytes rather
// than assembled, so the tests use what the reader builds.
class ProgMeshInstance : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        // The base sets up the renderer, which loading the object relies on, so it has to come
        // first.
        RendererFixture::SetUp();
        object.assign(new VX3DProgMeshObject(1));
        object->release();
        auto file = fileWith(chainFile());
        ASSERT_TRUE(object->load(*file, nullptr, nullptr));
    }

    VX3DRef<VX3DProgMeshInstance> newInstance() {
        VX3DRef<VX3DProgMeshInstance> instance(object->createInstance());
        instance->release();
        return instance;
    }

    // A camera whose squared distance to the instance's sphere centre is e.
    static ViewFrustum cameraAt(const VX3DProgMeshInstance& instance, float e) {
        // Moves the camera along x alone, so the squared distance is e up to rounding. The level
        // follows e between the two settings: 50 of 100 gives 8 * 0.5 = 4, and 40 gives 3.2, which
        // is level 3.
        ViewFrustum camera;
        camera.cameraPosition = instance.sphere.centre;
        camera.cameraPosition.x += std::sqrt(e);
        return camera;
    }

    // What the hierarchy walk does for an instance: the instance, then its children.
    static int drawnTriangles(VX3DProgMeshInstance& instance, const ViewFrustum& camera) {
        // The counter is global and keeps adding up, so only the difference belongs to this draw.
        const int32_t before = vx3d::getFrameTriangleCount();
        instance.draw(camera);
        for (VX3DMovingNodeObject* nodeObject : instance.nodeObjects) {
            nodeObject->draw(camera);
        }
        return vx3d::getFrameTriangleCount() - before;
    }

    VX3DRef<VX3DProgMeshObject> object;
};

TEST_F(ProgMeshInstance, EachInstanceDrawsTheLevelOfItsOwnDistance) {
    VX3DRef<VX3DProgMeshInstance> near = newInstance();
    VX3DRef<VX3DProgMeshInstance> far = newInstance();
    // At distance 0 the first setting applies: level 0, with all ten triangles.
    EXPECT_EQ(drawnTriangles(*near.get(), cameraAt(*near.get(), 0.0f)), 10);
    EXPECT_EQ(drawnTriangles(*far.get(), cameraAt(*far.get(), 50.0f)), 6);  // level 4
    // The near instance's slot was the nearest one: the far instance moved it along.
    EXPECT_EQ(far->slot, near->slot);
    // The slot now stands at the far instance's level, and 10 - 4 leaves the six triangles counted
    // above.
    EXPECT_EQ(object->slotLevels[far->slot], 4);
    EXPECT_EQ(drawnTriangles(*far.get(), cameraAt(*far.get(), 1000.0f)), 2);  // level 8, the top
    // Summed over the three draws, matrix pushes and pops must balance, or later drawing would
    // inherit a stray matrix.
    EXPECT_EQ(driver.count("glPushMatrix"), driver.count("glPopMatrix"));
}

// Made directly rather than through createInstance, an instance still finds the collapse
// table and slot lists it draws from.
TEST_F(ProgMeshInstance, AnInstanceMadeDirectlyPreparesTheObjectFirst) {
    // Loading alone does not build the table; that waits for the first instance.
    ASSERT_TRUE(object->collapseTable.empty());
    VX3DRef<VX3DProgMeshInstance> direct(new VX3DProgMeshInstance(object.get()));
    direct->release();
    EXPECT_FALSE(object->collapseTable.empty());
    // A slot has one index list for each group of the object.
    ASSERT_EQ(object->slotLists[0].size(), object->groups.size());
    EXPECT_EQ(drawnTriangles(*direct.get(), cameraAt(*direct.get(), 1e6f)), 2);
}

TEST_F(ProgMeshInstance, InstancesAtOneLevelShareASlotWithoutChangingIt) {
    VX3DRef<VX3DProgMeshInstance> first = newInstance();
    VX3DRef<VX3DProgMeshInstance> second = newInstance();
    drawnTriangles(*first.get(), cameraAt(*first.get(), 40.0f));
    // Copied on purpose: a reference would follow any change the second draw makes, and the
    // comparison below would prove nothing.
    const ProgMeshIndexList before = object->slotLists[first->slot][0];
    EXPECT_EQ(drawnTriangles(*second.get(), cameraAt(*second.get(), 40.0f)), 7);
    EXPECT_EQ(second->slot, first->slot);
    const ProgMeshIndexList& after = object->slotLists[first->slot][0];
    EXPECT_EQ(after.indices, before.indices);
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(object->slotLevels[first->slot], 3);
}

// The scene ends up with three nodes, but the instance gets two node objects: one for the mesh
// node with a sub-object and one for the camera. The nodes are added before the instance is made,
// as it builds its node objects at creation.
TEST_F(ProgMeshInstance, MeshNodesWithoutASubObjectGetNoNodeObject) {
    // A second mesh node over a mesh the progressive mesh does not hold, and a camera.
    VX3DScene* scene = object->getScene();
    VX3DMesh* other = addMesh(*scene, "other", 3, 1, {scene->materials[0]});
    auto* node = new VX3DMeshNode(other);
    scene->addMeshNode(node);
    node->release();
    addNew<VX3DCamera>(*scene, &VX3DScene::addCamera);
    VX3DRef<VX3DProgMeshInstance> instance = newInstance();
    ASSERT_EQ(instance->nodeObjects.size(), 2u);
    auto* meshNodeObject = dynamic_cast<VX3DProgMeshNodeObject*>(instance->nodeObjects[0]);
    ASSERT_NE(meshNodeObject, nullptr);
    EXPECT_EQ(meshNodeObject->meshNode, scene->meshNodes[0]);
    // The entries are positions in the object's group list, and the only group is number 0.
    EXPECT_EQ(meshNodeObject->groups, std::vector<int>{0});
    EXPECT_NE(dynamic_cast<VX3DMovingCameraNodeObject*>(instance->nodeObjects[1]), nullptr);
    EXPECT_EQ(instance->getScene(), scene);
}

// Drawn through its own nodes, the object ignores the camera distance and uses the level set on
// it. The count is read once at the start, so the second check is the sum of both draws: 7 at
// level 3 plus 10 at level 0.
TEST_F(ProgMeshInstance, TheObjectItselfDrawsItsOwnLevelThroughItsCreationNodes) {
    ASSERT_EQ(object->nodeObjects.size(), 1u);
    ViewFrustum camera;
    object->setLevel(3);
    const int32_t before = vx3d::getFrameTriangleCount();
    object->nodeObjects[0]->draw(camera);
    EXPECT_EQ(vx3d::getFrameTriangleCount() - before, 7);
    object->setLevel(0);
    object->nodeObjects[0]->draw(camera);
    EXPECT_EQ(vx3d::getFrameTriangleCount() - before, 17);
}

} // namespace
