// Train rendering: one frame's update of the newer container for 8 trains of 8 cars (node
// times, wheel parts, matrices, lights and bounds) and building the demo track's containers
// from models already in the cache. The models are the generated ones in the program folder;
// every GL call goes to the recording backend in counting mode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/EngineOptions.h"
#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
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

void BM_NewContainerUpdate8x8(benchmark::State& state) {
    TrainBench bench(8, 8);
    RenderNewTrainContainer* container = RenderTrack::createAdvancedTrainContainer(&bench.document);
    if (container->trains.empty() || container->trains[0]->entries.empty()) {
        state.SkipWithError("the generated car models are missing: build the assets first");
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < bench.document.getTrainCount(); ++i) {
            Train& train = *bench.document.getTrain(i);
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
BENCHMARK(BM_NewContainerUpdate8x8)->Unit(benchmark::kMicrosecond);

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
