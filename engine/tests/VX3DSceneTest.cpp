/*
 * Exercises VX3DScene in memory: handing out node ids, counting references, looking objects up,
 * removing, merging and joining them, and transforming meshes and key tracks. Objects are created
 * with one reference, added to a scene that takes its own, and released, so most pointers the
 * tests keep are borrowed and stay valid only while the scene lists the object. Exact reference
 * counts are part of what is checked. For the ids, idByScan works out the expected answer from the
 * node list alone, and a long pseudo-random run compares the scene with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/ProcessorTime.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Adds a new object of type T to the scene through add and gives back the creation
// reference, so the scene holds the only one.
template <class T, class Add>
T* addNew(VX3DScene* scene, Add add, uint32_t id = 0) {
    T* object = new T;
    // The id has to be in place before the add, which gives a fresh id to a node that has 0 and
    // keeps a preset one such as 5.
    object->id = id;
    (scene->*add)(object);
    object->release();
    return object;
}

// A mesh of count vertices at x = 0, 1, 2 ... with one triangle (0, 1, 2) of material.
VX3DMesh* meshWithTriangle(int count, VX3DMaterial* material) {
    // The caller owns the creation reference of the mesh and must release it. count has to be at
    // least 3, because the triangle uses vertices 0 to 2. material may be null.
    VX3DMesh* mesh = new VX3DMesh;
    mesh->setVertexCount(count, false);
    for (int i = 0; i < count; ++i) {
        mesh->vertices[i].position.set(static_cast<float>(i), 0, 0);
    }
    mesh->firstFaceGroup.setTriangleCount(1, false);
    VX3DMesh::Triangle& triangle = mesh->firstFaceGroup.triangles[0];
    triangle.indices[0] = 0;
    triangle.indices[1] = 1;
    triangle.indices[2] = 2;
    triangle.setMaterial(material);
    return mesh;
}

// A mesh node for mesh, added to the scene, which then holds the only node reference.
VX3DMeshNode* placeMesh(VX3DScene* scene, VX3DMesh* mesh) {
    // The node takes its own reference to the mesh but does not add the mesh to the scene's mesh
    // list; that is a separate addMesh call.
    VX3DMeshNode* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    return node;
}

} // namespace

// The preset 5 does not move the counter. After ids 1, 2 and 3 the next fresh id is therefore 4,
// and the one after that skips the taken 5 and gives 6.
TEST(VX3DScene, NewIdsSkipTakenOnesAndNeverGiveZero) {
    VX3DScene* scene = new VX3DScene;
    EXPECT_EQ(addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode)->id, 1u);
    EXPECT_EQ(addNew<VX3DLight>(scene, &VX3DScene::addLight)->id, 2u);
    EXPECT_EQ(addNew<VX3DCamera>(scene, &VX3DScene::addCamera)->id, 3u);
    EXPECT_EQ(addNew<VX3DMeshNode>(scene, &VX3DScene::addMeshNode, 5)->id, 5u);
    EXPECT_EQ(addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode)->id, 4u);
    EXPECT_EQ(addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode)->id, 6u);
    EXPECT_TRUE(scene->hasValidNodeIds());

    // From 0xFFFFFFFE the first call gives 0xFFFFFFFF. No node takes that id, yet the second call
    // moves on from it, so newNodeId advances lastNodeId by itself.
    scene->lastNodeId = 0xFFFFFFFEu;
    EXPECT_EQ(scene->newNodeId(), 0xFFFFFFFFu);
    EXPECT_EQ(scene->newNodeId(), 7u);  // wraps past 0 and the taken 1 .. 6
    scene->release();
}

// The id rule stated as a scan of every node: from lastNodeId on, the first candidate no node
// holds (after 0xFFFFFFFF comes 1). The scene's index must hand out exactly these ids.
uint32_t idByScan(const VX3DScene& scene) {
    // Works on a copy of the counter, so asking does not change which id the scene gives next.
    uint32_t candidate = scene.lastNodeId;
    for (;;) {
        candidate = candidate == 0xFFFFFFFFu ? 1 : candidate + 1;
        bool taken = false;
        for (int i = 0; i < scene.getNodeCount() && !taken; ++i) {
            VX3DNode* node = scene.getNode(i);
            taken = node->id == candidate;
            // getNode adds a reference for its caller, so each visited node has to be released or
            // the scan would leak one reference per node.
            node->release();
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Adds, removals, merges, joins, preset ids, ids set by hand and the wrap past 0xFFFFFFFF in a
// fixed pseudo-random mix: every id handed out is the one the scan gives.
TEST(VX3DScene, FreshIdsAreTheFirstFreeAfterTheLastOneThroughEveryEdit) {
    VX3DScene* scene = new VX3DScene;
    // The case that places a mesh node uses meshes[0], so the list needs a mesh from the start.
    // mergeAllMeshes later puts a joined mesh in that place.
    VX3DMesh* mesh = new VX3DMesh;
    scene->addMesh(mesh);
    mesh->release();
    uint32_t seed = 7;
    auto next = [&seed](uint32_t range) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on each run. The
        // upper 16 bits are used because the low bits of such a generator repeat after short
        // periods. From seed 7 the first draw is 52332, and 52332 % 12 = 0 makes step 0 add a
        // helper node.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    // A node the scene lists, without a reference for the caller.
    auto someNode = [&]() -> VX3DNode* {
        const int count = scene->getNodeCount();
        // Has to come before the draw: next(0) would divide by zero.
        if (count == 0) {
            return nullptr;
        }
        VX3DNode* node = scene->getNode(static_cast<int>(next(static_cast<uint32_t>(count))));
        node->release();
        return node;
    };
    for (int step = 0; step < 600; ++step) {
        const uint32_t op = next(12);
        // Taken before the operation, because an add moves lastNodeId and fills the very id that
        // is expected.
        const uint32_t expected = idByScan(*scene);
        const std::string trace = "step " + std::to_string(step) + " op " + std::to_string(op);
        if (op < 4) {
            VX3DNode* node = nullptr;
            switch (op) {
            case 0: node = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode); break;
            case 1: node = addNew<VX3DLight>(scene, &VX3DScene::addLight); break;
            case 2: node = addNew<VX3DCamera>(scene, &VX3DScene::addCamera); break;
            default: node = placeMesh(scene, scene->meshes[0]); break;
            }
            ASSERT_EQ(node->id, expected) << trace;
        } else if (op == 4) {
            // The preset lies one to three past lastNodeId, right where the next fresh ids would
            // fall, so later adds have to step over it.
            addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode, scene->lastNodeId + 1 + next(3));
        } else if (op == 5 || op == 6) {
            if (VX3DNode* node = someNode()) {
                scene->removeNode(node);
            }
        } else if (op == 7) {
            if (VX3DNode* node = someNode()) {
                // An id written straight into a node bypasses the scene, so nodeIdChanged has to
                // follow for the scene's index to learn of it.
                node->id = scene->lastNodeId + 1 + next(3);
                scene->nodeIdChanged(node);
            }
        } else if (op == 8) {
            // One time in four the counter lands just before the wrap. Otherwise it goes to 0 ..
            // 19, often back among ids that are already taken.
            scene->lastNodeId = next(4) == 0 ? 0xFFFFFFFEu : next(20);
        } else if (op == 9) {
            VX3DScene* other = new VX3DScene;
            for (uint32_t i = 0, n = 1 + next(3); i < n; ++i) {
                // The first helper gets id 1 in the new scene, so a light with the preset 1 makes
                // a duplicate there. Merging has to cope with that as well as with ids the target
                // already uses.
                addNew<VX3DHelperNode>(other, &VX3DScene::addHelperNode);
                addNew<VX3DLight>(other, &VX3DScene::addLight, next(2) == 0 ? 0 : 1);
            }
            scene->merge(other);
            // other lists nothing now, so its ids start over free.
            EXPECT_EQ(addNew<VX3DHelperNode>(other, &VX3DScene::addHelperNode)->id, other->lastNodeId) << trace;
            EXPECT_EQ(idByScan(*other), other->lastNodeId + 1) << trace;
            other->release();
        } else if (op == 10) {
            // Makes sure there are at least two meshes to join. Joining replaces the mesh nodes
            // with a single one, so ids come free.
            VX3DMesh* second = new VX3DMesh;
            scene->addMesh(second);
            second->release();
            scene->mergeAllMeshes();
        } else {
            if (VX3DNode* node = someNode()) {
                // Here nodeIdChanged is not called; assignNodeIds has to find the zero id on its
                // own.
                node->id = 0;
            }
            scene->assignNodeIds();
        }
        const uint32_t last = scene->lastNodeId;
        ASSERT_EQ(scene->newNodeId(), idByScan(*scene)) << trace;
        // No node took the id just asked for, so the counter goes back and the check leaves no
        // trace in the following steps.
        scene->lastNodeId = last;
    }
    scene->release();
}

// An importer adds one node after another: with a scan of the scene per fresh id, 100,000
// nodes took a minute under the sanitizers; with the index they take a fraction of a second.
TEST(VX3DScene, AddingManyNodesTakesTimeInProportionToTheirNumber) {
    constexpr uint32_t kNodes = 100000;
    VX3DScene* scene = new VX3DScene;
    const std::clock_t start = std::clock();  // processor time: a busy machine does not count
    for (uint32_t i = 0; i < kNodes; ++i) {
        addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    }
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);
    // The scene started empty, so the ids run from 1 without gaps and the last equals the number
    // of nodes.
    EXPECT_EQ(scene->helperNodes.back()->id, kNodes);
    scene->release();
}

TEST(VX3DScene, ValidIdsAreNonZeroAndUnique) {
    VX3DScene* scene = new VX3DScene;
    EXPECT_TRUE(scene->hasValidNodeIds());
    VX3DNode* helper = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    VX3DCamera* camera = addNew<VX3DCamera>(scene, &VX3DScene::addCamera);
    EXPECT_TRUE(scene->hasValidNodeIds());
    // The ids are changed without telling the scene, so hasValidNodeIds has to look at the nodes
    // themselves. It must refuse a zero first and then a duplicate.
    camera->id = 0;
    EXPECT_FALSE(scene->hasValidNodeIds());
    camera->id = helper->id;
    EXPECT_FALSE(scene->hasValidNodeIds());

    camera->id = 0;
    helper->id = 0;
    scene->assignNodeIds();  // all-nodes order: helper nodes come before cameras
    EXPECT_TRUE(scene->hasValidNodeIds());
    EXPECT_LT(helper->id, camera->id);
    scene->release();
}

// The nodes are added in the reverse of the expected order, which shows that the index goes by
// kind and not by time of adding: mesh nodes, helper nodes, lights, cameras. A count of 2 is the
// scene's reference plus the one getNode gives its caller.
TEST(VX3DScene, NodesAreIndexedMeshNodesFirstAndFoundById) {
    VX3DScene* scene = new VX3DScene;
    VX3DCamera* camera = addNew<VX3DCamera>(scene, &VX3DScene::addCamera);
    VX3DLight* light = addNew<VX3DLight>(scene, &VX3DScene::addLight);
    VX3DNode* helper = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    VX3DMeshNode* meshNode = addNew<VX3DMeshNode>(scene, &VX3DScene::addMeshNode);
    ASSERT_EQ(scene->getNodeCount(), 4);
    const VX3DNode* expected[] = {meshNode, helper, light, camera};
    for (int i = 0; i < 4; ++i) {
        VX3DNode* node = scene->getNode(i);
        EXPECT_EQ(node, expected[i]) << i;
        EXPECT_EQ(node->refCount, 2) << i;
        node->release();
    }
    VX3DNode* found = scene->findNodeById(light->id);
    EXPECT_EQ(found, light);
    found->release();
    EXPECT_EQ(scene->findNodeById(0), nullptr);
    EXPECT_EQ(scene->findNodeById(99), nullptr);
    scene->release();
}

TEST(VX3DScene, IndexGettersAnswerNullOutsideTheirLists) {
    VX3DScene* scene = new VX3DScene;
    VX3DMesh* mesh = new VX3DMesh;
    scene->addMesh(mesh);
    VX3DMeshNode* node = placeMesh(scene, mesh);
    VX3DMesh* got = scene->getMesh(0);
    EXPECT_EQ(got, mesh);
    EXPECT_EQ(mesh->refCount, 4);  // creator, scene, node, caller
    got->release();
    VX3DMeshNode* found = scene->findMeshNode(mesh);
    EXPECT_EQ(found, node);
    found->release();

    // In a debug build EXPECT_DEBUG_DEATH runs the statement in a child process that must die, so
    // result stays null here. With NDEBUG the statement runs in place, and the check after it then
    // tests what the getter really returned.
    VX3DObject* result = nullptr;
    EXPECT_DEBUG_DEATH(result = scene->getMesh(1), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_DEBUG_DEATH(result = scene->getMesh(-1), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_DEBUG_DEATH(result = scene->getCamera(0), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_DEBUG_DEATH(result = scene->getHelperNode(3), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_DEBUG_DEATH(result = scene->getMeshNode(1), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_DEBUG_DEATH(result = scene->getNode(1), "");
    EXPECT_EQ(result, nullptr);

    scene->removeMesh(5);  // nothing to remove
    EXPECT_EQ(scene->meshes.size(), 1u);
    scene->release();
    // Releasing the scene drops both its own reference and the one its node held. The creation
    // reference keeps the mesh alive for this check.
    EXPECT_EQ(mesh->refCount, 1);
    mesh->release();
}

TEST(VX3DScene, RemovingANodeDetachesItsChildrenAndRemovingAMeshItsNodes) {
    VX3DScene* scene = new VX3DScene;
    VX3DMesh* wheel = new VX3DMesh;
    VX3DMesh* frame = new VX3DMesh;
    scene->addMesh(frame);
    scene->addMesh(wheel);
    VX3DMeshNode* frameNode = placeMesh(scene, frame);
    placeMesh(scene, wheel);
    placeMesh(scene, wheel);
    VX3DLight* light = addNew<VX3DLight>(scene, &VX3DScene::addLight);
    light->setParent(frameNode);

    // The same node as frameNode, but with a reference of its own, so it can still be read after
    // the scene lets go of it.
    VX3DMeshNode* kept = scene->getMeshNode(0);
    scene->removeNode(kept);
    EXPECT_EQ(kept->id, 0u);
    EXPECT_EQ(light->parent, nullptr);
    EXPECT_EQ(scene->meshNodes.size(), 2u);
    EXPECT_EQ(kept->refCount, 1);  // only the caller's reference is left
    kept->release();

    // Creator, scene and two nodes. Removing the mesh at index 1 takes both its nodes along, which
    // leaves only the creator.
    EXPECT_EQ(wheel->refCount, 4);
    scene->removeMesh(1);
    EXPECT_TRUE(scene->meshNodes.empty());
    EXPECT_EQ(scene->meshes.size(), 1u);
    EXPECT_EQ(wheel->refCount, 1);
    EXPECT_EQ(scene->indexOfMesh(frame), 0);
    EXPECT_EQ(scene->indexOfMesh(wheel), -1);
    wheel->release();
    frame->release();
    scene->release();
}

TEST(VX3DScene, RemoveUnusedMaterialsKeepsThoseAFaceStillHolds) {
    VX3DScene* scene = new VX3DScene;
    VX3DMaterial* used = new VX3DMaterial;
    VX3DMaterial* unused = new VX3DMaterial;
    // The unused material goes in first, so its removal has to shift the used one from index 1 to
    // 0.
    scene->addMaterial(unused);
    scene->addMaterial(used);
    VX3DMesh* mesh = meshWithTriangle(3, used);
    scene->addMesh(mesh);
    mesh->release();
    used->release();
    unused->release();
    scene->removeUnusedMaterials();
    ASSERT_EQ(scene->materials.size(), 1u);
    EXPECT_EQ(scene->materials[0], used);
    EXPECT_EQ(scene->indexOfMaterial(used), 0);
    // One reference from the scene's list and one from the triangle; the creation reference is
    // already gone.
    EXPECT_EQ(used->refCount, 2);
    scene->release();
}

TEST(VX3DScene, MergeAllMeshesJoinsFirstFaceGroupsIntoOneMeshAndNode) {
    VX3DScene* scene = new VX3DScene;
    VX3DMaterial* material = new VX3DMaterial;
    VX3DMesh* first = meshWithTriangle(3, material);
    VX3DMesh* second = meshWithTriangle(4, material);
    first->addFaceGroup()->setTriangleCount(2, false);  // not carried over
    const uint32_t strip[] = {0, 1, 2};
    second->firstFaceGroup.addStrip(material, 3, strip);  // not carried over
    scene->addMesh(first);
    scene->addMesh(second);
    placeMesh(scene, first);
    placeMesh(scene, second);
    VX3DNode* helper = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    // Without these releases the old meshes would outlive the join, and their faces would still
    // count as holders of the material.
    first->release();
    second->release();
    // The creator, one triangle in each mesh and the strip.
    EXPECT_EQ(material->refCount, 4);

    scene->mergeAllMeshes();
    ASSERT_EQ(scene->meshes.size(), 1u);
    const VX3DMesh* joined = scene->meshes[0];
    EXPECT_EQ(joined->vertexCount, 7);
    // The three vertices of first come before those of second, so index 5 is vertex 2 of second,
    // at x = 2. Its triangle 0, 1, 2 is shifted by the same 3 and becomes 3, 4, 5.
    EXPECT_EQ(joined->vertices[5].position, Vector3(2, 0, 0));
    EXPECT_EQ(joined->getName(), "");
    ASSERT_EQ(joined->firstFaceGroup.triangleCount, 2);
    const uint32_t* a = joined->firstFaceGroup.triangles[0].indices;
    const uint32_t* b = joined->firstFaceGroup.triangles[1].indices;
    EXPECT_EQ((std::vector<uint32_t>{a[0], a[1], a[2], b[0], b[1], b[2]}),
              (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(joined->firstFaceGroup.next, nullptr);
    EXPECT_EQ(joined->firstFaceGroup.strips, nullptr);
    EXPECT_EQ(material->refCount, 3);  // the old meshes are gone, the joined faces hold it
    ASSERT_EQ(scene->meshNodes.size(), 1u);
    EXPECT_EQ(scene->meshNodes[0]->mesh, joined);
    EXPECT_EQ(scene->helperNodes[0], helper);
    EXPECT_TRUE(scene->hasValidNodeIds());
    material->release();
    scene->release();
}

// The target already uses ids 1 and 2, which the source uses too. The moved nodes get new ids by
// kind, lights, then mesh nodes, then helper nodes: 3, 4 and 5. Parent links are pointers and
// survive the new numbers.
TEST(VX3DScene, MergeMovesEverythingButLightMapsAndGivesMovedNodesFreshIds) {
    VX3DScene* target = new VX3DScene;
    VX3DScene* source = new VX3DScene;
    addNew<VX3DHelperNode>(target, &VX3DScene::addHelperNode);
    addNew<VX3DHelperNode>(target, &VX3DScene::addHelperNode);
    VX3DMeshNode* parent = addNew<VX3DMeshNode>(source, &VX3DScene::addMeshNode);
    VX3DNode* child = addNew<VX3DHelperNode>(source, &VX3DScene::addHelperNode);
    VX3DLight* light = addNew<VX3DLight>(source, &VX3DScene::addLight);
    child->setParent(parent);
    source->addMaterial(new VX3DMaterial);
    source->materials[0]->release();
    VX3DLightMap* map = new VX3DLightMap(nullptr);
    source->addLightMap(map);
    map->release();
    source->addSearchPath("models\\", false);

    target->merge(source);
    target->merge(target);  // nothing
    EXPECT_EQ(light->id, 3u);
    EXPECT_EQ(parent->id, 4u);
    EXPECT_EQ(child->id, 5u);
    EXPECT_EQ(child->parent, parent);
    EXPECT_TRUE(target->hasValidNodeIds());
    EXPECT_EQ(target->getNodeCount(), 5);
    EXPECT_EQ(target->materials.size(), 1u);
    EXPECT_EQ(source->getNodeCount(), 0);
    EXPECT_TRUE(source->materials.empty());
    EXPECT_EQ(source->lightMaps.size(), 1u);
    EXPECT_EQ(source->getSearchPaths().size(), 1u);
    // The target holds the only reference, so the source can be released first without taking the
    // moved nodes with it.
    EXPECT_EQ(light->refCount, 1);
    source->release();
    target->release();
}

TEST(VX3DScene, BakeTransformMovesTracksAndGivesKeylessNodesOneKey) {
    VX3DScene* scene = new VX3DScene;
    VX3DNode* bare = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    // The node has no keys to move, so the translation has to be stored as new keys at time 0:
    // position x = 5 and a rotation by angle 0. No scale key is added.
    scene->bakeTransform(Matrix4::makeTranslation(5, 0, 0));
    ASSERT_EQ(bare->positionKeys.size(), 1u);
    EXPECT_EQ(bare->positionKeys[0].time, 0u);
    EXPECT_EQ(bare->positionKeys[0].x, 5.0f);
    ASSERT_EQ(bare->rotationKeys.size(), 1u);
    EXPECT_EQ(bare->rotationKeys[0].time, 0u);
    EXPECT_EQ(bare->rotationKeys[0].angle, 0.0f);
    EXPECT_TRUE(bare->scaleKeys.empty());

    // An animated node baked with a quarter turn about z follows the same motion turned.
    VX3DNode* moving = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    moving->setPositionKeyCount(2);
    moving->positionKeys[0] = {0, 1, 0, 0};
    moving->positionKeys[1] = {1000, 2, 0, 0};
    moving->setRotationKeyCount(2);
    const float quarter = static_cast<float>(vx3d::kPi / 2);
    for (int i = 0; i < 2; ++i) {
        VX3DNode::RotationKey& key = moving->rotationKeys[static_cast<size_t>(i)];
        key.time = static_cast<uint32_t>(1000 * i);
        key.angle = quarter;
        key.axis.set(1, 0, 0);
        // A rotation key stores its turn twice, as axis with angle and as a quaternion, so both
        // have to be set to agree.
        key.quaternion.setAxisAngle(quarter, key.axis);
    }
    Matrix4 before[2];
    for (int i = 0; i < 2; ++i) {
        // A new cache for each query starts without a matrix from another time or from before the
        // bake. Time 0 falls on a key, while 700 lies between the keys at 0 and 1000.
        VX3DNodeMatrixCache cache;
        moving->getWorldMatrix(static_cast<uint32_t>(700 * i), cache);
        before[i] = cache.worldMatrix;
    }
    Matrix4 turn = Matrix4::makeTranslation(0, 0, 3);
    turn.rotateZ(quarter);
    scene->bakeTransform(turn);
    for (int i = 0; i < 2; ++i) {
        VX3DNodeMatrixCache cache;
        moving->getWorldMatrix(static_cast<uint32_t>(700 * i), cache);
        Matrix4 expected;
        // The node has no parent, so its world matrix after the bake should be turn applied to the
        // one recorded before. The small tolerance allows for float rounding.
        turn.multiply(before[i], expected);
        for (int e = 0; e < 16; ++e) {
            EXPECT_NEAR(cache.worldMatrix.m[e], expected.m[e], 1e-5) << "time " << 700 * i << " element " << e;
        }
    }
    scene->release();
}

TEST(VX3DScene, BoundingBoxCountsAnEmptyMeshAsTheOrigin) {
    VX3DScene* scene = new VX3DScene;
    // Starts with values that no result has, so a box left unwritten would show.
    Vector3 box[2] = {Vector3(9, 9, 9), Vector3(9, 9, 9)};
    scene->computeBoundingBox(box);
    EXPECT_EQ(box[0], Vector3(0, 0, 0));
    EXPECT_EQ(box[1], Vector3(0, 0, 0));

    VX3DMesh* cube = new VX3DMesh;
    cube->setVertexCount(2, false);
    cube->vertices[0].position.set(1, 1, 1);
    cube->vertices[1].position.set(2, 2, 2);
    VX3DMesh* empty = new VX3DMesh;
    scene->addMesh(cube);
    scene->addMesh(empty);
    cube->release();
    empty->release();
    scene->computeBoundingBox(box);
    // The cube alone spans 1 to 2. The mesh without vertices adds the origin, which pulls the
    // lower corner to 0 and leaves the upper one at 2.
    EXPECT_EQ(box[0], Vector3(0, 0, 0));
    EXPECT_EQ(box[1], Vector3(2, 2, 2));
    scene->release();
}

TEST(VX3DScene, MeshesAndTextureCoordinatesTransformTogether) {
    VX3DScene* scene = new VX3DScene;
    VX3DMesh* mesh = meshWithTriangle(3, nullptr);
    // Gives each vertex u = 1, so the shift by 0.5 below must end at 1.5.
    mesh->setAllTexCoords(1, 1);
    scene->addMesh(mesh);
    scene->transformMeshes(Matrix4::makeTranslation(0, 4, 0));
    EXPECT_EQ(mesh->vertices[2].position, Vector3(2, 4, 0));
    scene->transformTexCoords(Matrix4::makeTranslation(0.5f, 0, 0));
    EXPECT_EQ(mesh->vertices[2].texCoord[0], 1.5f);
    mesh->release();
    scene->release();
}

// The meshes are reached through their nodes alone, as neither is added to the mesh list. The
// parent's first scale key of 0.5 along one axis is enough to make mesh scaled, while other, whose
// node has no parent, stays unscaled.
TEST(VX3DScene, AMeshIsScaledThroughItsNodeOrAnAncestor) {
    VX3DScene* scene = new VX3DScene;
    VX3DMesh* mesh = new VX3DMesh;
    VX3DMesh* other = new VX3DMesh;
    VX3DMeshNode* node = placeMesh(scene, mesh);
    placeMesh(scene, other);
    VX3DNode* root = addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    node->setParent(root);
    EXPECT_FALSE(scene->isMeshScaled(mesh));
    node->setScaleKeyCount(2);
    node->scaleKeys[0] = {0, 1, 1, 1};
    node->scaleKeys[1] = {100, 2, 2, 2};  // only the first key counts
    EXPECT_FALSE(scene->isMeshScaled(mesh));
    root->setScaleKeyCount(1);
    root->scaleKeys[0] = {0, 1, 1, 0.5f};
    EXPECT_TRUE(scene->isMeshScaled(mesh));
    EXPECT_FALSE(scene->isMeshScaled(other));
    mesh->release();
    other->release();
    scene->release();
}

TEST(VX3DScene, AnimationLengthAndSearchPaths) {
    VX3DScene* scene = new VX3DScene;
    EXPECT_EQ(scene->getAnimationLength(), 0u);
    VX3DCamera* camera = addNew<VX3DCamera>(scene, &VX3DScene::addCamera);
    camera->setPositionKeyCount(1);
    camera->positionKeys[0].time = 4000;
    addNew<VX3DHelperNode>(scene, &VX3DScene::addHelperNode);
    // The length is the latest key time, and a node without keys does not lower it.
    EXPECT_EQ(scene->getAnimationLength(), 4000u);

    scene->addSearchPath("b\\", false);
    // true puts the path in front and false at the end. Adding the same path twice keeps both
    // entries.
    scene->addSearchPath("a\\", true);
    scene->addSearchPath("b\\", false);
    EXPECT_EQ(scene->getSearchPaths(), (std::vector<std::string>{"a\\", "b\\", "b\\"}));
    EXPECT_EQ(scene->ambientColour[3], 255);
    scene->release();
}
