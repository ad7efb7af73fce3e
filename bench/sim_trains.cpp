// Train rendering: one frame's update of the newer container for 8 trains of 8 cars (node
// times, wheel parts, matrices, lights and bounds), one frame of the older container for a
// wooden style's 8 trains of 8 cars (update and draw of every car at the finest level) and
// building the demo track's containers from models already in the cache. The models are the generated ones in the program folder;
// every GL call goes to the recording backend in counting mode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/EngineOptions.h"
#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "model/document/TrackDocument.h"
#include "model/train/Train.h"
#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainContainers.h"

namespace {

// The program folder beside this benchmark's folder (build/bench and build/bin).
std::filesystem::path programFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

// A counting GL driver, the program folder mounted, and a style-0 document of the given trains.
struct TrainBench {
    TrainBench(int trains, int cars) {
        vx3d::setRendererCapabilities({});
        vx3d::setDefaultEngineOptions();
        vx3d::VX3DRenderer::resetStateCache();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        files->mountDirectory(programFolder().string());
        vx3d::setFileSystemManager(std::move(files));
        document.setStyle(0, 0);
        document.rebuildTrains(trains, cars, true);
    }
    ~TrainBench() {
        vx3d::clearLocalRenderObjects();
        vx3d::clearCachedObjects();
        vx3d::releaseTransparentQueue();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::setFileSystemManager(nullptr);
    }

    vx3d::gl::RecordingBackend driver{vx3d::gl::RecordingBackend::Mode::Count};
    TrackDocument document;
};

// One frame's update of the newer container for trains of cars (the arguments).
void BM_NewContainerUpdate(benchmark::State& state) {
    TrainBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RenderNewTrainContainer* container = RenderTrack::createAdvancedTrainContainer(&bench.document);
    if (container->trains.empty() || container->trains[0]->entries.empty()) {
        state.SkipWithError("the generated car models are missing: build the assets first");
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < bench.document.trains().getTrainCount(); ++i) {
            Train& train = *bench.document.trains().getTrain(i);
            train.speed = 15.0f;
            train.harnessPosition = t - static_cast<float>(static_cast<int>(t));  // restraints moving
        }
        container->update(0.01f, 0);
    }
    int entries = 0;
    for (const AdvancedRenderTrain* train : container->trains) {
        entries += static_cast<int>(train->entries.size());
    }
    state.counters["models"] = entries;
    container->release();
}
// 8 trains of 8 cars, and the most trains a track holds (32) of 8 cars each.
BENCHMARK(BM_NewContainerUpdate)->Args({8, 8})->Args({32, 8})->Unit(benchmark::kMicrosecond);

// The wooden style of the two-seat trailered cars: display-list cars in the older container.
constexpr int kWoodenStyle = 9;

RenderOldTrainContainer* buildOldContainer(TrainBench& bench, benchmark::State& state) {
    vx3d::registerModelImporters();
    bench.document.setStyle(kWoodenStyle, 0);
    bench.document.rebuildTrains(8, 8, true);
    RenderOldTrainContainer* container = RenderTrack::createTrainContainer(&bench.document);
    if (container->trains.size() != 8) {
        state.SkipWithError("the generated car models are missing: build the assets first");
    }
    return container;
}

int carObjectsOf(const RenderOldTrainContainer& container) {
    int count = 0;
    for (const RenderTrain* train : container.trains) {
        for (const RenderCarObject* car : train->cars) {
            count += car != nullptr;
        }
        for (const RenderCarObject* bogie : train->bogies) {
            count += bogie != nullptr;
        }
    }
    return count;
}

void BM_OldContainerUpdate8x8(benchmark::State& state) {
    TrainBench bench(1, 1);
    RenderOldTrainContainer* container = buildOldContainer(bench, state);
    for (auto _ : state) {
        for (int i = 0; i < bench.document.trains().getTrainCount(); ++i) {
            Train& train = *bench.document.trains().getTrain(i);
            train.speed = 15.0f;
            train.harnessPosition = 0.5f;
        }
        container->update(0.01f, 0);
    }
    state.counters["cars"] = carObjectsOf(*container);
    container->release();
    vx3d::clearModelReaders();
}
BENCHMARK(BM_OldContainerUpdate8x8)->Unit(benchmark::kMicrosecond);

// Every car drawn untested at the finest level, so the figure is the whole train set's worst.
void BM_OldContainerDraw8x8(benchmark::State& state) {
    TrainBench bench(1, 1);
    RenderOldTrainContainer* container = buildOldContainer(bench, state);
    container->update(0.01f, 0);
    SimCamera camera;
    camera.drawAll = true;
    size_t calls = 0;
    for (auto _ : state) {
        const size_t before = bench.driver.totalCalls();
        container->draw(&camera, -1);
        calls = bench.driver.totalCalls() - before;
    }
    state.counters["cars"] = carObjectsOf(*container);
    state.counters["gl_calls"] = static_cast<double>(calls);
    container->release();
    vx3d::clearModelReaders();
}
BENCHMARK(BM_OldContainerDraw8x8)->Unit(benchmark::kMicrosecond);

// The demo track's two trains of six cars, built again with every model in the cache.
void BM_BuildDemoContainersFromCache(benchmark::State& state) {
    TrainBench bench(2, 6);
    RenderTrack::createAdvancedTrainContainer(&bench.document)->release();  // fills the cache
    int trains = 0;
    for (auto _ : state) {
        RenderNewTrainContainer* container = RenderTrack::createAdvancedTrainContainer(&bench.document);
        trains += container->getTrainCount();
        container->release();
    }
    state.counters["trains"] = static_cast<double>(trains) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildDemoContainersFromCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
