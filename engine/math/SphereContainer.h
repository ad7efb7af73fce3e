#pragma once
#include <vector>

#include "engine/math/SphereCellIndex.h"
#include "engine/math/SphereTree.h"
#include "engine/math/ViewFrustum.h"

namespace vx3d {

// The world's sphere hierarchy: a root whose children are cells (grouping nodes) whose
// children are the added trees. A tree is queued by add() and placed at the next
// insertPending() into the nearest cell that holds it, into a cell that may grow to hold it
// (up to cellSize), or into a new cell of its own. cellSize follows 20 times the mean radius
// of the trees added, weighted towards recent ones. Main thread only.
class SphereContainer {
public:
    SphereContainer();
    ~SphereContainer();  // releases the queued trees (last first) and the root

    SphereContainer(const SphereContainer&) = delete;
    SphereContainer& operator=(const SphereContainer&) = delete;

    // Takes a reference and queues tree; returns the number of trees added. A tree already
    // waiting in a queue is not queued twice; one with a non-finite radius is queued but not
    // counted.
    int add(SphereTree* tree);
    // Takes a reference, takes tree out of its parent and queues it again; the statistics
    // stay as they are.
    void requeue(SphereTree* tree);
    void insertPending();
    void insertIntoHierarchy(SphereTree* tree, SphereTree* node);
    // insertPending, then the culling walk from the root.
    void render(const ViewFrustum& camera, bool inside);

    int getCellCount() const { return root->childCount; }

    // Called by the root's cells when their sphere changes or they are destroyed.
    void cellChanged(SphereTree* cell);
    void cellDestroyed(const SphereTree* cell);
    // Called by the root and the cells when a child joins or leaves them.
    void hierarchyChanged() { walkOrderValid_ = false; }

    double radiusSum = 0.0;  // of the trees added, rescaled after 1000 of them
    int treeCount = 0;
    float cellSize = 1.0f;
    std::vector<SphereTree*> queue;  // one reference each
    SphereTree* root;
    // Placing a tree under the root looks only at the cells near it (a grid over the cells'
    // centres) instead of scanning every cell; the choice of cell is the same either way.
    // Off, every cell is scanned: kept to check and measure the grid against.
    bool useCellIndex = true;

private:
    void queueTree(SphereTree* tree);
    void gatherCandidates(const SphereTree* tree, SphereTree* node);

    void buildWalkOrder();
    // Walks the rest of the hierarchy through the sibling links, from child (of cell) on and
    // then from nextCell on: what the walk falls back to when a draw changed the hierarchy.
    void renderLinked(const ViewFrustum& camera, SphereTree* child, bool childrenInside, SphereTree* nextCell,
                      bool cellsInside);

    // The cells and their trees in the order the walk visits them: each cell, then its
    // children. Walking this array instead of chasing sibling pointers lets the trees ahead be
    // fetched from memory while the current one is tested. Rebuilt after the root's or a
    // cell's children change; each entry of a cell holds the number of its trees.
    struct WalkEntry {
        SphereTree* node;
        int trees;
    };
    std::vector<WalkEntry> walkOrder_;
    bool walkOrderValid_ = false;
    SphereCellIndex cellIndex_;
    std::vector<SphereCellIndex::Candidate> candidates_;  // reused between insertions
};

} // namespace vx3d
