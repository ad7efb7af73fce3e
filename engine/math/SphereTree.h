#pragma once
#include <cstdint>

#include "engine/core/VX3DGameObject.h"
#include "engine/math/BoundingSphere.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/math/ViewFrustum.h"
#include "engine/util/BitArray.h"

namespace vx3d {

class SphereContainer;

// A node of the bounding-sphere hierarchy and the base of every drawable: a sphere that holds
// the node's own geometry (under kOwnGeometry) and all of its children. Culling walks the tree
// against a camera's frustum, skipping a node and everything below it when its sphere lies
// outside a plane, and drawing a node's whole subtree without further tests when its sphere
// lies inside all six. Ray and segment queries walk the same spheres.
//
// A parent holds one reference on each child. Spheres are in the parent's space (the world for
// the container's trees). Derived classes draw in draw() and answer queries against their own
// geometry in intersectsRay() / intersectsSegment(). Main thread only.
class SphereTree : public VX3DGameObject {
public:
    enum Flag : uint32_t {
        kGroupingNode = 0x1,   // the container's root and cells
        kTakesLights = 0x2,    // light bits of the parent are handed down to this node
        kOwnGeometry = 0x8,    // ownSphere counts in the bounds
        kQueued = 0x10,        // waiting in the container for insertion
        kBoundsStale = 0x20,   // a child no longer fits: recompute at the next refresh
        kChildRemoved = 0x40,  // the bounds may shrink at the next refresh
    };

    explicit SphereTree(uint32_t flags);
    ~SphereTree() override;  // releases every child

    // What the culling walk calls for every node it keeps; the base draws nothing.
    virtual void draw(const ViewFrustum& camera);
    // False unless mask shares a bit with queryMask and the ray hits the sphere; then true when
    // a child answers true. Render objects answer for their own geometry.
    virtual bool intersectsRay(uint32_t mask, const Vector3& origin, const Vector3& direction);
    // As intersectsRay with the children's segment tests; the sphere is tested as the ray from
    // start along direction (unit length).
    virtual bool intersectsSegment(uint32_t mask, const Vector3& start, const Vector3& end,
                                   const Vector3& direction);

    // Takes a reference on child and moves it here from its old parent. Both trees' bounds are
    // refreshed; when the child does not fit this sphere, kBoundsStale is set for the next
    // refresh. A child that is this node or one of its ancestors is refused (it would make a
    // cycle).
    void addChild(SphereTree* child);
    // Takes a reference and links child at the front without any bounds work; a child that
    // still has a parent is first removed there.
    void linkChild(SphereTree* child);
    // Unlinks and releases child and sets kChildRemoved; a node that is not a child here is
    // left alone.
    void removeChild(SphereTree* child);

    // Recomputes the sphere around the children's spheres (and ownSphere under kOwnGeometry).
    void updateBounds();
    // As updateBounds, but keeps the current sphere unless the new one is no larger.
    void shrinkBounds();
    // Bounds maintenance, children first. Returns this node's flags OR'ed with the children's
    // results. A container tree that has left its cell by much is queued again for insertion.
    uint32_t refreshBounds();
    // From node upwards, recompute every node that no longer holds the one below it.
    static void updateBoundsUpward(SphereTree* node, SphereTree* child);

    // The culling walk. inside: an ancestor lay wholly inside the frustum, skip the plane tests.
    void renderRecursive(const ViewFrustum& camera, bool inside);
    // The walk's test of this node alone: false when the camera mask or a frustum plane culls
    // it; otherwise true, with childrenInside set when the sphere lies inside all six planes
    // (or inside is already set).
    bool passesCulling(const ViewFrustum& camera, bool inside, bool& childrenInside) const;
    // The same for a tree placed under local (centres through local, radii unscaled).
    void renderRecursiveLocal(const Matrix4& local, const ViewFrustum& camera, bool inside);

    // lightIndex is the light's registered number; negative (unregistered) numbers are ignored.
    // Children with kTakesLights follow, recursively.
    void addLight(int lightIndex);
    void removeLight(int lightIndex);

    // Sets sphere and radiusSquared together. A container's cells must change their sphere only
    // through here: the container keeps a grid of its cells' centres.
    void setSphere(const BoundingSphere& newSphere);

    SphereTree* firstChild = nullptr;
    SphereTree* nextSibling = nullptr;
    SphereTree* previousSibling = nullptr;
    SphereTree* parent = nullptr;
    SphereContainer* container = nullptr;  // not owned
    int childCount = 0;
    BoundingSphere sphere;
    float radiusSquared = kGeometricEpsilon * kGeometricEpsilon;
    BoundingSphere ownSphere;  // the node's own geometry, set by derived classes
    uint32_t flags = 0;
    uint32_t cameraMask = 0xFFFFFFFFu;  // drawn only for cameras sharing a bit
    uint32_t queryMask = 0xFFFFFFFFu;   // answers only queries sharing a bit
    cpplib::BitArray lightMask;

private:
    bool computeBounds(float limit, BoundingSphere& out) const;
    bool isSelfOrAncestor(const SphereTree* node) const;
    // Takes a reference on child and unlinks it from its old parent; false (nothing done) for
    // no child or one that would make a cycle.
    bool adopt(SphereTree* child);
    void linkAtFront(SphereTree* child);
};

} // namespace vx3d
