#include "engine/math/SphereContainer.h"

#include <cmath>

namespace vx3d {

SphereContainer::SphereContainer() : root(new SphereTree(SphereTree::kGroupingNode)) {
    root->container = this;
}

SphereContainer::~SphereContainer() {
    while (!queue.empty()) {
        SphereTree* tree = queue.back();
        queue.pop_back();
        tree->flags &= ~SphereTree::kQueued;
        tree->container = nullptr;
        tree->release();
    }
    root->release();
}

void SphereContainer::queueTree(SphereTree* tree) {
    tree->flags |= SphereTree::kQueued;
    queue.push_back(tree);
}

int SphereContainer::add(SphereTree* tree) {
    if (!tree || (tree->flags & SphereTree::kQueued)) {
        return treeCount;
    }
    tree->container = this;
    ++tree->refCount;
    queueTree(tree);
    radiusSum += tree->sphere.radius;
    ++treeCount;
    return treeCount;
}

void SphereContainer::requeue(SphereTree* tree) {
    if (!tree || (tree->flags & SphereTree::kQueued)) {
        return;
    }
    ++tree->refCount;
    if (tree->parent) {
        tree->parent->removeChild(tree);
    }
    queueTree(tree);
}

void SphereContainer::insertPending() {
    if (queue.empty()) {
        return;
    }
    if (treeCount > 0) {
        const double mean = radiusSum / treeCount;
        cellSize = static_cast<float>(20.0 * mean);
        if (treeCount > 1000) {
            // Later trees weigh more: the history counts as 100 trees of the mean radius.
            treeCount = 100;
            radiusSum = 100.0 * mean;
        }
    }
    // Last queued first. A tree taken off the back before its insertion keeps the queue valid
    // should its refresh queue something again.
    while (!queue.empty()) {
        SphereTree* tree = queue.back();
        queue.pop_back();
        tree->refreshBounds();
        insertIntoHierarchy(tree, root);
        tree->flags &= ~SphereTree::kQueued;
        tree->release();
    }
}

void SphereContainer::insertIntoHierarchy(SphereTree* tree, SphereTree* node) {
    const BoundingSphere& placed = tree->sphere;
    SphereTree* growCell = nullptr;
    SphereTree* containingCell = nullptr;
    double containingDistanceSquared = 0.0;
    double bestGap = 1e9;  // distance + tree radius - cell radius of the best cell to grow
    for (SphereTree* cell = node->firstChild; cell; cell = cell->nextSibling) {
        if (!(cell->flags & SphereTree::kGroupingNode) || cell->childCount == 0) {
            continue;
        }
        const double distanceSquared = Vector3::difference(cell->sphere.centre, placed.centre).lengthSquared();
        const double distance = std::sqrt(distanceSquared);
        const double gap = distance + placed.radius - cell->sphere.radius;
        if (!containingCell) {
            if (gap < bestGap) {
                bestGap = gap;
                if (gap >= 0.0) {
                    growCell = cell;
                } else {
                    containingCell = cell;
                    containingDistanceSquared = distanceSquared;
                }
            }
        } else if (distanceSquared < containingDistanceSquared && gap < 0.0) {
            containingCell = cell;
            containingDistanceSquared = distanceSquared;
        }
    }

    if (containingCell) {
        containingCell->linkChild(tree);
        return;
    }
    if (growCell && growCell->sphere.radius + bestGap <= cellSize) {
        growCell->linkChild(tree);
        growCell->setSphere(BoundingSphere(growCell->sphere.centre,
                                           roundRadiusUp(growCell->sphere.radius + bestGap)));
        SphereTree::updateBoundsUpward(growCell, tree);
        // The grown cell may stick out of its parent now; without this the parent's stale
        // sphere could cull the whole cell while it is in view.
        SphereTree::updateBoundsUpward(node, growCell);
        return;
    }
    SphereTree* cell = new SphereTree(SphereTree::kGroupingNode);
    cell->container = this;
    cell->linkChild(tree);
    cell->setSphere(placed);
    node->linkChild(cell);
    SphereTree::updateBoundsUpward(node, cell);
    cell->release();  // node holds it now
}

void SphereContainer::render(const ViewFrustum& camera, bool inside) {
    insertPending();
    root->renderRecursive(camera, inside);
}

} // namespace vx3d
