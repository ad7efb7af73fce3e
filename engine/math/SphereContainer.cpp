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
    // A non-finite radius would turn the cell size into NaN for good, and no cell could grow
    // again: such a tree is placed but left out of the statistics.
    if (std::isfinite(tree->sphere.radius)) {
        radiusSum += tree->sphere.radius;
        ++treeCount;
    }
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

void SphereContainer::cellChanged(SphereTree* cell) {
    cellIndex_.cellChanged(cell);
}

void SphereContainer::cellDestroyed(const SphereTree* cell) {
    walkOrderValid_ = false;
    cellIndex_.removeCell(cell);
}

// The cells of node that may take tree, each with a sequence that orders them as node's child
// list does (a higher sequence comes first).
void SphereContainer::gatherCandidates(const SphereTree* tree, SphereTree* node) {
    if (node == root && useCellIndex) {
        // A cell can only hold the tree or be grown to it within cellSize of its centre, and
        // no cell farther away can beat one that qualifies (its gap is larger), so the cells
        // within cellSize plus the largest gridded radius decide. The metre of slack absorbs
        // rounding of the float centres.
        cellIndex_.prepare(cellSize);
        const double reach = (double(cellSize) + cellIndex_.largeRadius()) * 1.001 + 1.0;
        cellIndex_.query(tree->sphere.centre, reach, candidates_);
        return;
    }
    candidates_.clear();
    uint64_t sequence = static_cast<uint64_t>(node->childCount);
    for (SphereTree* cell = node->firstChild; cell; cell = cell->nextSibling) {
        candidates_.push_back({cell, sequence--, cell->sphere});
    }
}

void SphereContainer::insertIntoHierarchy(SphereTree* tree, SphereTree* node) {
    const BoundingSphere& placed = tree->sphere;
    gatherCandidates(tree, node);
    // Over the cells in list order: the nearest cell that holds the tree wins (the earlier one
    // on a tie); without one, the cell whose sphere would grow least (the earlier on a tie).
    SphereTree* growCell = nullptr;
    uint64_t growSequence = 0;
    SphereTree* containingCell = nullptr;
    uint64_t containingSequence = 0;
    double containingDistanceSquared = 0.0;
    double bestGap = 1e9;  // distance + tree radius - cell radius of the best cell to grow
    // A cell qualifies only while it is a grouping node with trees (a cell whose trees all
    // moved away stays empty); that is checked only for a cell about to become the best, so
    // the loop reads the copied spheres and not the cells.
    const auto qualifies = [](const SphereTree* cell) {
        return (cell->flags & SphereTree::kGroupingNode) && cell->childCount > 0;
    };
    for (const SphereCellIndex::Candidate& candidate : candidates_) {
        const BoundingSphere& cellSphere = candidate.sphere;
        const double distanceSquared = Vector3::difference(cellSphere.centre, placed.centre).lengthSquared();
        const double gap = std::sqrt(distanceSquared) + placed.radius - cellSphere.radius;
        if (gap < 0.0) {
            if ((!containingCell || distanceSquared < containingDistanceSquared ||
                 (distanceSquared == containingDistanceSquared && candidate.sequence > containingSequence)) &&
                qualifies(candidate.cell)) {
                containingCell = candidate.cell;
                containingSequence = candidate.sequence;
                containingDistanceSquared = distanceSquared;
            }
        } else if ((gap < bestGap || (gap == bestGap && growCell && candidate.sequence > growSequence)) &&
                   qualifies(candidate.cell)) {
            bestGap = gap;
            growCell = candidate.cell;
            growSequence = candidate.sequence;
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
    cell->linkChild(tree);
    cell->setSphere(placed);
    cell->container = this;
    node->linkChild(cell);
    if (node == root) {
        cellIndex_.addCell(cell);
    }
    SphereTree::updateBoundsUpward(node, cell);
    cell->release();  // node holds it now
}

void SphereContainer::buildWalkOrder() {
    walkOrder_.clear();
    for (SphereTree* cell = root->firstChild; cell; cell = cell->nextSibling) {
        const size_t at = walkOrder_.size();
        walkOrder_.push_back({cell, 0});
        for (SphereTree* tree = cell->firstChild; tree; tree = tree->nextSibling) {
            walkOrder_.push_back({tree, 0});
        }
        walkOrder_[at].trees = static_cast<int>(walkOrder_.size() - at - 1);
    }
    walkOrderValid_ = true;
}

// The walk of SphereTree::renderRecursive from the root, visiting the same nodes in the same
// order, over the walk-order array.
void SphereContainer::render(const ViewFrustum& camera, bool inside) {
    insertPending();
    if (!walkOrderValid_) {
        buildWalkOrder();
    }
    bool cellsInside = true;
    if (!root->passesCulling(camera, inside, cellsInside)) {
        return;
    }
    root->draw(camera);
    constexpr size_t kFetchAhead = 8;
    const size_t count = walkOrder_.size();
    for (size_t i = 0; i < count;) {
        SphereTree* cell = walkOrder_[i].node;
        const size_t end = i + 1 + static_cast<size_t>(walkOrder_[i].trees);
        bool childrenInside = true;
        if (!cell->passesCulling(camera, cellsInside, childrenInside)) {
            i = end;
            continue;
        }
        // Saved before the draws, as the linked walk saves each next sibling.
        SphereTree* nextCell = cell->nextSibling;
        cell->draw(camera);
        if (!walkOrderValid_) {
            renderLinked(camera, cell->firstChild, childrenInside, nextCell, cellsInside);
            return;
        }
        for (size_t k = i + 1; k < end; ++k) {
            if (k + kFetchAhead < count) {
                __builtin_prefetch(&walkOrder_[k + kFetchAhead].node->sphere);
            }
            SphereTree* tree = walkOrder_[k].node;
            SphereTree* next = tree->nextSibling;
            tree->renderRecursive(camera, childrenInside);
            if (!walkOrderValid_) {
                renderLinked(camera, next, childrenInside, nextCell, cellsInside);
                return;
            }
        }
        i = end;
    }
}

void SphereContainer::renderLinked(const ViewFrustum& camera, SphereTree* child, bool childrenInside,
                                   SphereTree* nextCell, bool cellsInside) {
    while (child) {
        SphereTree* next = child->nextSibling;
        child->renderRecursive(camera, childrenInside);
        child = next;
    }
    while (nextCell) {
        SphereTree* next = nextCell->nextSibling;
        nextCell->renderRecursive(camera, cellsInside);
        nextCell = next;
    }
}

} // namespace vx3d
