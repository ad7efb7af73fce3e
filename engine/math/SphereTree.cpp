/*
 * Keeps a tree of bounding spheres fitted to its contents and uses the spheres to cut short
 * culling, drawing and ray queries. linkChild and removeChild change only links, reference counts
 * and flags; the spheres catch up later, when refreshBounds works from the leaves up and clears
 * kBoundsStale and kChildRemoved. A node with kGroupingNode also reports changes to its children
 * and sphere, and its own destruction, to its container, whose walk order and cell grid depend on
 * them. Walks that may move nodes save the next sibling before visiting a child.
 */
#include "engine/math/SphereTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/GeometricTests.h"
#include "engine/math/SphereContainer.h"
#include "engine/math/Vector4.h"

namespace vx3d {

SphereTree::SphereTree(uint32_t flags) : flags(flags) {}

SphereTree::~SphereTree() {
    // Comes first, so the container drops this pointer from its walk order and cell grid before
    // the children go.
    if ((flags & kGroupingNode) && container) {
        container->cellDestroyed(this);
    }
    SphereTree* child = firstChild;
    while (child) {
        SphereTree* next = child->nextSibling;
        // A child with other references lives on after the release, so its links to this node and
        // its siblings must be gone by then.
        child->parent = child->nextSibling = child->previousSibling = nullptr;
        if (flags & kGroupingNode) {
            // A tree that outlives its cell must not reach back into a container that may be
            // gone by then.
            child->container = nullptr;
        }
        child->release();
        child = next;
    }
    firstChild = nullptr;
    childCount = 0;
}

void SphereTree::draw(const ViewFrustum&) {}

// The sphere only prunes: a node without children falls through to false, so a true answer has to
// come from an override further down. The first child that answers ends the search, whether or not
// it is the nearest.
bool SphereTree::intersectsRay(uint32_t mask, const Vector3& origin, const Vector3& direction) {
    if ((mask & queryMask) == 0 || !sphereIntersectsRay(sphere, origin, direction)) {
        return false;
    }
    for (SphereTree* child = firstChild; child; child = child->nextSibling) {
        if (child->intersectsRay(mask, origin, direction)) {
            return true;
        }
    }
    return false;
}

bool SphereTree::intersectsSegment(uint32_t mask, const Vector3& start, const Vector3& end,
                                   const Vector3& direction) {
    // end plays no part here, so a sphere beyond it still passes and the children's own tests have
    // to apply the limit.
    if ((mask & queryMask) == 0 || !sphereIntersectsRay(sphere, start, direction)) {
        return false;
    }
    for (SphereTree* child = firstChild; child; child = child->nextSibling) {
        if (child->intersectsSegment(mask, start, end, direction)) {
            return true;
        }
    }
    return false;
}

bool SphereTree::isSelfOrAncestor(const SphereTree* node) const {
    for (const SphereTree* t = this; t; t = t->parent) {
        if (t == node) {
            return true;
        }
    }
    return false;
}

// A child held only by its old parent goes from one reference to two and back to one. A child
// already under this node takes the same path and ends up at the front of the list.
bool SphereTree::adopt(SphereTree* child) {
    if (!child || isSelfOrAncestor(child)) {
        return false;
    }
    ++child->refCount;  // before the old parent lets go, so the child survives the move
    if (child->parent) {
        child->parent->removeChild(child);
    }
    return true;
}

// The newest child comes first, and the container's tie-breaks between cells rely on this order.
// The caller must already have taken the reference and cleared the old links.
void SphereTree::linkAtFront(SphereTree* child) {
    if ((flags & kGroupingNode) && container) {
        container->hierarchyChanged();
    }
    child->nextSibling = firstChild;
    child->previousSibling = nullptr;
    if (firstChild) {
        firstChild->previousSibling = child;
    }
    firstChild = child;
    child->parent = this;
    ++childCount;
}

void SphereTree::addChild(SphereTree* child) {
    if (!adopt(child)) {
        return;
    }
    // Both spheres must be current before they are compared below. The child has no parent at this
    // point, so its refresh can neither requeue it nor grow a cell.
    refreshBounds();
    child->refreshBounds();
    linkAtFront(child);
    if (!sphereContainsSphere(child->sphere, sphere)) {
        flags |= kBoundsStale;
    }
}

void SphereTree::linkChild(SphereTree* child) {
    if (adopt(child)) {
        linkAtFront(child);
    }
}

void SphereTree::removeChild(SphereTree* child) {
    if (!child || child->parent != this) {
        return;
    }
    if ((flags & kGroupingNode) && container) {
        container->hierarchyChanged();
    }
    if (child->previousSibling) {
        child->previousSibling->nextSibling = child->nextSibling;
    } else {
        firstChild = child->nextSibling;
    }
    if (child->nextSibling) {
        child->nextSibling->previousSibling = child->previousSibling;
    }
    child->parent = child->nextSibling = child->previousSibling = nullptr;
    --childCount;
    flags |= kChildRemoved;
    // Comes last because it may destroy the child; a caller that still needs the child must hold a
    // reference of its own.
    child->release();
}

// The sphere around the children (and the own sphere under kOwnGeometry): centre = the mean of
// their centres, radius = the largest reach from it. Answers false, leaving out unwritten, as
// soon as the reach exceeds limit.
bool SphereTree::computeBounds(float limit, BoundingSphere& out) const {
    const bool own = (flags & kOwnGeometry) != 0;
    double sum[3] = {0.0, 0.0, 0.0};
    int points = 0;
    for (const SphereTree* child = firstChild; child; child = child->nextSibling) {
        sum[0] += child->sphere.centre.x;
        sum[1] += child->sphere.centre.y;
        sum[2] += child->sphere.centre.z;
        ++points;
    }
    if (own) {
        sum[0] += ownSphere.centre.x;
        sum[1] += ownSphere.centre.y;
        sum[2] += ownSphere.centre.z;
        ++points;
    }
    if (points == 0) {
        // With nothing to enclose, the result is a tiny sphere at the origin, whatever the limit.
        out = BoundingSphere(Vector3(0.0f, 0.0f, 0.0f), kGeometricEpsilon);
        return true;
    }
    // The mean is cheap but not the tightest centre: children of radius 1 at x = 0, 0 and 9 give
    // centre 3 and reach 7, where 5.5 around x = 4.5 would do.
    const Vector3 centre(static_cast<float>(sum[0] / points), static_cast<float>(sum[1] / points),
                         static_cast<float>(sum[2] / points));
    // The own sphere's offset from the new centre counts too: without it own geometry off the
    // mean of the children's centres could stick out of the bounds and be culled while visible.
    double reach = own ? Vector3::difference(ownSphere.centre, centre).length() + ownSphere.radius
                       : double(kGeometricEpsilon);
    if (reach > limit) {
        return false;
    }
    for (const SphereTree* child = firstChild; child; child = child->nextSibling) {
        reach = std::max(reach, Vector3::difference(child->sphere.centre, centre).length() + child->sphere.radius);
        if (reach > limit) {
            return false;
        }
    }
    out = BoundingSphere(centre, roundRadiusUp(reach));
    return true;
}

void SphereTree::setSphere(const BoundingSphere& newSphere) {
    sphere = newSphere;
    radiusSquared = newSphere.radius * newSphere.radius;
    if ((flags & kGroupingNode) && container) {
        container->cellChanged(this);
    }
}

void SphereTree::updateBounds() {
    BoundingSphere bounds;
    // No reach exceeds infinity, so computeBounds cannot refuse and bounds is always written.
    computeBounds(std::numeric_limits<float>::infinity(), bounds);
    setSphere(bounds);
}

// Losing a child can enlarge the computed sphere, because the mean moves. With radius 1 at x = 0,
// 0, 12 and 12 the reach is 7; without one of the zeros the centre moves to 8 and the reach to 9,
// so the old sphere, which still holds the rest, stays.
void SphereTree::shrinkBounds() {
    BoundingSphere bounds;
    if (computeBounds(sphere.radius, bounds)) {
        setSphere(bounds);
    }
}

uint32_t SphereTree::refreshBounds() {
    uint32_t seen = 0;
    for (SphereTree* child = firstChild; child;) {
        SphereTree* next = child->nextSibling;  // the child may leave (requeued) on the way
        seen |= child->refreshBounds();
        child = next;
    }
    // Read after the loop, since a child that was requeued on the way has just set kChildRemoved
    // here. A stale flag from any depth is passed up in seen, so each ancestor on the refreshed
    // path recomputes too.
    seen |= flags;
    if (seen & kBoundsStale) {
        updateBounds();
        flags &= ~(kBoundsStale | kChildRemoved);
        if (parent && (parent->flags & kGroupingNode) && !sphereContainsSphere(sphere, parent->sphere)) {
            const double span = Vector3::difference(sphere.centre, parent->sphere.centre).length() +
                                parent->sphere.radius + sphere.radius;
            // Half of span is the radius of the smallest sphere around both when neither holds the
            // other. With cellSize 100, cell radius 90 and tree radius 10, a distance of 120 gives
            // 220, above 199, and the tree is requeued; a distance of 50 gives 150 and the cell
            // grows instead.
            if (container && 1.99 * container->cellSize <= span) {
                container->requeue(this);
                // The tree has left its parent by now, so the code below must not run.
                return seen;
            }
            SphereTree* cell = parent;
            BoundingSphere grown = cell->sphere;
            mergeBoundingSphere(sphere, grown);
            cell->setSphere(grown);
            updateBoundsUpward(cell->parent, cell);
        }
    } else if (seen & kChildRemoved) {
        shrinkBounds();
        flags &= ~kChildRemoved;
    }
    return seen;
}

// Stops at the first node that still holds the one below, as nothing above it is affected. A null
// child forces the first recomputation.
void SphereTree::updateBoundsUpward(SphereTree* node, SphereTree* child) {
    while (node) {
        if (child && sphereContainsSphere(child->sphere, node->sphere)) {
            return;
        }
        node->updateBounds();
        child = node;
        node = node->parent;
    }
}

// Distances grow towards the outside. For radius 2, d = 2 culls the node, d = -3 puts it inside
// that plane, and values between, -2 included, leave the children to be tested.
bool SphereTree::passesCulling(const ViewFrustum& camera, bool inside, bool& childrenInside) const {
    if ((cameraMask & camera.cameraMask) == 0) {
        return false;
    }
    childrenInside = true;
    if (!inside) {
        const double radius = sphere.radius;
        for (const Plane& plane : camera.planes) {
            const double d = plane.distanceTo(sphere.centre);
            if (d >= radius) {
                return false;
            }
            if (!(d < -radius)) {
                childrenInside = false;
            }
        }
    }
    return true;
}

void SphereTree::renderRecursive(const ViewFrustum& camera, bool inside) {
    bool childrenInside = true;
    if (!passesCulling(camera, inside, childrenInside)) {
        return;
    }
    draw(camera);
    for (SphereTree* child = firstChild; child;) {
        SphereTree* next = child->nextSibling;
        child->renderRecursive(camera, childrenInside);
        child = next;
    }
}

// The same matrix goes to every level, so all spheres of the subtree are taken to be in one space;
// it is not accumulated on the way down.
void SphereTree::renderRecursiveLocal(const Matrix4& local, const ViewFrustum& camera, bool inside) {
    if ((cameraMask & camera.cameraMask) == 0) {
        return;
    }
    bool childrenInside = true;
    if (!inside) {
        Vector4 c;
        local.transformVector4({sphere.centre.x, sphere.centre.y, sphere.centre.z, 1.0f}, c);
        Vector3 centre(c.x, c.y, c.z);
        // Divides out the homogeneous coordinate: (2, 4, 6, 2) becomes (1, 2, 3). With w near zero
        // the undivided values are used, which avoids a blow-up.
        if (std::fabs(c.w) > kGeometricEpsilon) {
            centre.set(c.x / c.w, c.y / c.w, c.z / c.w);
        }
        const double radius = sphere.radius;
        for (const Plane& plane : camera.planes) {
            const double d = plane.distanceTo(centre);
            if (d >= radius) {
                return;
            }
            if (d > -radius) {
                childrenInside = false;
            }
        }
    }
    draw(camera);
    for (SphereTree* child = firstChild; child;) {
        SphereTree* next = child->nextSibling;
        child->renderRecursiveLocal(local, camera, childrenInside);
        child = next;
    }
}

// A child without kTakesLights also shuts off everything below it, even nodes that have the flag.
void SphereTree::addLight(int lightIndex) {
    if (lightIndex < 0) {
        return;
    }
    lightMask.setBit(lightIndex);
    for (SphereTree* child = firstChild; child; child = child->nextSibling) {
        if (child->flags & kTakesLights) {
            child->addLight(lightIndex);
        }
    }
}

void SphereTree::removeLight(int lightIndex) {
    if (lightIndex < 0) {
        return;
    }
    lightMask.clearBit(lightIndex);
    // Trims the mask when its last bit goes: at a bit count of 6, removing light 5 sets the count
    // to 5. Lower indices only clear their bit, so the other lights keep their positions.
    if (lightIndex == lightMask.getBitCount() - 1) {
        lightMask.setBitCount(lightIndex);
    }
    for (SphereTree* child = firstChild; child; child = child->nextSibling) {
        if (child->flags & kTakesLights) {
            child->removeLight(lightIndex);
        }
    }
}

} // namespace vx3d
