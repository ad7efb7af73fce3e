/*
 * Drives SphereTree through its render walk, child links, bounds updates, ray and segment queries
 * and light masks, mostly with small hand-made trees. RecordingTree supplies nodes with geometry
 * of their own: drawing appends them to a list the test can read, and queries answer by a
 * switchable hit. A new node starts with one reference, owned by the test, and addChild takes
 * another for the parent, so each test ends by releasing what it created. Bounds are not brought
 * up to date by addChild itself, so tests call refreshBounds or updateBounds before they look at a
 * parent's sphere.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/GeometricTests.h"
#include "engine/math/SphereContainer.h"
#include "engine/math/SphereTree.h"

using vx3d::BoundingSphere;
using vx3d::SphereTree;
using vx3d::Vector3;
using vx3d::ViewFrustum;

namespace {

// A drawable that records the order in which it is drawn and answers queries with a fixed hit.
class RecordingTree : public SphereTree {
public:
    // The sphere is stored twice: as the node's current bounds, which updates may replace, and as
    // ownSphere, which updateBounds must go on enclosing. The parameter hides the member of the
    // same name, so without this-> the kOwnGeometry bit would be set on the parameter and lost.
    RecordingTree(std::vector<const SphereTree*>* drawn, const BoundingSphere& s, uint32_t flags = 0)
        : SphereTree(flags), drawn_(drawn) {
        setSphere(s);
        ownSphere = s;
        this->flags |= kOwnGeometry;
    }
    // Tests that look only at bounds or queries pass a null list, and the node then draws without
    // a record.
    void draw(const ViewFrustum&) override {
        if (drawn_) {
            drawn_->push_back(this);
        }
    }
    // The base is asked first and answers through the children. The node's own hit counts only if
    // the mask shares a bit with queryMask, hit is set and the ray meets the current sphere.
    bool intersectsRay(uint32_t mask, const Vector3& origin, const Vector3& direction) override {
        return SphereTree::intersectsRay(mask, origin, direction) || ((mask & queryMask) && hit &&
               vx3d::sphereIntersectsRay(sphere, origin, direction));
    }
    // The own part looks only at start and direction; end matters to the base walk alone.
    bool intersectsSegment(uint32_t mask, const Vector3& start, const Vector3& end,
                           const Vector3& direction) override {
        return SphereTree::intersectsSegment(mask, start, end, direction) ||
               ((mask & queryMask) && hit && vx3d::sphereIntersectsRay(sphere, start, direction));
    }
    // Cleared by a test that needs a leaf to miss although the ray passes through its sphere.
    bool hit = true;

private:
    // Not owned: the list must outlive every draw of this node, and may be null.
    std::vector<const SphereTree*>* drawn_;
};

bool wasDrawn(const std::vector<const SphereTree*>& drawn, const SphereTree* t) {
    for (const SphereTree* d : drawn) {
        if (d == t) {
            return true;
        }
    }
    return false;
}

// Default camera at the origin looking down -Z; the near plane is z = -1.
const ViewFrustum& defaultCamera() {
    // Built on first use and shared by the tests as const, so a test that needs another camera
    // mask makes its own frustum.
    static const ViewFrustum camera;
    return camera;
}

} // namespace

TEST(SphereTree, NewNodeDefaults) {
    SphereTree* t = new SphereTree(0x2);
    EXPECT_EQ(t->sphere.centre, Vector3(0, 0, 0));
    EXPECT_EQ(t->sphere.radius, 2.3841858e-7f);
    // The stored square matches the radius above: 2.3841858e-7 squared is about 5.684342e-14.
    EXPECT_EQ(t->radiusSquared, 5.684342e-14f);
    EXPECT_EQ(t->flags, 0x2u);
    EXPECT_EQ(t->cameraMask, 0xFFFFFFFFu);
    EXPECT_EQ(t->queryMask, 0xFFFFFFFFu);
    EXPECT_EQ(t->refCount, 1);
    t->release();
}

TEST(SphereTree, CullingAgainstTheNearPlane) {
    struct CullCase {
        const char* name;
        BoundingSphere s;
        bool drawn;
    };
    // With the near plane at z = -1, a sphere at the origin with radius 1 only touches it and is
    // culled, while 1.001 reaches across. At the far end, centre -1100 with radius 50 comes no
    // nearer than z = -1050 and is culled, but centre -1020 reaches to -970 and is drawn.
    const CullCase cases[] = {
        {"touching the near plane from outside", {{0, 0, 0}, 1.0f}, false},
        {"reaching just across it", {{0, 0, 0}, 1.001f}, true},
        {"behind the camera", {{0, 0, 10}, 5.0f}, false},
        {"in front", {{0, 0, -20}, 1.0f}, true},
        {"beyond the far plane", {{0, 0, -1100}, 50.0f}, false},
        {"straddling the far plane", {{0, 0, -1020}, 50.0f}, true},
    };
    for (const auto& c : cases) {
        std::vector<const SphereTree*> drawn;
        auto* t = new RecordingTree(&drawn, c.s);
        t->renderRecursive(defaultCamera(), false);
        EXPECT_EQ(drawn.size(), c.drawn ? 1u : 0u) << c.name;
        t->release();
    }
}

TEST(SphereTree, CameraMaskBlocksTheWholeSubtree) {
    std::vector<const SphereTree*> drawn;
    auto* parent = new RecordingTree(&drawn, {{0, 0, -20}, 5});
    auto* child = new RecordingTree(&drawn, {{0, 0, -20}, 1});
    parent->addChild(child);
    parent->cameraMask = 0x1;
    child->cameraMask = 0x2;  // would match the camera on its own
    ViewFrustum camera;
    camera.cameraMask = 0x2;
    parent->renderRecursive(camera, false);
    EXPECT_TRUE(drawn.empty());

    // Now both nodes share a bit with the camera: 0x3 & 0x1 for the parent and 0x3 & 0x2 for the
    // child. Before, 0x2 & 0x1 was zero at the parent, which ended the walk there.
    camera.cameraMask = 0x3;
    parent->renderRecursive(camera, false);
    EXPECT_EQ(drawn.size(), 2u);
    child->release();
    parent->release();
}

TEST(SphereTree, ANodeWhollyInsideDrawsEveryDescendantWithoutTests) {
    // The child lies behind the camera, but its parent's sphere is wholly inside the frustum,
    // so the walk draws it without looking. A parent that only overlaps the frustum lets the
    // child be tested (and culled).
    struct InsideCase {
        const char* name;
        BoundingSphere parentSphere;
        bool childDrawn;
    };
    const InsideCase cases[] = {
        {"parent wholly inside", {{0, 0, -50}, 5}, true},
        {"parent crossing the left plane", {{-26, 0, -50}, 5}, false},
    };
    for (const auto& c : cases) {
        std::vector<const SphereTree*> drawn;
        auto* parent = new RecordingTree(&drawn, c.parentSphere);
        auto* outside = new RecordingTree(&drawn, {{0, 0, 100}, 1});
        parent->linkChild(outside);  // no bounds work: the parent keeps its sphere
        parent->renderRecursive(defaultCamera(), false);
        // The parent is drawn in both cases, so the two rows differ only in what happens to the
        // child.
        EXPECT_TRUE(wasDrawn(drawn, parent)) << c.name;
        EXPECT_EQ(wasDrawn(drawn, outside), c.childDrawn) << c.name;
        outside->release();
        parent->release();
    }
}

TEST(SphereTree, LocalWalkMovesTheCentreThroughTheMatrix) {
    std::vector<const SphereTree*> drawn;
    auto* t = new RecordingTree(&drawn, {{0, 0, 0}, 1});
    t->renderRecursiveLocal(vx3d::Matrix4(), defaultCamera(), false);
    EXPECT_TRUE(drawn.empty());  // touches the near plane from outside
    // The translation puts the sphere at z = -9 to -11, in front of the camera. The list was still
    // empty, so the one entry comes from this walk.
    t->renderRecursiveLocal(vx3d::Matrix4::makeTranslation(0, 0, -10), defaultCamera(), false);
    EXPECT_EQ(drawn.size(), 1u);
    t->release();
}

TEST(SphereTree, AddChildMovesAChildBetweenParents) {
    auto* first = new SphereTree(0);
    auto* second = new SphereTree(0);
    auto* child = new RecordingTree(nullptr, {{3, 0, 0}, 1});
    first->addChild(child);
    // One reference is the test's, the other the parent's.
    EXPECT_EQ(child->refCount, 2);
    EXPECT_TRUE(first->flags & SphereTree::kBoundsStale);  // the child does not fit yet
    first->refreshBounds();
    // The inner sphere is the first argument and the outer one the second.
    EXPECT_TRUE(vx3d::sphereContainsSphere(child->sphere, first->sphere));
    EXPECT_FALSE(first->flags & SphereTree::kBoundsStale);

    second->addChild(child);
    // addChild takes the child out of its old parent before linking it to the new one, so the
    // child is never in two sibling lists.
    EXPECT_EQ(first->childCount, 0);
    EXPECT_EQ(first->firstChild, nullptr);
    EXPECT_TRUE(first->flags & SphereTree::kChildRemoved);
    EXPECT_EQ(second->childCount, 1);
    EXPECT_EQ(child->parent, second);
    // Still 2: the reference of the old parent was dropped and the new parent took one.
    EXPECT_EQ(child->refCount, 2);

    // Removing the last child lets the sphere shrink back to the empty one.
    first->refreshBounds();
    EXPECT_EQ(first->sphere.radius, 2.3841858e-7f);
    EXPECT_FALSE(first->flags & SphereTree::kChildRemoved);

    // A cycle is refused.
    child->addChild(second);
    // second is already the parent of child, so the refused call must leave both ends unchanged:
    // second stays a root and child stays without children.
    EXPECT_EQ(second->parent, nullptr);
    EXPECT_EQ(child->childCount, 0);

    child->release();
    first->release();
    second->release();
}

TEST(SphereTree, UnlinkingKeepsTheSiblingListIntact) {
    auto* parent = new SphereTree(0);
    SphereTree* c[3];
    // The loop variable is a reference to the pointer, so the new node lands in the array.
    for (auto*& t : c) {
        t = new SphereTree(0);
        parent->linkChild(t);
    }
    parent->removeChild(c[1]);  // the middle one (linked at the front: order 2, 1, 0)
    EXPECT_EQ(parent->firstChild, c[2]);
    EXPECT_EQ(c[2]->nextSibling, c[0]);
    EXPECT_EQ(c[0]->previousSibling, c[2]);
    parent->removeChild(c[1]);  // not a child any more: nothing happens
    // The repeated removal must not lower the count a second time.
    EXPECT_EQ(parent->childCount, 2);
    // The removed middle node is released here too: the test's own reference kept it alive after
    // unlinking, which is what allowed the second removeChild call on it.
    for (auto* t : c) {
        t->release();
    }
    parent->release();
}

TEST(SphereTree, BoundsHoldOwnGeometryOffTheChildrensMean) {
    auto* t = new RecordingTree(nullptr, {{10, 0, 0}, 5});
    auto* child = new RecordingTree(nullptr, {{0, 0, 0}, 0.001f});
    t->addChild(child);
    t->updateBounds();
    // The centre is the mean of the own centre at x = 10 and the child's at x = 0. The own sphere
    // spans x = 5 to 15, so from the new centre the radius must be at least 10, far more than the
    // child needs.
    EXPECT_EQ(t->sphere.centre, Vector3(5, 0, 0));
    EXPECT_TRUE(vx3d::sphereContainsSphere(t->ownSphere, t->sphere));
    EXPECT_TRUE(vx3d::sphereContainsSphere(child->sphere, t->sphere));
    EXPECT_FLOAT_EQ(t->radiusSquared, t->sphere.radius * t->sphere.radius);
    child->release();
    t->release();
}

TEST(SphereTree, ShrinkKeepsTheSphereWhenTheNewOneWouldBeLarger) {
    auto* t = new SphereTree(0);
    auto* child = new RecordingTree(nullptr, {{0, 0, 0}, 2});
    t->linkChild(child);
    t->setSphere({{0, 0, 0}, 1});  // too small, as if the child had grown
    // Enclosing the child takes radius 2, which is larger than the current 1, so the sphere stays
    // as it is.
    t->shrinkBounds();
    EXPECT_EQ(t->sphere.radius, 1.0f);
    // A large sphere with another centre shows that shrinking replaces centre and radius together.
    t->setSphere({{5, 5, 5}, 100});
    t->shrinkBounds();
    EXPECT_EQ(t->sphere, BoundingSphere({0, 0, 0}, 2));
    child->release();
    t->release();
}

TEST(SphereTree, QueriesFollowTheQueryMaskAndTheSpheres) {
    auto* group = new SphereTree(0);
    auto* leaf = new RecordingTree(nullptr, {{0, 0, -10}, 1});
    group->addChild(leaf);
    // Brings the group's sphere up to its leaf before the queries, since addChild alone leaves it
    // out of date.
    group->refreshBounds();
    const Vector3 origin(0, 0, 0), forward(0, 0, -1), back(0, 0, 1);
    EXPECT_TRUE(group->intersectsRay(0xFF, origin, forward));
    EXPECT_FALSE(group->intersectsRay(0xFF, origin, back));
    // Only the group's mask is narrowed; the leaf still accepts every bit. 0x0F & 0x10 is zero, so
    // the query ends at the group.
    group->queryMask = 0x10;
    EXPECT_FALSE(group->intersectsRay(0x0F, origin, forward));  // blocked before any sphere test
    EXPECT_TRUE(group->intersectsRay(0x10, origin, forward));
    EXPECT_TRUE(group->intersectsSegment(0x10, origin, Vector3(0, 0, -20), forward));
    // The base answers only through its children: a group without a hitting child misses.
    leaf->hit = false;
    EXPECT_FALSE(group->intersectsRay(0x10, origin, forward));
    leaf->release();
    group->release();
}

TEST(SphereTree, LightsReachOnlyChildrenThatTakeThem) {
    auto* top = new SphereTree(0);
    auto* taker = new SphereTree(SphereTree::kTakesLights);
    auto* grandTaker = new SphereTree(SphereTree::kTakesLights);
    auto* plain = new SphereTree(0);
    top->addChild(taker);
    top->addChild(plain);
    taker->addChild(grandTaker);

    // top lacks kTakesLights but gets the light because it is called directly; the flag decides
    // only whether a child is passed it.
    top->addLight(3);
    top->addLight(0);
    top->addLight(-1);  // an unregistered light changes nothing
    EXPECT_TRUE(top->lightMask.testBit(3));
    EXPECT_TRUE(grandTaker->lightMask.testBit(0));
    EXPECT_TRUE(grandTaker->lightMask.testBit(3));
    EXPECT_EQ(plain->lightMask.getBitCount(), 0);

    top->removeLight(0);  // a lower bit is only cleared
    // getBitCount gives the length of the mask, not the number of set bits: with bit 3 as the
    // highest it is 4.
    EXPECT_EQ(top->lightMask.getBitCount(), 4);
    EXPECT_FALSE(taker->lightMask.testBit(0));
    top->removeLight(3);  // the highest bit shortens the mask by one
    // Both lights are gone, yet the length is 3 and not 0, because the mask does not shrink down
    // to its highest set bit.
    EXPECT_EQ(top->lightMask.getBitCount(), 3);
    EXPECT_EQ(grandTaker->lightMask.getBitCount(), 3);

    for (SphereTree* t : {grandTaker, plain, taker, top}) {
        t->release();
    }
}
