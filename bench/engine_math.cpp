// Sphere-tree benchmarks: the culling walk and the container's insertion of queued trees.
// Trees are spread at random (fixed seed) over a world box; "fixed world" keeps the track
// world's 440 x 150 x 440 m box whatever the count, "constant density" grows the box with the
// count so the number of cells grows with it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/SphereContainer.h"
#include "engine/platform/Random.h"

namespace {

using vx3d::BoundingSphere;
using vx3d::SphereContainer;
using vx3d::SphereTree;
using vx3d::Vector3;
using vx3d::ViewFrustum;

// The stand-in for a drawable: counts what the walk hands it.
class CountingTree : public SphereTree {
public:
    CountingTree(long* draws, const BoundingSphere& s) : SphereTree(0), draws_(draws) {
        setSphere(s);
        ownSphere = s;
        flags |= kOwnGeometry;
    }
    void draw(const ViewFrustum&) override { ++*draws_; }

private:
    long* draws_;
};

float uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(vx3d::randomNumber()) / vx3d::kRandomMax;
}

// Queues count trees of radius 0.5..3 m; halfWidth is half the world's extent in x and z.
void addTrees(SphereContainer& container, long* draws, int count, float halfWidth) {
    vx3d::seedRandom(12345);
    for (int i = 0; i < count; ++i) {
        const Vector3 centre(uniform(-halfWidth, halfWidth), uniform(0.0f, 150.0f),
                             uniform(-halfWidth, halfWidth));
        auto* tree = new CountingTree(draws, BoundingSphere(centre, uniform(0.5f, 3.0f)));
        container.add(tree);
        tree->release();
    }
}

// Half the extent for a world of about 25 trees per 1000 m^2 of ground at 10k trees.
float constantDensityHalfWidth(int count) {
    return 220.0f * std::sqrt(static_cast<float>(count) / 10000.0f);
}

// A camera 2 m above the ground at the world's edge looking along +x, as a rider would.
ViewFrustum riderCamera(float halfWidth) {
    ViewFrustum camera;
    camera.setPerspective(0.9599311f, 4.0f / 3.0f, 0.5f, 1000.0f);
    vx3d::Matrix4 placement = vx3d::Matrix4::makeTranslation(-halfWidth, 2.0f, 0.0f);
    placement.rotateY(-1.5707964f);  // -Z (the view direction) onto +x
    vx3d::Matrix4 view = placement;
    view.invertRigid();
    camera.setCameraMatrix(view, 0);
    return camera;
}

void BM_CullingWalk(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float halfWidth = 220.0f;
    long draws = 0;
    SphereContainer container;
    addTrees(container, &draws, count, halfWidth);
    container.insertPending();
    const ViewFrustum camera = riderCamera(halfWidth);
    draws = 0;
    for (auto _ : state) {
        container.render(camera, false);
    }
    state.counters["drawn"] = static_cast<double>(draws) / static_cast<double>(state.iterations());
    state.counters["cells"] = container.getCellCount();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CullingWalk)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void insertBenchmark(benchmark::State& state, bool constantDensity, bool useCellIndex) {
    const int count = static_cast<int>(state.range(0));
    const float halfWidth = constantDensity ? constantDensityHalfWidth(count) : 220.0f;
    long draws = 0;
    int cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* container = new SphereContainer;
        container->useCellIndex = useCellIndex;
        addTrees(*container, &draws, count, halfWidth);
        state.ResumeTiming();
        container->insertPending();
        state.PauseTiming();
        cells = container->getCellCount();
        delete container;
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * count);
}

// Cell grid on (as shipped) and off (every cell scanned per tree, for comparison).
void BM_InsertPendingFixedWorld(benchmark::State& state) {
    insertBenchmark(state, false, true);
}
BENCHMARK(BM_InsertPendingFixedWorld)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_InsertPendingConstantDensity(benchmark::State& state) {
    insertBenchmark(state, true, true);
}
BENCHMARK(BM_InsertPendingConstantDensity)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_InsertPendingFixedWorldFullScan(benchmark::State& state) {
    insertBenchmark(state, false, false);
}
BENCHMARK(BM_InsertPendingFixedWorldFullScan)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_InsertPendingConstantDensityFullScan(benchmark::State& state) {
    insertBenchmark(state, true, false);
}
BENCHMARK(BM_InsertPendingConstantDensityFullScan)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
