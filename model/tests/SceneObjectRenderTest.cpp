#include <gtest/gtest.h>

#include "engine/math/Matrix4.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/scenery/SceneObject.h"

// Scene objects compile their model into render objects: one shared, and placed copies built
// through an instance's transform. Runs on the recording backend, no window.
namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

class SceneObjectRender : public vx3d::test::RendererFixture {
protected:
    // A scene object holding a model of three triangles around x = 0..4, z = 0.
    static void giveModel(SceneObject& object) {
        VX3DMaterial* grey = vx3d::test::plainMaterial(false);
        auto* mesh = new VX3DMesh;
        vx3d::test::addTriangles(*mesh, mesh->firstFaceGroup, 3, grey);
        object.model = vx3d::test::sceneOf({grey}, {mesh});
    }
};

TEST_F(SceneObjectRender, WithoutAModelThereIsNothingToDraw) {
    SceneObject object("park/none.vxs");
    EXPECT_EQ(object.createRenderObject(nullptr), nullptr);
    EXPECT_EQ(object.getRenderObject(), nullptr);
}

TEST_F(SceneObjectRender, TheSharedObjectIsMadeOnceAndPlacedCopiesFollowTheirTransform) {
    SceneObject object("park/bench.vxs");
    giveModel(object);

    VX3DRenderObject* shared = object.getRenderObject();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(object.getRenderObject(), shared);
    ASSERT_FALSE(shared->levels[0].empty());
    EXPECT_EQ(shared->levels[0][0]->indices.size(), 9u);
    EXPECT_FLOAT_EQ(shared->boundingBox[0].x, -0.5f);
    EXPECT_FLOAT_EQ(shared->boundingBox[1].x, 4.5f);

    const Matrix4 moved = Matrix4::makeTranslation(10.0f, 0.0f, -3.0f);
    VX3DRenderObject* placed = object.createRenderObject(&moved);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, shared);
    EXPECT_FLOAT_EQ(placed->boundingBox[0].x, 9.5f);
    EXPECT_FLOAT_EQ(placed->boundingBox[1].z, -3.0f);
    // Placed copies are sealed: their vertices never share an array with another object's.
    ASSERT_FALSE(placed->levels[0].empty());
    EXPECT_NE(placed->levels[0][0]->vertexArray, shared->levels[0][0]->vertexArray);
    placed->release();
    // The shared object goes with the scene object.
}

} // namespace
