/*
 * Builds render objects from small hand-made scenes and checks the lists, levels, bounds and
 * transparent records that come out, then draws or ray-tests them. No pixels are read: draw()
 * appends indices and strips to the queue of a list's render state and transparent triangles to a
 * process-wide transparent queue, and the tests inspect both. Those queues, the frame state and
 * the pooled vertex arrays are shared between objects, so a test that draws repeatedly empties the
 * queues in between. The fixture holds the objects and scenes until teardown, which keeps the raw
 * pointers used in the tests valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <set>
#include <vector>

#include "RenderObjectFixtures.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"

namespace vx3d {
namespace {

using test::addStrip;
using test::addTriangles;
using test::plainMaterial;
using test::sceneOf;

class RenderObject : public test::RendererFixture {
protected:
    // Lets go of the objects before the scenes they were built from, and of both before the base
    // fixture tears down.
    void TearDown() override {
        for (VX3DRenderObject* object : objects) {
            object->release();
        }
        for (VX3DScene* scene : scenes) {
            scene->release();
        }
        RendererFixture::TearDown();
    }
    // Takes over the caller's reference and hands the same pointer back, so a scene can be
    // registered in the middle of an expression. Register a scene once: a second entry would
    // release it twice.
    VX3DScene* keep(VX3DScene* scene) {
        scenes.push_back(scene);
        return scene;
    }
    // Builds and registers in one step, so a caller must not release the result or keep the scene
    // again. The false and FLT_MAX stand where addMesh takes its near flag and search distance;
    // the test of near arrays calls addMesh itself to vary them.
    VX3DRenderObject* built(int flags, VX3DScene* scene, const Matrix4* matrix = nullptr) {
        auto* object = new VX3DRenderObject(false);
        object->build(flags, *keep(scene), matrix, false, FLT_MAX);
        objects.push_back(object);
        return object;
    }
    // The pointers are borrowed from the object's own smart pointers and must not be released. The
    // level is used as an index without a check.
    static std::vector<VX3DRenderList*> listsOf(const VX3DRenderObject& object, int level) {
        std::vector<VX3DRenderList*> lists;
        for (const auto& list : object.levels[level]) {
            lists.push_back(list.get());
        }
        return lists;
    }
    // A camera at position whose queue sees the world as it is.
    static ViewFrustum cameraAt(const Vector3& position, float detailFactor = 1.0f) {
        ViewFrustum camera;
        camera.cameraPosition = position;
        camera.detailFactor = detailFactor;
        // Besides returning a camera, this writes process-wide state. A test that needs an object
        // camera different from the world camera has to set it after this call, or it is
        // overwritten.
        renderqueue::frameState().worldCamera = position;
        renderqueue::frameState().objectCamera = position;
        return camera;
    }

    std::vector<VX3DRenderObject*> objects;
    std::vector<VX3DScene*> scenes;
};

// With a single face group levelCount stays 0 and the lists sit in levels[0]. Its maxDistance of 5
// is then no cut-off, which the draws from 1000 and 1e6 away show.
TEST_F(RenderObject, OneFaceGroupIsOneLevelDrawnAtEveryDistance) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addTriangles(*mesh, mesh->firstFaceGroup, 2, grey);
    mesh->firstFaceGroup.maxDistance = 5.0f;
    VX3DRenderObject* object = built(1, sceneOf({grey}, {mesh}));

    EXPECT_EQ(object->levelCount, 0);
    ASSERT_EQ(object->levels[0].size(), 1u);
    const VX3DRenderList& list = *object->levels[0][0];
    EXPECT_EQ(list.indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.minIndex, 0);
    EXPECT_EQ(list.maxIndex, 5);
    EXPECT_NE(object->collisionMesh, nullptr);
    // The second triangle is centred at x = 2 and reaches half a unit to each side, hence 2.5.
    EXPECT_EQ(object->boundingBox[1], Vector3(2.5f, 0.5f, 0.0f));
    EXPECT_TRUE(object->children.empty());

    for (float distance : {0.0f, 1000.0f, 1e6f}) {
        object->draw(cameraAt(Vector3(0.0f, 0.0f, distance)));
        EXPECT_EQ(list.queue->getIndices().size(), 6u) << distance;
        // Queues keep their content after a draw; without the reset the second distance would find
        // 12 indices instead of 6.
        list.queue->state->resetQueues();
    }
}

// 50000 triangles are cut as 21844 + 21844 + 6312. Strip triangles alternate their winding, so a
// piece has to start after an even number of them or its faces would turn round; 21844 is the
// largest even count within the limit of 21845.
TEST_F(RenderObject, ALongStripIsCutIntoPiecesOfAnEvenTriangleCount) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addStrip(*mesh, mesh->firstFaceGroup, 50000, grey);
    VX3DRenderObject* object = built(1, sceneOf({grey}, {mesh}));

    std::vector<int> pieces;
    for (VX3DRenderList* list : listsOf(*object, 0)) {
        for (const auto& block : list->strips) {
            // A strip of n indices holds n - 2 triangles, so a full piece has 21846 indices.
            pieces.push_back(block.count - 2);
            EXPECT_LE(list->maxIndex, 65535);
            // Checks the highest index really stored in the piece, independently of the range the
            // list reports about itself.
            EXPECT_LT(*std::max_element(block.indices.get(), block.indices.get() + block.count),
                      list->vertexArray->getCount());
        }
    }
    // Sorted because the order in which the lists come out is not part of what is tested.
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::vector<int>{6312, 21844, 21844}));
}

// These triangles share no vertices, so 21845 of them need 65535, nearly all that 16-bit indices
// can address. 70000 is 3 * 21845 + 4465, which gives four batches. The last one needs 13395
// vertices and does not fit behind a full batch, so four arrays are expected.
TEST_F(RenderObject, ManyTrianglesOfOneMaterialSplitIntoBatchesOfAtMost21845) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addTriangles(*mesh, mesh->firstFaceGroup, 70000, grey);
    VX3DRenderObject* object = built(1, sceneOf({grey}, {mesh}));

    std::vector<size_t> sizes;
    std::set<VX3DVertexArray*> arrays;
    for (VX3DRenderList* list : listsOf(*object, 0)) {
        sizes.push_back(list->indices.size() / 3);
        arrays.insert(list->vertexArray);
        EXPECT_LT(list->maxIndex, list->vertexArray->getCount());
        EXPECT_LT(list->vertexArray->getCount(), 65536);
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{4465, 21845, 21845, 21845}));
    EXPECT_EQ(arrays.size(), 4u);
}

// Group g holds g + 1 triangles, so the index count of a level tells which group it came from:
// level 2 must have 9 indices. The seventh group finds no level and is left out.
TEST_F(RenderObject, FaceGroupsBecomeLevelsUpToSix) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    VX3DMesh::FaceGroup* group = &mesh->firstFaceGroup;
    for (int g = 0; g < 7; ++g) {
        if (g > 0) {
            group = mesh->addFaceGroup();
        }
        addTriangles(*mesh, *group, g + 1, grey);
        group->maxDistance = 10.0f * static_cast<float>(g + 1);
    }
    // Here group points at the seventh group, the one that makes no level. The check of level 5
    // against 60 squared, 3600, would fail if this distance got into it.
    group->maxDistance = FLT_MAX;
    VX3DRenderObject* object = built(1, sceneOf({grey}, {mesh}));

    ASSERT_EQ(object->levelCount, 6);
    for (int level = 0; level < 6; ++level) {
        ASSERT_EQ(object->levels[level].size(), 1u);
        EXPECT_EQ(object->levels[level][0]->indices.size(), 3u * (level + 1)) << level;
        // Limits are stored squared: level 2 has distance 30 and so 900, which is 100 * 3 * 3.
        EXPECT_FLOAT_EQ(object->levelDistanceSq[level], 100.0f * (level + 1) * (level + 1));
    }
}

// Two objects with equal plain materials are built for each flag. With flag 1 both land in one
// static array; with flag 2 each gets a sealed array of its own.
TEST_F(RenderObject, StaticBuildsSharePooledArraysSealedOnesDoNot) {
    struct SharingCase {
        int flags;
        bool shared;
    };
    for (const SharingCase c : {SharingCase{1, true}, SharingCase{2, false}}) {
        VX3DRenderObject* objectsBuilt[2];
        // A reference to the array slot, so that the assignment at the end of the body fills
        // objectsBuilt.
        for (VX3DRenderObject*& object : objectsBuilt) {
            VX3DMaterial* grey = plainMaterial(false);
            auto* mesh = new VX3DMesh;
            addTriangles(*mesh, mesh->firstFaceGroup, 1, grey);
            object = built(c.flags, sceneOf({grey}, {mesh}));
        }
        VX3DVertexArray* first = objectsBuilt[0]->levels[0][0]->vertexArray;
        VX3DVertexArray* second = objectsBuilt[1]->levels[0][0]->vertexArray;
        EXPECT_EQ(first == second, c.shared) << c.flags;
        EXPECT_EQ(first->creationFlags, c.flags == 1 ? VX3DVertexArray::kStatic : kVertexArraySealed);
        if (c.shared) {
            // The first triangle took vertices 0 to 2 of the shared array, so the indices of the
            // second object are shifted by 3.
            EXPECT_EQ(objectsBuilt[1]->levels[0][0]->indices, (std::vector<uint16_t>{3, 4, 5}))
                << "the second object's vertices follow the first's";
        }
    }
}

// The order of the calls matters: each one chooses among the arrays that the earlier ones left in
// the pool. The objects are registered and therefore keep those arrays in use until teardown.
TEST_F(RenderObject, NearArraysTakeTheNearestWithinTheDistance) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* scene = keep(sceneOf({grey}, {}));
    // Adds one triangle at x directly through addMesh, with a search distance of 42, and returns
    // the array it was put into.
    auto arrayFor = [&](float x, bool near) {
        auto* mesh = new VX3DMesh;
        addTriangles(*mesh, mesh->firstFaceGroup, 1, grey, x);
        auto* object = new VX3DRenderObject(false);
        objects.push_back(object);
        object->addMesh(1, *scene, *mesh, nullptr, near, 42.0f);
        // This mesh belongs to no scene, so its reference is dropped here once addMesh has used
        // it.
        mesh->release();
        return object->levels[0][0]->vertexArray;
    };
    VX3DVertexArray* atOrigin = arrayFor(0.0f, true);
    VX3DVertexArray* far = arrayFor(1000.0f, true);
    EXPECT_NE(far, atOrigin) << "nothing within 42: a new array";
    // 1010 is 10 away from the triangle at 1000 and thus within 42, while the array at the origin
    // is far outside.
    EXPECT_EQ(arrayFor(1010.0f, true), far);
    EXPECT_EQ(arrayFor(10.0f, true), atOrigin);
    EXPECT_EQ(arrayFor(1010.0f, false), atOrigin) << "without the search the first fitting array";
}

// Glass and grey faces of one mesh are separated into lists by pass. The glass triangles and the
// glass strip end up in one transparent list, and each of their five triangles also gets a record
// for sorting and facing tests.
TEST_F(RenderObject, TransparentFacesGetEditableArraysAndRecordsAtFinish) {
    VX3DMaterial* glass = plainMaterial(true);
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addTriangles(*mesh, mesh->firstFaceGroup, 2, glass);
    addStrip(*mesh, mesh->firstFaceGroup, 3, glass);
    addTriangles(*mesh, mesh->firstFaceGroup, 1, grey);
    VX3DRenderObject* object = built(1, sceneOf({grey, glass}, {mesh}));

    int transparentLists = 0;
    for (VX3DRenderList* list : listsOf(*object, 0)) {
        if (list->state->transparentPass) {
            ++transparentLists;
            EXPECT_NE(list->vertexArray->creationFlags & kVertexArrayTransparent, 0);
            EXPECT_TRUE(list->vertexArray->isEditable());
        }
    }
    EXPECT_EQ(transparentLists, 1);
    ASSERT_EQ(object->transparentTriangles.size(), 5u) << "two triangles and a strip of three";
    const TransparentTriangle& first = object->transparentTriangles[0];
    // The record points into the object instead of copying the mask, so it must not be used after
    // the object is gone.
    EXPECT_EQ(first.item.mask, &object->lightMask);
    EXPECT_EQ(first.item.matrix, nullptr);
    // Positions are stored as x, y, z per corner, so entry 3 is the x of the second corner.
    EXPECT_FLOAT_EQ(first.positions[3], 0.5f);
    EXPECT_FLOAT_EQ(first.plane[2], 1.0f);
    // In a strip of three the middle triangle lists its corners the other way round. Taken as they
    // stand they would give a plane with z = -1, and the face would count as turned away.
    for (const TransparentTriangle& record : object->transparentTriangles) {
        EXPECT_FLOAT_EQ(record.plane[2], 1.0f) << "the strip's odd triangles keep its winding";
    }
}

TEST_F(RenderObject, FacesOutsideTheMeshAreSkippedWithOneLogLine) {
    // Opened before the build so that the message about skipped faces is collected and can be read
    // back below.
    logOpen();
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addTriangles(*mesh, mesh->firstFaceGroup, 3, grey);
    // Three separate triangles give vertices 0 to 8, so both 99 here and 77 in the strip point
    // outside the mesh.
    mesh->firstFaceGroup.triangles[1].indices[2] = 99;
    const uint32_t badStrip[4] = {0, 1, 2, 77};
    mesh->firstFaceGroup.addStrip(grey, 4, badStrip);
    mesh->setName("broken");
    VX3DRenderObject* object = built(1, sceneOf({grey}, {mesh}));

    ASSERT_EQ(object->levels[0].size(), 1u);
    // Two of the three triangles remain, which makes 6 indices. One bad index drops the whole
    // strip, so the log counts two faces: one triangle and one strip.
    EXPECT_EQ(object->levels[0][0]->indices.size(), 6u);
    EXPECT_TRUE(object->levels[0][0]->strips.empty());
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("render object of mesh \"broken\" skips 2 faces"), std::string::npos) << log;
    logClose();
}

// Nothing to build is not an error. A scene without meshes gives an object with no lists, and two
// empty meshes still give two children. Without faces no vertex array is taken from the pool, so
// its count stays 0.
TEST_F(RenderObject, EmptyScenesAndMeshesBuildEmptyObjects) {
    VX3DRenderObject* none = built(1, sceneOf({}, {}));
    EXPECT_TRUE(none->levels[0].empty());
    VX3DRenderObject* empty = built(1, sceneOf({}, {new VX3DMesh, new VX3DMesh}));
    EXPECT_EQ(empty->children.size(), 2u);
    for (VX3DRenderObject* child : empty->children) {
        EXPECT_TRUE(child->levels[0].empty());
    }
    EXPECT_EQ(getPooledVertexArrayCount(), 0u);
}

// The meshes span x from -10.5 to 10.5 between them, and the matrix lifts y from -0.5..0.5 to
// 4.5..5.5. The parent's box has to be the union of both after the transform.
TEST_F(RenderObject, SeveralMeshesBecomeChildrenInsideTheParentsBoundsAndBox) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* left = new VX3DMesh;
    addTriangles(*left, left->firstFaceGroup, 1, grey, -10.0f);
    auto* right = new VX3DMesh;
    addTriangles(*right, right->firstFaceGroup, 1, grey, 10.0f);
    const Matrix4 up = Matrix4::makeTranslation(0.0f, 5.0f, 0.0f);
    VX3DRenderObject* object = built(1, sceneOf({grey}, {left, right}), &up);

    ASSERT_EQ(object->children.size(), 2u);
    EXPECT_EQ(object->boundingBox[0], Vector3(-10.5f, 4.5f, 0.0f));
    EXPECT_EQ(object->boundingBox[1], Vector3(10.5f, 5.5f, 0.0f));
    for (VX3DRenderObject* child : object->children) {
        EXPECT_EQ(child->parent, object);
        EXPECT_NE(child->flags & SphereTree::kTakesLights, 0u);
        EXPECT_TRUE(sphereContainsSphere(child->sphere, object->sphere));
    }
    EXPECT_FLOAT_EQ(object->children[0]->levels[0][0]->vertexArray->getPosition(0).y, 4.5f) << "through the matrix";
}

// Two face groups: level 0 up to distance 10, level 1 beyond.
class RenderObjectLevels : public RenderObject {
protected:
    // Gives each level its own signature. Level 0 has one opaque triangle, one opaque strip and
    // two transparent triangles; level 1 has two opaque triangles and one transparent one. Tests
    // recognise the drawn level by these counts, so changing the geometry here changes their
    // expected numbers.
    void SetUp() override {
        RenderObject::SetUp();
        grey = plainMaterial(false);
        glass = plainMaterial(true);
        auto* mesh = new VX3DMesh;
        // Centred on the origin: one triangle facing +z, one facing -z, both transparent.
        addTriangles(*mesh, mesh->firstFaceGroup, 1, grey, -1.0f);
        addTriangles(*mesh, mesh->firstFaceGroup, 1, glass, 1.0f);
        addTriangles(*mesh, mesh->firstFaceGroup, 1, glass, 1.0f, 0.0f, true);
        addStrip(*mesh, mesh->firstFaceGroup, 2, grey);
        mesh->firstFaceGroup.maxDistance = 10.0f;
        VX3DMesh::FaceGroup* coarse = mesh->addFaceGroup();
        addTriangles(*mesh, *coarse, 2, grey, -1.0f);
        addTriangles(*mesh, *coarse, 1, glass, 1.0f);
        object = built(1, sceneOf({grey, glass}, {mesh}));
        // With the centre at the origin, a camera on the z axis is exactly |z| away, and the
        // distances in the tests can be read as they stand.
        object->sphere.centre = Vector3();
        for (int level = 0; level < 2; ++level) {
            for (VX3DRenderList* list : listsOf(*object, level)) {
                if (!list->state->transparentPass) {
                    opaque[level] = list;
                }
            }
        }
    }
    // Both levels share one pooled array, so one queue: what it holds tells the level.
    size_t queuedTriangles(int level) const { return opaque[level]->queue->getIndices().size() / 3; }

    VX3DMaterial* grey = nullptr;
    VX3DMaterial* glass = nullptr;
    VX3DRenderObject* object = nullptr;
    // Borrowed from the object: the opaque list of each level, filled in by SetUp.
    VX3DRenderList* opaque[2] = {};
};

// The limit of 10 is inclusive, so 10 picks level 0 and 10.01 picks level 1. The factor scales the
// distance: 8 * 2 = 16 goes to level 1 and 14 * 0.5 = 7 to level 0. A negative factor holds level
// 0 at whatever distance.
TEST_F(RenderObjectLevels, TheCameraDistanceTimesTheDetailFactorPicksTheLevel) {
    ASSERT_EQ(object->levelCount, 2);
    struct LevelCase {
        float distance;
        float detailFactor;
        int level;
    };
    for (const LevelCase c : {LevelCase{10.0f, 1.0f, 0}, LevelCase{10.01f, 1.0f, 1}, LevelCase{8.0f, 2.0f, 1},
                              LevelCase{14.0f, 0.5f, 0}, LevelCase{1e9f, -1.0f, 0}}) {
        object->draw(cameraAt(Vector3(0.0f, 0.0f, c.distance), c.detailFactor));
        EXPECT_EQ(queuedTriangles(c.level), c.level == 0 ? 1u : 2u) << c.distance << " x " << c.detailFactor;
        EXPECT_EQ(opaque[0]->queue->getStrips().size(), c.level == 0 ? 1u : 0u) << "level 0's strip";
        opaque[0]->queue->state->resetQueues();
        opaque[1]->queue->state->resetQueues();
        // The transparent queue is process-wide and would otherwise carry this case's triangles
        // into the next one.
        releaseTransparentQueue();
    }
}

// Two draws without a reset must add up: 2 * 3 indices and two strips.
TEST_F(RenderObjectLevels, OpaqueListsAppendStripsByPointerAndTheRangeGrows) {
    VX3DRenderState::ArrayQueue* queue = opaque[0]->queue;
    // Sets the range to its empty values, above the highest and below the lowest possible index,
    // so the first append fixes both ends.
    queue->minIndex = 65536;
    queue->maxIndex = -1;
    object->draw(cameraAt(Vector3(0.0f, 0.0f, 5.0f)));
    object->draw(cameraAt(Vector3(0.0f, 0.0f, 5.0f)));
    EXPECT_EQ(queue->getIndices().size(), 6u);
    ASSERT_EQ(queue->getStrips().size(), 2u);
    // Strips are queued by address, not copied. The list must therefore stay alive and unchanged
    // until the queue has been drawn.
    EXPECT_EQ(queue->getStrips()[0].indices, opaque[0]->strips[0].indices.get());
    EXPECT_EQ(queue->getStrips()[0].count, 4);
    EXPECT_EQ(queue->minIndex, opaque[0]->minIndex);
    EXPECT_EQ(queue->maxIndex, opaque[0]->maxIndex);
}

// The two glass triangles of level 0 face +z and -z, so a camera on either side queues one of
// them. At (1, 0, 0) the camera lies in the plane of both, and a plane distance of zero still
// counts as facing, so both are queued.
TEST_F(RenderObjectLevels, TransparentTrianglesComeFromLevelZeroWhenFacingTheCamera) {
    struct FacingCase {
        Vector3 camera;
        size_t queued;
    };
    for (const FacingCase c : {FacingCase{{0, 0, 5}, 1}, FacingCase{{0, 0, -5}, 1}, FacingCase{{0, 0, 500}, 1},
                               FacingCase{{1, 0, 0}, 2}}) {
        object->draw(cameraAt(c.camera));
        ASSERT_EQ(getQueuedTransparentCount(), c.queued) << c.camera.z;
        const TransparentItem& item = getQueuedTransparentItems()[0];
        EXPECT_EQ(item.mask, &object->lightMask);
        const float dz = c.camera.z;
        const float dx = c.camera.x - 1.0f;  // the centroid lies at (1, -1/6, 0)
        // Distances are kept squared. For the camera at (0, 0, 5) this is 1 + 1/36 + 25, about
        // 26.03.
        EXPECT_NEAR(item.distance, dx * dx + 1.0f / 36.0f + dz * dz, 1e-3f);
        releaseTransparentQueue();
    }
}

// The second argument is a centre in object space, compared with objectCamera at z = 12. The two
// calls are 12 and 9 away and pick levels 1 and 0. Measured from the world camera at x = 100, both
// would be about 100 away and pick level 1.
TEST_F(RenderObjectLevels, DrawTransformedMeasuresFromTheCentreAndQueuesTheLevelsTransparentFaces) {
    Matrix4 placement = Matrix4::makeTranslation(100.0f, 0.0f, 0.0f);
    renderqueue::FrameState& frame = renderqueue::frameState();
    const ViewFrustum camera = cameraAt(Vector3(100.0f, 0.0f, 12.0f));
    // The frame state stores only the address of the local matrix, so the pointer is cleared again
    // before the matrix goes out of scope.
    frame.objectMatrix = placement.m;
    // The world camera seen from the object, (100, 0, 12) less the translation by 100. It is set
    // after cameraAt, which writes the world position here.
    frame.objectCamera = Vector3(0.0f, 0.0f, 12.0f);

    object->drawTransformed(camera, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(queuedTriangles(1), 2u) << "12 from the centre";
    EXPECT_EQ(getQueuedTransparentCount(), 1u) << "level 1's one transparent triangle, no facing test";
    opaque[1]->queue->state->resetQueues();
    releaseTransparentQueue();

    object->drawTransformed(camera, Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(queuedTriangles(0), 1u) << "9 from the centre";
    ASSERT_EQ(getQueuedTransparentCount(), 2u) << "both faces, facing or not";
    const TransparentItem& item = getQueuedTransparentItems()[0];
    EXPECT_EQ(item.matrix, placement.m);
    // The squared distance from (0, 0, 12) to the centroid (1, -1/6, 0). The centre passed to the
    // call picks the level but has no part in this value.
    EXPECT_NEAR(item.distance, 1.0f + 1.0f / 36.0f + 144.0f, 1e-3f) << "from the array's positions";
    frame.objectMatrix = nullptr;
}

// The same rays go to an object with a collision mesh of its own and to one without, which has to
// find its hits through its children. The second child lies 50 behind the first, so a segment can
// reach it alone.
TEST_F(RenderObject, RaysAndSegmentsTestMaskSphereCollisionMeshThenChildren) {
    VX3DMaterial* grey = plainMaterial(false);
    auto* near = new VX3DMesh;
    addTriangles(*near, near->firstFaceGroup, 1, grey);
    auto* far = new VX3DMesh;
    addTriangles(*far, far->firstFaceGroup, 1, grey, 0.0f, -50.0f);
    VX3DRenderObject* single = built(1, sceneOf({grey}, {near}));
    VX3DMaterial* grey2 = plainMaterial(false);
    auto* near2 = new VX3DMesh;
    addTriangles(*near2, near2->firstFaceGroup, 1, grey2);
    VX3DRenderObject* pair = built(1, sceneOf({grey2}, {near2, far}));
    ASSERT_EQ(pair->collisionMesh, nullptr);

    const Vector3 down(0.0f, 0.0f, -1.0f);
    struct RayCase {
        const char* name;
        uint32_t mask;
        Vector3 origin, direction;
        bool hit;
    };
    // Each row but the first fails at a different step: no shared mask bit, a ray that leaves the
    // sphere behind, a ray that meets the sphere but passes beside the triangle, and a triangle
    // met from its back.
    const RayCase cases[] = {
        {"through the triangle", 1, {0, 0, 5}, down, true},
        {"no common mask bit", 0, {0, 0, 5}, down, false},
        {"outside pointing away", 1, {0, 0, 5}, {0, 0, 1}, false},
        {"inside the sphere, beside the triangle", 1, {0.9f, 0.9f, 0.1f}, down, false},
        {"from behind (back face)", 1, {0, 0, -5}, {0, 0, 1}, false},
    };
    for (const RayCase& c : cases) {
        EXPECT_EQ(single->intersectsRay(c.mask, c.origin, c.direction), c.hit) << c.name;
        EXPECT_EQ(pair->intersectsRay(c.mask, c.origin, c.direction), c.hit) << "children: " << c.name;
    }
    EXPECT_TRUE(single->intersectsSegment(1, {0, 0, 5}, {0, 0, -5}, down));
    EXPECT_FALSE(single->intersectsSegment(1, {0, 0, 5}, {0, 0, 1}, down)) << "ends before the triangle";
    EXPECT_TRUE(pair->intersectsSegment(1, {0, 0, -10}, {0, 0, -60}, down)) << "the far child";
    // The object's mask 2 and the ray's mask 1 share no bit, so a ray that hit before now misses.
    single->queryMask = 2;
    EXPECT_FALSE(single->intersectsRay(1, {0, 0, 5}, down));
}

// Whether records are kept is a global switch read during the build, so it is on for just this one
// build and then off again for the tests that follow.
TEST_F(RenderObject, KeptVertexRecordsFollowTheBuildMatrix) {
    VX3DRenderObject::setKeepVertexRecords(true);
    VX3DMaterial* grey = plainMaterial(false);
    auto* mesh = new VX3DMesh;
    addTriangles(*mesh, mesh->firstFaceGroup, 1, grey);
    Matrix4 turn;
    // Half a turn about x flips y and z: corner 2 moves from y = 0.5 to -0.5 and its normal from
    // +z to -z.
    turn.rotateX(3.14159265f);
    VX3DRenderObject* kept = built(1, sceneOf({grey}, {mesh}), &turn);
    VX3DRenderObject::setKeepVertexRecords(false);
    ASSERT_EQ(kept->vertexRecords.size(), 3u);
    EXPECT_NEAR(kept->vertexRecords[2].position.y, -0.5f, 1e-5f);
    EXPECT_NEAR(kept->vertexRecords[2].normal.z, -1.0f, 1e-5f);

    VX3DMaterial* grey2 = plainMaterial(false);
    auto* mesh2 = new VX3DMesh;
    addTriangles(*mesh2, mesh2->firstFaceGroup, 1, grey2);
    EXPECT_TRUE(built(1, sceneOf({grey2}, {mesh2}))->vertexRecords.empty()) << "off by default";
}

} // namespace
} // namespace vx3d
