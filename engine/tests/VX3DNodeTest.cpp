/*
 * Drives scene nodes through their key tracks, pivots and parent links, and compares the resulting
 * matrices, lengths and reference counts with values worked out by hand. Evaluation goes through a
 * VX3DNodeMatrixCache, which holds a node's world and geometry matrices and owns the cache of its
 * parent, so one cache on a leaf covers its whole ancestor chain. Nodes and meshes are reference
 * counted: new gives one reference, a child holds one on its parent, and a test ends by giving
 * back those it still has. Mesh baking and quaternion products are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DNode.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kQuarterTurn = static_cast<float>(vx3d::kPi / 2);

// A rotation key turning by angle about z.
VX3DNode::RotationKey zTurn(uint32_t time, float angle) {
    // The angle with its axis and the quaternion are two forms of one turn, so both are set from
    // the same values and agree whichever one is read.
    VX3DNode::RotationKey key;
    key.time = time;
    key.angle = angle;
    key.axis.set(0, 0, 1);
    key.quaternion.setAxisAngle(angle, key.axis);
    return key;
}

// The rotation about z, in degrees in [0, 360), of a matrix's x axis column.
double turnAboutZ(const Matrix4& m) {
    double degrees = std::atan2(m.m[1], m.m[0]) * 180.0 / vx3d::kPi;
    // atan2 gives -180 to 180, so -90 becomes 270, and a half turn that rounding left at
    // -179.99999 becomes 180.00001. Values just below zero stay as they are, or an unturned matrix
    // could come out near 360 instead of 0.
    return degrees < -1e-3 ? degrees + 360.0 : degrees;
}

// Compares with a tolerance because the two matrices come from different float arithmetic; what
// names the product in the failure text.
void expectMatrixNear(const Matrix4& actual, const Matrix4& expected, const char* what) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5) << what << " element " << i;
    }
}

} // namespace

// The pivot moves only the node's own geometry: with the parent at (1, 2, 3) and a pivot of (0.5,
// 0, 0), the world matrix keeps x = 1 while the geometry matrix has x = 1 - 0.5 = 0.5.
TEST(VX3DNode, WithoutKeysTheNodeTakesItsParentsFrameAndItsGeometryTheMinusPivot) {
    VX3DNode* parent = new VX3DHelperNode;
    parent->positionKeys = {{0, 1, 2, 3}};
    VX3DNode* child = new VX3DHelperNode;
    child->pivot.set(0.5f, 0, 0);

    VX3DNodeMatrixCache alone;
    EXPECT_TRUE(child->getWorldMatrix(0, alone));
    EXPECT_EQ(alone.worldMatrix, Matrix4());
    EXPECT_EQ(alone.geometryMatrix, Matrix4::makeTranslation(-0.5f, 0, 0));

    child->setParent(parent);
    // One reference from creation, one from the child's link.
    EXPECT_EQ(parent->refCount, 2);
    VX3DNodeMatrixCache cache;
    child->getWorldMatrix(0, cache);
    EXPECT_EQ(cache.worldMatrix, Matrix4::makeTranslation(1, 2, 3));
    EXPECT_EQ(cache.geometryMatrix, Matrix4::makeTranslation(0.5f, 2, 3));
    // Evaluating a node with a parent fills a cache for that parent too. The pointer is tested
    // first because the next check reads through it.
    ASSERT_NE(cache.parentCache, nullptr);
    EXPECT_EQ(cache.parentCache->worldMatrix, Matrix4::makeTranslation(1, 2, 3));
    child->release();  // gives its parent reference back
    EXPECT_EQ(parent->refCount, 1);
    parent->release();
}

struct TrackCase {
    uint32_t time;
    float expected;  // x of the position, or degrees about z
};

// Before the first key and after the last, the nearest key holds. Between them the value is
// linear: time 1750 is 750/1000 of the way from 0 to 10, which is 7.5.
TEST(VX3DNode, PositionKeysHoldBeforeAndAfterAndInterpolateBetween) {
    VX3DNode* node = new VX3DHelperNode;
    node->positionKeys = {{1000, 0, 0, 0}, {2000, 10, 0, 0}};
    const TrackCase cases[] = {{0, 0}, {500, 0}, {1000, 0}, {1500, 5}, {1750, 7.5f}, {2000, 10}, {2500, 10}};
    for (const auto& c : cases) {
        // A new cache for each time makes each evaluation start from nothing, so no case can pass
        // on a matrix kept from the one before.
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(c.time, cache);
        EXPECT_FLOAT_EQ(cache.worldMatrix.m[12], c.expected) << c.time;
    }
    node->release();
}

// A key turns on from where the one before it ended. The first gives 90 degrees and the second
// adds 90, so time 250 is 90 + 0.25 * 90 = 112.5, and after the last key the sum of 180 stays.
TEST(VX3DNode, RotationKeysAreRelativeTurnsStackedOnTheOrientationSoFar) {
    VX3DNode* node = new VX3DHelperNode;
    node->rotationKeys = {zTurn(0, kQuarterTurn), zTurn(1000, kQuarterTurn)};
    const TrackCase cases[] = {{0, 90}, {250, 112.5f}, {500, 135}, {1000, 180}, {5000, 180}};
    for (const auto& c : cases) {
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(c.time, cache);
        EXPECT_NEAR(turnAboutZ(cache.worldMatrix), c.expected, 1e-3) << c.time;
    }

    // A key before its time holds the first orientation.
    node->rotationKeys[0] = zTurn(200, kQuarterTurn);
    VX3DNodeMatrixCache early;
    node->getWorldMatrix(100, early);
    // Time 100 lies before the first key at 200, yet the node already has that key's 90 degrees,
    // not 0.
    EXPECT_NEAR(turnAboutZ(early.worldMatrix), 90, 1e-3);
    node->release();
}

// Two keys at time 1000 leave a span of zero to divide by, so the later key is taken as it is: x
// is 8, not 4 or a value between. The earlier rotation key still counts in the stack: 0 + 90 + 90
// = 180.
TEST(VX3DNode, KeysWithEqualTimesGiveTheLaterKeyWithoutInterpolation) {
    VX3DNode* node = new VX3DHelperNode;
    node->positionKeys = {{0, 0, 0, 0}, {1000, 4, 0, 0}, {1000, 8, 0, 0}};
    node->rotationKeys = {zTurn(0, 0), zTurn(1000, kQuarterTurn), zTurn(1000, kQuarterTurn)};
    for (uint32_t time : {1000u, 1500u}) {
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(time, cache);
        EXPECT_FLOAT_EQ(cache.worldMatrix.m[12], 8) << time;
        EXPECT_NEAR(turnAboutZ(cache.worldMatrix), 180, 1e-3) << time;
    }
    node->release();
}

// Keys out of order have no obvious value in between, so only bounds are checked: x must stay
// within the keys' 1 to 3, and the scale must not become infinite or NaN.
TEST(VX3DNode, UnsortedTracksEvaluateWithinTheirKeys) {
    VX3DNode* node = new VX3DHelperNode;
    node->positionKeys = {{3000, 1, 0, 0}, {1000, 2, 0, 0}, {2000, 3, 0, 0}};
    node->setScaleKeyCount(2);
    node->scaleKeys[0] = {5000, 1, 1, 1};
    node->scaleKeys[1] = {0, 2, 2, 2};
    for (uint32_t time : {0u, 1500u, 2500u, 3500u, 0xFFFFFFFFu}) {
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(time, cache);
        EXPECT_GE(cache.worldMatrix.m[12], 1.0f) << time;
        EXPECT_LE(cache.worldMatrix.m[12], 3.0f) << time;
        EXPECT_TRUE(std::isfinite(cache.worldMatrix.m[0])) << time;
    }
    node->release();
}

// The point (1, 1, 1) is scaled to (2, 3, 4), turned to (-3, 2, 4) and moved to (7, 2, 4). The
// unequal scale makes the order visible: turning before scaling would give (8, 3, 4).
TEST(VX3DNode, LocalMatrixIsTranslationTimesRotationTimesScale) {
    VX3DNode* node = new VX3DHelperNode;
    node->positionKeys = {{0, 10, 0, 0}};
    node->rotationKeys = {zTurn(0, kQuarterTurn)};
    node->setScaleKeyCount(1);
    node->scaleKeys[0] = {0, 2, 3, 4};
    VX3DNodeMatrixCache cache;
    node->getWorldMatrix(0, cache);
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 0, 0).
    const Vector3 p = cache.worldMatrix.transformPoint(Vector3(1, 1, 1));
    EXPECT_NEAR(p.x, 10 - 3, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 4, 1e-5);
    node->release();
}

// getWorldMatrix returns true when it computed new matrices and false when the cached ones still
// held. The root's y runs from 0 to 100 over 100 time units, so time 20 gives 20; after the edit
// it runs to 200 and gives 40.
TEST(VX3DNode, TheCacheRecomputesOnlyForANewTimeADirtyFlagOrAChangedParent) {
    VX3DNode* root = new VX3DHelperNode;
    VX3DNode* middle = new VX3DHelperNode;
    VX3DNode* leaf = new VX3DHelperNode;
    middle->setParent(root);
    leaf->setParent(middle);
    root->positionKeys = {{0, 0, 0, 0}, {100, 0, 100, 0}};

    VX3DNodeMatrixCache cache;
    EXPECT_TRUE(leaf->getWorldMatrix(10, cache));
    EXPECT_FALSE(leaf->getWorldMatrix(10, cache));
    EXPECT_TRUE(leaf->getWorldMatrix(20, cache));
    EXPECT_FLOAT_EQ(cache.worldMatrix.m[13], 20);

    // Editing the root's keys and marking its cache dirty reaches the leaf at the same time.
    root->positionKeys[1] = {100, 0, 200, 0};
    // The leaf's cache owns the middle's, which owns the root's, so two steps reach it. The time
    // stays 20, so without the flag the leaf would answer with its old matrix.
    cache.parentCache->parentCache->dirty = true;
    EXPECT_TRUE(leaf->getWorldMatrix(20, cache));
    EXPECT_FLOAT_EQ(cache.worldMatrix.m[13], 40);
    // The recompute cleared the flag, so the same time is answered from the cache again.
    EXPECT_FALSE(leaf->getWorldMatrix(20, cache));

    leaf->release();
    middle->release();
    root->release();
}

// setParent keeps the old parent when the new one is the node itself or one of its descendants. In
// a cycle, a walk up the parents would not end, and the nodes would keep each other's counts above
// zero.
TEST(VX3DNode, SetParentRefusesCyclesWhileSetParentLinkStoresAnything) {
    VX3DNode* root = new VX3DHelperNode;
    VX3DNode* child = new VX3DHelperNode;
    VX3DNode* grandchild = new VX3DHelperNode;
    child->setParent(root);
    grandchild->setParent(child);

    root->setParent(root);
    EXPECT_EQ(root->parent, nullptr);
    root->setParent(grandchild);
    EXPECT_EQ(root->parent, nullptr);
    child->setParent(grandchild);
    EXPECT_EQ(child->parent, root);

    grandchild->setParent(root);  // a legal move keeps counts right
    EXPECT_EQ(grandchild->parent, root);
    // The move gave back the reference on child, which keeps only its creation one. Root is now
    // held by its creator, child and grandchild.
    EXPECT_EQ(child->refCount, 1);
    EXPECT_EQ(root->refCount, 3);

    grandchild->setParentLink(nullptr);
    EXPECT_EQ(root->refCount, 2);
    // Both links are cleared before the releases, so each node is down to its creation reference
    // and their order does not matter.
    child->setParentLink(nullptr);
    root->release();
    child->release();
    grandchild->release();
}

// Takes the latest key time of the position, rotation and visibility tracks, in the node and in
// its parents. The scale key at 9000 is left out, so the first answer is 1200.
TEST(VX3DNode, AnimationLengthIsTheLatestKeyOutsideTheScaleTrack) {
    VX3DNode* parent = new VX3DHelperNode;
    VX3DNode* node = new VX3DHelperNode;
    EXPECT_EQ(node->getAnimationLength(), 0u);
    node->setPositionKeyCount(2);
    node->positionKeys[1].time = 1200;
    node->setRotationKeyCount(1);
    node->rotationKeys[0].time = 800;
    node->setScaleKeyCount(1);
    node->scaleKeys[0].time = 9000;
    EXPECT_EQ(node->getAnimationLength(), 1200u);
    node->setVisibilityKeyCount(1);
    node->visibilityKeys[0].time = 0x90000000u;  // compared unsigned
    // Read as a signed number this time would be negative and lose to 1200.
    EXPECT_EQ(node->getAnimationLength(), 0x90000000u);
    // Left in place, the visibility key would hide the parent's 3000.
    node->setVisibilityKeyCount(0);

    parent->setRotationKeyCount(1);
    parent->rotationKeys[0].time = 3000;
    node->setParent(parent);
    EXPECT_EQ(node->getAnimationLength(), 3000u);
    node->release();
    parent->release();
}

// Growing a track must not lose keys already set. The added ones have a zero angle or a false
// flag, and a rotation key starts with a default quaternion.
TEST(VX3DNode, ResizedTracksKeepTheirKeysAndAddZeroKeys) {
    VX3DNode* node = new VX3DHelperNode;
    node->setVisibilityKeyCount(1);
    node->visibilityKeys[0] = {40, true};
    node->setVisibilityKeyCount(3);
    EXPECT_EQ(node->visibilityKeys[0].time, 40u);
    EXPECT_TRUE(node->visibilityKeys[0].visible);
    EXPECT_FALSE(node->visibilityKeys[2].visible);
    node->setRotationKeyCount(1);
    EXPECT_EQ(node->rotationKeys[0].angle, 0.0f);
    EXPECT_EQ(node->rotationKeys[0].quaternion, vx3d::Quaternion());
    // A negative count acts as zero and empties the track.
    node->setVisibilityKeyCount(-1);
    EXPECT_TRUE(node->visibilityKeys.empty());
    node->release();
}

// The node takes its own reference on the mesh and starts with the mesh's name; without a mesh the
// name is empty.
TEST(VX3DMeshNode, HoldsItsMeshAndBakesItsPlacementWithThePivotIntoIt) {
    VX3DMesh* mesh = new VX3DMesh;
    mesh->setName("wheel");
    mesh->setVertexCount(1, false);
    mesh->vertices[0].position.set(1, 0, 0);
    mesh->vertices[0].normal.set(1, 0, 0);

    VX3DMeshNode* node = new VX3DMeshNode(mesh);
    EXPECT_EQ(node->getName(), "wheel");
    EXPECT_EQ(mesh->refCount, 2);
    // getMesh hands out a further reference, which the caller has to release; the count of 3 is
    // the creator, the node and held.
    VX3DMesh* held = node->getMesh();
    EXPECT_EQ(held, mesh);
    EXPECT_EQ(mesh->refCount, 3);
    held->release();

    node->pivot.set(1, 0, 0);
    node->rotationKeys = {zTurn(0, kQuarterTurn)};
    node->positionKeys = {{0, 0, 0, 5}};
    // The pivot is taken off first, so the vertex becomes (0, 0, 0), which the turn leaves alone.
    // The normal is only turned, without pivot or move: (1, 0, 0) becomes (0, 1, 0).
    node->applyTransformToMesh();
    // Around the pivot (1, 0, 0) the vertex stays on the pivot, then moves up by 5.
    EXPECT_NEAR(mesh->vertices[0].position.x, 0, 1e-6);
    EXPECT_NEAR(mesh->vertices[0].position.y, 0, 1e-6);
    EXPECT_NEAR(mesh->vertices[0].position.z, 5, 1e-6);
    EXPECT_NEAR(mesh->vertices[0].normal.y, 1, 1e-6);
    // Baking changes the mesh and leaves the node's keys in place.
    EXPECT_EQ(node->positionKeys.size(), 1u);

    node->setMesh(nullptr);
    EXPECT_EQ(mesh->refCount, 1);
    node->applyTransformToMesh();  // nothing to do without a mesh
    EXPECT_EQ(node->getMesh(), nullptr);
    node->release();
    mesh->release();

    VX3DMeshNode* plain = new VX3DMeshNode(nullptr);
    EXPECT_EQ(plain->getName(), "");
    plain->release();
}

// The quaternion product must turn as the matrix product z * x does: about x first, then about z.
// Quarter turns about two different axes do not commute, so swapped operands would give another
// matrix.
TEST(Quaternion, HamiltonProductAppliesTheRightRotationFirst) {
    vx3d::Quaternion aboutZ, aboutX, product;
    aboutZ.setAxisAngle(kQuarterTurn, Vector3(0, 0, 1));
    aboutX.setAxisAngle(kQuarterTurn, Vector3(1, 0, 0));
    vx3d::multiplyQuaternion(aboutZ, aboutX, product);
    Matrix4 viaQuaternion, expected, x, z;
    vx3d::quaternionToMatrix(product, viaQuaternion);
    vx3d::quaternionToMatrix(aboutZ, z);
    vx3d::quaternionToMatrix(aboutX, x);
    z.multiply(x, expected);
    expectMatrixNear(viaQuaternion, expected, "z x x");
    vx3d::multiplyQuaternion(aboutZ, aboutX, aboutX);  // out may alias an input
    // Writing into the second input must not disturb factors still to be read. Both calls do the
    // same arithmetic on the same values, so the results are compared exactly.
    EXPECT_EQ(aboutX, product);
}

// A chain far deeper than any file may hold (programs can still build one): evaluating the
// leaf, asking for its animation length, dropping the caches and releasing the nodes all walk
// the chain in loops. Run under the sanitizers, recursion per ancestor overflows the stack.
TEST(VX3DNode, AHundredThousandDeepChainEvaluatesAndFreesWithoutRecursion) {
    constexpr int kDepth = 100000;
    VX3DNode* leaf = new VX3DHelperNode;
    leaf->positionKeys = {{0, 1, 0, 0}};
    VX3DNode* below = leaf;
    for (int i = 1; i < kDepth; ++i) {
        VX3DNode* node = new VX3DHelperNode;
        // A single key holds at any time, so each node adds 1 to x. Key times rise towards the
        // root, whose 99999 is the latest and is found only by walking the whole chain.
        node->positionKeys = {{static_cast<uint32_t>(i), 1, 0, 0}};
        below->setParentLink(node);
        node->release();  // the child's link is the only reference
        below = node;
    }
    {
        // The inner block ends the cache's life while the nodes still exist, so its chain of
        // parent caches is torn down apart from the nodes.
        VX3DNodeMatrixCache cache;
        EXPECT_TRUE(leaf->getWorldMatrix(0, cache));
        EXPECT_FLOAT_EQ(cache.worldMatrix.m[12], static_cast<float>(kDepth));
        EXPECT_FALSE(leaf->getWorldMatrix(0, cache));
        below->positionKeys[0].x = 2;  // the root, whose cache ends the chain
        VX3DNodeMatrixCache* rootCache = &cache;
        while (rootCache->parentCache) {
            rootCache = rootCache->parentCache.get();
        }
        rootCache->dirty = true;
        // Only the root's cache is marked, yet the leaf must notice: x goes from 100000 to 100001,
        // both of which a float holds exactly.
        EXPECT_TRUE(leaf->getWorldMatrix(0, cache));
        EXPECT_FLOAT_EQ(cache.worldMatrix.m[12], static_cast<float>(kDepth + 1));
    }
    EXPECT_EQ(leaf->getAnimationLength(), static_cast<uint32_t>(kDepth - 1));
    // Frees the whole chain, as each ancestor is held only by the link of the node below it.
    leaf->release();
}

// Releasing the leaf frees it and takes the middle from 2 references to 1. The walk up must stop
// there: the middle lives on, so it keeps its link and its reference on the root.
TEST(VX3DNode, ReleasingALeafKeepsAncestorsOthersStillHold) {
    VX3DNode* root = new VX3DHelperNode;
    VX3DNode* middle = new VX3DHelperNode;
    VX3DNode* leaf = new VX3DHelperNode;
    middle->setParentLink(root);
    leaf->setParentLink(middle);
    root->setName("root");
    leaf->release();  // middle still has its creation reference
    EXPECT_EQ(middle->refCount, 1);
    ASSERT_EQ(middle->parent, root);
    EXPECT_EQ(root->refCount, 2);
    middle->release();  // the root keeps its creation reference
    EXPECT_EQ(root->refCount, 1);
    EXPECT_EQ(root->getName(), "root");
    root->release();
}
