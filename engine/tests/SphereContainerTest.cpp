#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/math/SphereContainer.h"
#include "engine/platform/Random.h"

using vx3d::BoundingSphere;
using vx3d::SphereContainer;
using vx3d::SphereTree;
using vx3d::Vector3;
using vx3d::ViewFrustum;

namespace {

class CountingTree : public SphereTree {
public:
    CountingTree(int* draws, const BoundingSphere& s) : SphereTree(0), draws_(draws) {
        setSphere(s);
        ownSphere = s;
        flags |= kOwnGeometry;
    }
    void draw(const ViewFrustum&) override { ++*draws_; }

private:
    int* draws_;
};

// Adds a tree and drops the creator's reference: the container keeps it alive.
SphereTree* addTree(SphereContainer& c, int* draws, const BoundingSphere& s) {
    auto* t = new CountingTree(draws, s);
    c.add(t);
    t->release();
    return t;
}

void expectEveryCellInsideTheRoot(const SphereContainer& c) {
    for (SphereTree* cell = c.root->firstChild; cell; cell = cell->nextSibling) {
        EXPECT_TRUE(vx3d::sphereContainsSphere(cell->sphere, c.root->sphere));
        for (SphereTree* t = cell->firstChild; t; t = t->nextSibling) {
            EXPECT_TRUE(vx3d::sphereContainsSphere(t->sphere, cell->sphere));
        }
    }
}

} // namespace

TEST(SphereContainer, CellSizeFollowsTheMeanRadius) {
    SphereContainer c;
    int draws = 0;
    c.insertPending();
    EXPECT_EQ(c.cellSize, 1.0f);  // nothing added yet

    EXPECT_EQ(c.add(new CountingTree(&draws, {{0, 0, 0}, 1})), 1);
    c.queue.back()->release();
    addTree(c, &draws, {{5, 0, 0}, 3});
    EXPECT_TRUE(c.queue.back()->flags & SphereTree::kQueued);
    c.insertPending();
    EXPECT_FLOAT_EQ(c.cellSize, 40.0f);  // 20 x mean radius 2
    EXPECT_TRUE(c.queue.empty());
    EXPECT_EQ(c.getCellCount(), 1);  // the second tree grew the first one's cell
    expectEveryCellInsideTheRoot(c);
}

TEST(SphereContainer, StatisticsRescaleAfterAThousandTrees) {
    SphereContainer c;
    int draws = 0;
    for (int i = 0; i < 1001; ++i) {
        addTree(c, &draws, {{static_cast<float>(i % 40), 0, static_cast<float>(i / 40)}, 0.5f});
    }
    c.insertPending();
    EXPECT_EQ(c.treeCount, 100);
    EXPECT_DOUBLE_EQ(c.radiusSum, 50.0);
    EXPECT_FLOAT_EQ(c.cellSize, 10.0f);
    expectEveryCellInsideTheRoot(c);

    ViewFrustum everything;
    everything.setPerspective(3.0f, 1.0f, 0.01f, 1e5f);
    vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(0, -500, 0);
    view.preRotateX(1.5707964f);  // look straight down from 500 m
    everything.setCameraMatrix(view, 0);
    c.render(everything, false);
    EXPECT_EQ(draws, 1001);
}

TEST(SphereContainer, ATreeThatFitsNoCellGetsACellOfItsOwn) {
    struct PlacementCase {
        const char* name;
        BoundingSphere second;
        int cells;
    };
    // The first tree makes a cell of radius 1; cellSize becomes 20 x the mean radius.
    const PlacementCase cases[] = {
        {"inside the first cell", {{0.2f, 0, 0}, 0.5f}, 1},
        {"near enough to grow it", {{10, 0, 0}, 1}, 1},
        {"too far to grow it", {{100, 0, 0}, 1}, 2},
    };
    for (const auto& pc : cases) {
        SphereContainer c;
        int draws = 0;
        addTree(c, &draws, {{0, 0, 0}, 1});
        c.insertPending();
        addTree(c, &draws, pc.second);
        c.insertPending();
        EXPECT_EQ(c.getCellCount(), pc.cells) << pc.name;
        expectEveryCellInsideTheRoot(c);
    }
}

TEST(SphereContainer, TheNearestContainingCellWins) {
    // Two overlapping cells made while cellSize stays 1 (no statistics), so neither can grow
    // into the other. The newer cell comes first in the root's list; the tree placed last lies
    // inside both and nearer to the older one, which must win.
    SphereContainer c;
    int draws = 0;
    auto insertFrozen = [&](const BoundingSphere& s) {
        SphereTree* t = addTree(c, &draws, s);
        c.treeCount = 0;
        c.radiusSum = 0.0;
        c.insertPending();
        return t;
    };
    SphereTree* older = insertFrozen({{0, 0, 0}, 20});
    SphereTree* newer = insertFrozen({{30, 0, 0}, 20});
    ASSERT_EQ(c.getCellCount(), 2);
    ASSERT_EQ(c.root->firstChild, newer->parent);
    SphereTree* placed = insertFrozen({{12, 0, 0}, 1});
    EXPECT_EQ(placed->parent, older->parent);
    EXPECT_EQ(c.cellSize, 1.0f);
}

TEST(SphereContainer, AMovedTreeIsGrownIntoOrRequeued) {
    SphereContainer c;
    int draws = 0;
    SphereTree* t = addTree(c, &draws, {{0, 0, 0}, 1});
    addTree(c, &draws, {{0, 0, 0}, 1});
    c.insertPending();  // cellSize 20
    SphereTree* cell = t->parent;
    ASSERT_NE(cell, nullptr);

    // A short move: the cell grows to hold the tree.
    t->ownSphere.centre.set(3, 0, 0);
    t->flags |= SphereTree::kBoundsStale;
    t->refreshBounds();
    EXPECT_EQ(t->parent, cell);
    EXPECT_TRUE(vx3d::sphereContainsSphere(t->sphere, cell->sphere));
    expectEveryCellInsideTheRoot(c);

    // A long move: the tree leaves its cell and waits for reinsertion.
    t->ownSphere.centre.set(500, 0, 0);
    t->flags |= SphereTree::kBoundsStale;
    t->refreshBounds();
    EXPECT_EQ(t->parent, nullptr);
    ASSERT_EQ(c.queue.size(), 1u);
    EXPECT_EQ(c.queue.back(), t);
    EXPECT_EQ(c.treeCount, 2);  // requeueing leaves the statistics alone
    c.insertPending();
    EXPECT_NE(t->parent, nullptr);
    EXPECT_NE(t->parent, cell);
    expectEveryCellInsideTheRoot(c);
}

// Places the same random trees in two containers, one with the cell grid and one scanning
// every cell, with moves and requeues between batches: every tree must land in the same cell.
TEST(SphereContainer, TheCellGridChoosesTheSameCellsAsTheFullScan) {
    SphereContainer indexed;
    SphereContainer scanned;
    scanned.useCellIndex = false;
    int draws = 0;
    std::vector<SphereTree*> a, b;
    vx3d::seedRandom(99);
    auto uniform = [](float low, float high) {
        return low + (high - low) * static_cast<float>(vx3d::randomNumber()) / vx3d::kRandomMax;
    };
    for (int batch = 0; batch < 6; ++batch) {
        const float radiusScale = batch == 3 ? 8.0f : 1.0f;  // one batch of much larger trees
        for (int i = 0; i < 500; ++i) {
            const BoundingSphere s({uniform(-200, 200), uniform(0, 150), uniform(-200, 200)},
                                   uniform(0.2f, 3.0f) * radiusScale);
            a.push_back(addTree(indexed, &draws, s));
            b.push_back(addTree(scanned, &draws, s));
        }
        indexed.insertPending();
        scanned.insertPending();
        for (size_t i = 0; i < a.size(); i += 7) {  // move some: short hops and long jumps
            const float hop = (i % 2) ? 2.0f : 150.0f;
            for (SphereTree* t : {a[i], b[i]}) {
                t->ownSphere.centre.x += hop;
                t->flags |= SphereTree::kBoundsStale;
                t->refreshBounds();
            }
        }
        indexed.insertPending();
        scanned.insertPending();
        ASSERT_EQ(indexed.getCellCount(), scanned.getCellCount()) << "batch " << batch;
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i]->parent->sphere, b[i]->parent->sphere) << "batch " << batch << " tree " << i;
        }
    }
    expectEveryCellInsideTheRoot(indexed);
}

TEST(SphereContainer, ANonFiniteTreeLeavesTheCellSizeAlone) {
    SphereContainer c;
    int draws = 0;
    addTree(c, &draws, {{0, 0, 0}, 1});
    addTree(c, &draws, {{0, 0, 0}, std::numeric_limits<float>::infinity()});
    addTree(c, &draws, {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1});
    EXPECT_EQ(c.treeCount, 2);
    c.insertPending();
    EXPECT_FLOAT_EQ(c.cellSize, 20.0f);
    SphereTree* later = addTree(c, &draws, {{3, 0, 0}, 1});
    c.insertPending();
    EXPECT_NE(later->parent, nullptr);
    c.render(ViewFrustum(), false);  // walks past the broken spheres without trouble
}

TEST(SphereContainer, AddingTwiceQueuesOnce) {
    SphereContainer c;
    int draws = 0;
    SphereTree* t = addTree(c, &draws, {{0, 0, 0}, 1});
    EXPECT_EQ(c.add(t), 1);
    EXPECT_EQ(c.queue.size(), 1u);
    EXPECT_EQ(t->refCount, 1);
}

TEST(SphereContainer, TreesOutlivingTheContainerForgetIt) {
    int draws = 0;
    auto* kept = new CountingTree(&draws, {{0, 0, 0}, 1});
    auto* queued = new CountingTree(&draws, {{0, 0, 0}, 1});
    {
        SphereContainer c;
        c.add(kept);
        c.insertPending();
        c.add(queued);
    }
    EXPECT_EQ(kept->parent, nullptr);
    EXPECT_EQ(kept->container, nullptr);
    EXPECT_EQ(queued->container, nullptr);
    EXPECT_FALSE(queued->flags & SphereTree::kQueued);
    kept->flags |= SphereTree::kBoundsStale;
    kept->refreshBounds();  // must not touch the dead container
    kept->release();
    queued->release();
}

namespace {

// Logs its number when drawn; may take another tree out of its cell when drawn.
class LoggingTree : public SphereTree {
public:
    LoggingTree(std::vector<int>* log, int number, const BoundingSphere& s)
        : SphereTree(0), log_(log), number_(number) {
        setSphere(s);
        ownSphere = s;
        flags |= kOwnGeometry;
    }
    void draw(const ViewFrustum&) override {
        log_->push_back(number_);
        if (victim != nullptr && victim->parent != nullptr) {
            victim->parent->removeChild(victim);
            victim = nullptr;
        }
    }

    SphereTree* victim = nullptr;

private:
    std::vector<int>* log_;
    int number_;
};

// A world of trees (every 50th hidden from the camera's mask, every 40th with two children of
// its own), the same for the same seed.
std::vector<LoggingTree*> plantWorld(SphereContainer& container, std::vector<int>& log, int count, uint32_t seed) {
    vx3d::seedRandom(seed);
    auto uniform = [](float low, float high) {
        return low + (high - low) * static_cast<float>(vx3d::randomNumber()) / vx3d::kRandomMax;
    };
    std::vector<LoggingTree*> trees;
    for (int i = 0; i < count; ++i) {
        const BoundingSphere s({uniform(-220, 220), uniform(0, 150), uniform(-220, 220)}, uniform(0.5f, 3.0f));
        auto* tree = new LoggingTree(&log, i, s);
        if (i % 50 == 0) {
            tree->cameraMask = 0x2;
        }
        if (i % 40 == 0) {
            for (int k = 1; k <= 2; ++k) {
                auto* child = new LoggingTree(&log, -(i * 10 + k), BoundingSphere(s.centre, s.radius * 0.5f));
                tree->addChild(child);
                child->release();
            }
            tree->updateBounds();
        }
        container.add(tree);
        tree->release();
        trees.push_back(tree);
    }
    container.insertPending();
    return trees;
}

ViewFrustum acrossTheWorld() {
    ViewFrustum camera;
    camera.setPerspective(0.9599311f, 4.0f / 3.0f, 0.5f, 1000.0f);
    vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(-220.0f, 2.0f, 0.0f);
    view.rotateY(-1.5707964f);
    view.invertRigid();
    camera.setCameraMatrix(view, 0);
    camera.cameraMask = 0x1;
    return camera;
}

} // namespace

// The container walks its cells and trees from an array in walk order; it must draw exactly
// what the walk along the sibling links draws, in the same order, also after trees were
// added, moved and taken out.
TEST(SphereContainer, TheWalkOrderDrawsWhatTheLinkedWalkDraws) {
    SphereContainer container;
    std::vector<int> log;
    std::vector<LoggingTree*> trees = plantWorld(container, log, 3000, 21);
    const ViewFrustum camera = acrossTheWorld();
    auto compare = [&](const char* when) {
        container.insertPending();
        log.clear();
        container.root->renderRecursive(camera, false);
        const std::vector<int> linked = log;
        log.clear();
        container.render(camera, false);
        EXPECT_EQ(log, linked) << when;
        EXPECT_GT(linked.size(), 100u) << when;
        EXPECT_LT(linked.size(), trees.size()) << when;
    };
    compare("planted");
    compare("again");
    for (size_t i = 0; i < trees.size(); i += 13) {
        trees[i]->ownSphere.centre.z += i % 2 ? 1.5f : 120.0f;
        trees[i]->flags |= SphereTree::kBoundsStale;
        trees[i]->refreshBounds();
    }
    compare("moved");
    for (size_t i = 5; i < trees.size(); i += 17) {
        trees[i]->parent->removeChild(trees[i]);  // the last reference: the tree is gone
        trees[i] = nullptr;
    }
    compare("removed");
    auto* late = new LoggingTree(&log, 99999, BoundingSphere({0.0f, 2.0f, 0.0f}, 2.0f));
    container.add(late);
    late->release();
    compare("added");
}

// A draw that takes a tree out of the hierarchy ends the array walk; the rest is walked along
// the links, as the linked walk does it.
TEST(SphereContainer, ADrawThatChangesTheHierarchyFinishesTheWalkAlongTheLinks) {
    std::vector<int> linkedLog;
    std::vector<int> walkLog;
    SphereContainer linked;
    SphereContainer walked;
    std::vector<LoggingTree*> a = plantWorld(linked, linkedLog, 2000, 5);
    std::vector<LoggingTree*> b = plantWorld(walked, walkLog, 2000, 5);
    const ViewFrustum camera = acrossTheWorld();
    // The first tree drawn takes out the last one drawn, which lies in a later cell.
    linkedLog.clear();
    linked.root->renderRecursive(camera, false);
    ASSERT_GT(linkedLog.size(), 10u);
    const int first = *std::find_if(linkedLog.begin(), linkedLog.end(), [](int n) { return n >= 0; });
    const int last = *std::find_if(linkedLog.rbegin(), linkedLog.rend(), [](int n) { return n >= 0; });
    ASSERT_NE(a[static_cast<size_t>(first)]->parent, a[static_cast<size_t>(last)]->parent);
    a[static_cast<size_t>(first)]->victim = a[static_cast<size_t>(last)];
    b[static_cast<size_t>(first)]->victim = b[static_cast<size_t>(last)];
    linkedLog.clear();
    walkLog.clear();
    linked.root->renderRecursive(camera, false);
    walked.render(camera, false);
    EXPECT_EQ(walkLog, linkedLog);
    EXPECT_EQ(std::count(walkLog.begin(), walkLog.end(), last), 0);
}
