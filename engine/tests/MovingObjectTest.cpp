/*
 * Checks how a scene becomes a placeable, animated object: a render object for the mesh, a node
 * object for each mesh node that has a mesh and for the camera, and instances that own their node
 * objects but share the render objects. Each test gets a fresh scene from the fixture, makes its
 * objects from it by hand and releases them before the scene goes. Node objects move through
 * update, which takes a time on the scale of the position keys, or through setMatrix. Spheres are
 * read after a separate refreshBounds call, and drawing is read back from the recorded GL calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderObjectFixtures.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMeshNode.h"

namespace vx3d {
namespace {

using test::addTriangles;
using test::plainMaterial;
using test::sceneOf;

// One mesh placed by two mesh nodes (the second slides from x = 0 to x = 10 over a second), a
// mesh node without a mesh, and a camera.
class MovingObject : public test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        VX3DMaterial* grey = plainMaterial(false);
        auto* mesh = new VX3DMesh;
        addTriangles(*mesh, mesh->firstFaceGroup, 1, grey);
        scene = sceneOf({grey}, {mesh});
        for (int i = 0; i < 2; ++i) {
            auto* node = new VX3DMeshNode(mesh);
            scene->addMeshNode(node);
            // The scene holds its own reference, so the creator's can go at once; from here on the
            // node is reached through scene->meshNodes.
            node->release();
        }
        VX3DMeshNode* sliding = scene->meshNodes[1];
        // Key 0 stays as setPositionKeyCount leaves it, and the tests rely on it standing at the
        // origin at time 0. At time 500 the node is therefore halfway, at x = 5.
        sliding->setPositionKeyCount(2);
        sliding->positionKeys[1] = {1000, 10.0f, 0.0f, 0.0f};
        auto* empty = new VX3DMeshNode;
        scene->addMeshNode(empty);
        empty->release();
        camera = new VX3DCamera;
        camera->placement = Matrix4::makeTranslation(0.0f, 2.0f, 5.0f);
        scene->addCamera(camera);
        // The tests go on using this pointer after the creator's reference is given up; the
        // scene's reference keeps the camera alive until TearDown.
        camera->release();
    }
    void TearDown() override {
        // The scene goes while the base fixture is still set up, the reverse of the order in
        // SetUp.
        scene->release();
        RendererFixture::TearDown();
    }
    // An index out of range throws, and a node object that is not a mesh node's gives null. Here
    // the mesh nodes are at 0 and 1 and the camera is at 2, so callers pass 0 or 1.
    static VX3DRenderMovingNodeObject* meshNodeObject(const VX3DMovingObject& object, size_t i) {
        return dynamic_cast<VX3DRenderMovingNodeObject*>(object.nodeObjects.at(i));
    }

    VX3DScene* scene = nullptr;
    VX3DCamera* camera = nullptr;
};

TEST_F(MovingObject, MeshNodesShareTheirMeshsRenderObjectAndCamerasAreNoChildren) {
    auto* object = new VX3DRenderMovingObject(1, scene);
    ASSERT_EQ(object->renderObjects.size(), 1u);
    EXPECT_EQ(object->findRenderObject(scene->meshes[0]), object->renderObjects[0]);
    EXPECT_EQ(object->findRenderObject(nullptr), nullptr);
    EXPECT_EQ(object->getScene(), scene);

    // The list holds the mesh nodes in scene order and then the camera. The node without a mesh
    // leaves no gap, so the camera has index 2 although the scene has three mesh nodes.
    ASSERT_EQ(object->nodeObjects.size(), 3u) << "two mesh nodes and the camera; the empty node gets none";
    EXPECT_EQ(meshNodeObject(*object, 0)->renderObject, object->renderObjects[0]);
    EXPECT_EQ(meshNodeObject(*object, 1)->renderObject, object->renderObjects[0]);
    auto* cameraObject = dynamic_cast<VX3DMovingCameraNodeObject*>(object->nodeObjects[2]);
    ASSERT_NE(cameraObject, nullptr);
    // The camera's node object is in the list but not in the sphere tree, so a walk over the
    // children never meets it. The loop below checks this by pointer, beside the count.
    EXPECT_EQ(object->childCount, 2);
    EXPECT_EQ(cameraObject->parent, nullptr);
    for (SphereTree* child = object->firstChild; child != nullptr; child = child->nextSibling) {
        EXPECT_NE(child, cameraObject);
    }

    VX3DRenderMovingObjectInstance* instance = object->createInstance();
    EXPECT_EQ(instance->refCount, 1);
    EXPECT_EQ(instance->getScene(), scene);
    ASSERT_EQ(instance->nodeObjects.size(), 3u);
    EXPECT_EQ(meshNodeObject(*instance, 0)->renderObject, object->renderObjects[0]) << "not copied";
    EXPECT_NE(instance->nodeObjects[0], object->nodeObjects[0]);
    object->release();  // the instance keeps the shared object alive
    // This reads the shared render object through the instance after the creator's reference to
    // the object is gone, so the instance must hold a reference of its own.
    EXPECT_EQ(meshNodeObject(*instance, 1)->renderObject->levels[0].size(), 1u);
    instance->release();
}

TEST_F(MovingObject, UpdateAnswersWhetherTheNodeMoved) {
    auto* object = new VX3DRenderMovingObject(1, scene);
    VX3DMovingNodeObject* sliding = object->nodeObjects[1];
    EXPECT_FALSE(sliding->update(0)) << "evaluated at 0 when made";
    EXPECT_TRUE(sliding->update(500));
    EXPECT_FLOAT_EQ(sliding->worldMatrix.m[12], 5.0f);
    // The same time again gives the same placement, so the answer is false although update was
    // called.
    EXPECT_FALSE(sliding->update(500));
    EXPECT_TRUE(sliding->update(1000));

    object->refreshBounds();
    // The mesh's own centre has x = 0, so the node's sphere ends up at 0 + 10.
    EXPECT_NEAR(sliding->sphere.centre.x, 10.0f, 1e-5f) << "the mesh's centre carried along";
    // The other mesh node still stands at x = 0, so the object's sphere has to grow to take in the
    // one at x = 10.
    EXPECT_TRUE(sphereContainsSphere(sliding->sphere, object->sphere)) << "the bounds follow";
    object->release();
}

TEST_F(MovingObject, SetMatrixOnAnInstanceMovesOnlyItsOwnNodeObjects) {
    auto* object = new VX3DRenderMovingObject(1, scene);
    VX3DRenderMovingObjectInstance* first = object->createInstance();
    VX3DRenderMovingObjectInstance* second = object->createInstance();
    first->setMatrix(Matrix4::makeTranslation(0.0f, 100.0f, 0.0f));
    first->refreshBounds();

    EXPECT_FLOAT_EQ(first->nodeObjects[0]->worldMatrix.m[13], 100.0f);
    // The camera's own height of 2 is not part of this matrix, hence 100 and not 102. In the
    // untouched objects below the camera's worldMatrix likewise reads 0.
    EXPECT_FLOAT_EQ(first->nodeObjects[2]->placementMatrix.m[13], 100.0f) << "the camera too";
    // The one-triangle mesh has its centre at y = -1/6, so the raised sphere lies at about 99.83.
    EXPECT_NEAR(first->sphere.centre.y, 100.0f - 1.0f / 6.0f, 1e-4f);
    // The two pointers have different types; the casts to the common base let the braced list have
    // a single element type.
    for (VX3DMovingObject* other : {static_cast<VX3DMovingObject*>(object), static_cast<VX3DMovingObject*>(second)}) {
        for (VX3DMovingNodeObject* nodeObject : other->nodeObjects) {
            EXPECT_FLOAT_EQ(nodeObject->worldMatrix.m[13], 0.0f);
        }
    }
    // The render object's sphere stays in the mesh's own space, so it can be compared exactly,
    // with no rounding from a transform.
    EXPECT_EQ(object->renderObjects[0]->sphere.centre.y, -1.0f / 6.0f) << "the shared render object stays";
    first->release();
    second->release();
    object->release();
}

TEST_F(MovingObject, AMeshScaledByItsNodeAsksForNormalisedNormals) {
    auto hasNormalize = [](const VX3DRenderObject& renderObject) {
        const std::vector<int32_t>& program = renderObject.levels[0][0]->state->desc.program;
        return std::find(program.begin(), program.end(), RS_NORMALIZE_ON) != program.end();
    };
    auto* plain = new VX3DRenderMovingObject(1, scene);
    EXPECT_FALSE(hasNormalize(*plain->renderObjects[0]));
    plain->release();

    // A scale on one of the two nodes is enough, because both draw the same render object. The key
    // is set before the object is made, and the state program is then read from the new render
    // object.
    scene->meshNodes[0]->setScaleKeyCount(1);
    scene->meshNodes[0]->scaleKeys[0] = {0, 2.0f, 2.0f, 2.0f};
    auto* scaled = new VX3DRenderMovingObject(1, scene);
    EXPECT_TRUE(hasNormalize(*scaled->renderObjects[0]));
    scaled->release();
}

TEST_F(MovingObject, RenderNodeObjectsDrawTheSharedObjectUnderTheirWorldMatrix) {
    auto* object = new VX3DRenderMovingObject(1, scene);
    object->setMatrix(Matrix4::makeTranslation(0.0f, 0.0f, -20.0f));
    ViewFrustum view;
    // The node object is drawn directly, so the test itself puts the camera position into the
    // shared frame state.
    renderqueue::frameState().worldCamera = view.cameraPosition;
    // Drops what was recorded while the object was made, so the counts below belong to this one
    // draw.
    driver.clear();
    object->nodeObjects[0]->draw(view);

    const auto matrices = driver.callsNamed("glMultMatrixf");
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_DOUBLE_EQ(matrices[0].values(0).at(14), -20.0);
    EXPECT_EQ(driver.count("glDrawElements"), 1u) << "flushed inside the transform";
    EXPECT_EQ(driver.count("glPopMatrix"), 1u);
    // The frame state is shared, so a matrix left in it would still be there for whatever is drawn
    // next.
    EXPECT_EQ(renderqueue::frameState().objectMatrix, nullptr);
    object->release();
}

TEST_F(MovingObject, CameraViewsLookFromTheEyeToTheTargetWithoutRoll) {
    Matrix4 view;
    auto* plainCamera = new VX3DMovingCameraNodeObject(camera);
    plainCamera->getView(view);
    // The view matrix leads from camera space to the world: the origin maps to the eye, and (0, 0,
    // -1) maps to the viewing direction.
    EXPECT_EQ(view.transformPoint(Vector3()), Vector3(0.0f, 2.0f, 5.0f));
    const Vector3 ahead = view.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6f);
    plainCamera->release();

    // Turned to look along +x, with a position track that carries the eye.
    camera->placement.setIdentity();
    // A quarter turn about y that takes the camera's forward direction from -z to +x.
    camera->placement.rotateY(-1.5707963f);
    camera->setPositionKeyCount(1);
    camera->positionKeys[0] = {0, 3.0f, 0.0f, 0.0f};
    auto* tracked = new VX3DMovingCameraNodeObject(camera);
    tracked->setMatrix(Matrix4::makeTranslation(0.0f, 0.0f, 10.0f));
    tracked->getView(view);
    const Vector3 eye = view.transformPoint(Vector3());
    // The x of 3 comes from the position track and the z of 10 from setMatrix, so both have to
    // reach the eye.
    EXPECT_NEAR(eye.x, 3.0f, 1e-5f);
    EXPECT_NEAR(eye.z, 10.0f, 1e-5f);
    const Vector3 along = view.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(along.x, 1.0f, 1e-5f);
    EXPECT_NEAR(view.transformVector(Vector3(0.0f, 1.0f, 0.0f)).y, 1.0f, 1e-5f) << "no roll";
    tracked->release();

    // A placement that takes the target onto the eye.
    camera->setPositionKeyCount(0);
    camera->placement = Matrix4::makeTranslation(1.0f, 1.0f, 1.0f);
    // With the 3x3 part zeroed only the translation is left, so eye and target both land on (1, 1,
    // 1) and the direction between them has length zero.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        camera->placement.m[i] = 0.0f;
    }
    auto* degenerate = new VX3DMovingCameraNodeObject(camera);
    degenerate->getView(view);
    const Vector3 down = view.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    // With no direction to normalise, the view looks straight down instead of filling the matrix
    // with NaN.
    EXPECT_NEAR(down.y, -1.0f, 1e-6f);
    EXPECT_FALSE(std::isnan(view.m[0]));
    degenerate->release();
}

} // namespace
} // namespace vx3d
