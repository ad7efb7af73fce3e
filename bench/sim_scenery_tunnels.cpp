// Ride equipment benchmarks: the model tunnel's build for a 100 m run from the generated pieces,
// a 100 m wooden tunnel, one frame of the demo track's chain and tunnel drawing on the
// recording backend in counting mode, and one frame's update of 200 brake controllers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/import/ModelImporters.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/support/TestFolders.h"
#include "model/device/BrakeDevice.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/DeviceControllers.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/track/RenderTrack.h"

namespace {

// The program folder's data, the ride's defaults and lights, a counting GL driver.
struct Ride {
    // The driver member is constructed before this body runs, so GL calls made during setup
    // already have a backend. What is set up here is global rather than held in the object, so
    // each benchmark that needs it makes one Ride and lets the destructor take it down before the
    // next starts.
    Ride() {
        createGlobalServices();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        files->mountDirectory(test_folders::programFolder());
        vx3d::setFileSystemManager(std::move(files));
        vx3d::registerModelImporters();
        installTrackFileFormat();
        createSimLights();
        registerSimLights();
        vx3d::createSphereContainer();
    }
    // Global services go last because they were created first. Members are destroyed after this
    // body, so the driver is still alive while cached objects and render states are released.
    ~Ride() {
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        vx3d::releaseRenderStatesAndArrays();
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
        vx3d::setFileSystemManager(nullptr);
        destroyGlobalServices();
    }
    vx3d::gl::RecordingBackend driver{vx3d::gl::RecordingBackend::Mode::Count};
};

// A flat circle of 100 m circumference, a tunnel all round.
void buildRound(TrackDocument& document) {
    // Radius is circumference over two pi: 100 / 6.2831855 is about 15.9 m, so the 0 to 100 range
    // passed to the tunnel builders goes once round.
    std::vector<LayoutVertex> circle = circleLayout(8, 100.0f / 6.2831855f, 2.0f);
    buildTrackLayout(document, circle, true);
}

void BM_TunnelModel100m(benchmark::State& state) {
    // Declared before the document so that it is destroyed after it; the global services outlast
    // the track that was built with them.
    Ride ride;
    TrackDocument document;
    buildRound(document);
    for (auto _ : state) {
        buildTunnelModel(&document, 0.0, 100.0, 0xFF808080u, 1.43f, 0.0f, 0.9f, 0x3);
        // Resetting between builds stays off the clock. The sphere container is replaced, not just
        // deleted, because the next build and the Ride destructor both expect one to exist.
        state.PauseTiming();
        vx3d::deleteSphereContainer();
        vx3d::createSphereContainer();
        vx3d::releaseRenderStatesAndArrays();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TunnelModel100m)->Unit(benchmark::kMillisecond);

void BM_WoodyTunnel100m(benchmark::State& state) {
    Ride ride;
    TrackDocument document;
    buildRound(document);
    for (auto _ : state) {
        auto* tunnel = new RenderWoodyTunnel(&document, 0.0, 100.0, 3.0f, 3.5f, 0.0f, 0.9f, 0x3);
        // Makes the built array count as used, so the optimiser can't discard the work. The
        // release that follows is inside the timed loop, so this figure covers construction and
        // destruction together.
        benchmark::DoNotOptimize(tunnel->vertexArray);
        tunnel->release();
    }
}
BENCHMARK(BM_WoodyTunnel100m)->Unit(benchmark::kMillisecond);

// The demo track's chains and tunnel (wooden and model), drawn from inside the tunnel with
// everything visible.
void BM_DemoEquipmentFrame(benchmark::State& state) {
    Ride ride;
    TrackDocument document;
    auto file = vx3d::createNormalFile(test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack");
    // A null file is caught before it is dereferenced, and load reports success as 0. Returning
    // here is fine because the timing loop has not begun.
    if (!file || document.load(*file) != 0) {
        state.SkipWithError("the demo track is missing");
        return;
    }
    // Argument 0 keeps the style loaded from the file and 1 replaces it. The change has to precede
    // createTunnels, which builds from the document.
    if (state.range(0) != 0) {
        document.setStyle(9, 0);  // wooden: plank-box tunnels
    }
    auto* container = new SimObjectContainer;
    RenderTrack::createTunnels(&document, container);
    RenderTrack::createStations(&document, container);
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    camera.drawAll = true;
    // Drops the calls counted while loading and building, so the counter holds those of the frames
    // alone.
    ride.driver.clear();
    for (auto _ : state) {
        container->drawIfVisible(&camera);
        vx3d::renderWorld(camera.frustum.viewFrustum, true);
    }
    // kAvgIterations divides the total by the iteration count: 5000 calls over 100 iterations
    // shows as 50.
    state.counters["calls/frame"] =
        benchmark::Counter(static_cast<double>(ride.driver.totalCalls()), benchmark::Counter::kAvgIterations);
    container->release();
}
BENCHMARK(BM_DemoEquipmentFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BrakeControllers200(benchmark::State& state) {
    auto* node = new VX3DHelperNode;
    // Controllers receive raw device pointers. Allocating each device separately keeps its address
    // fixed while the vector grows, and the devices are freed at scope end, after the controllers
    // are released.
    std::vector<std::unique_ptr<BrakeDevice>> devices;
    std::vector<RenderBrakeController*> controllers;
    for (int i = 0; i < 200; ++i) {
        auto* model = new VX3DMovingObject;
        for (int k = 0; k < 4; ++k) {
            // All 800 node objects (200 models of 4) share the one helper node, whose creating
            // reference is given up only after the loop.
            auto* object = new VX3DMovingNodeObject(node);
            model->addNodeObject(object, true);
            object->release();
        }
        devices.push_back(std::make_unique<BrakeDevice>());
        auto* controller = new RenderBrakeController(devices.back().get(), model);
        controller->halfLength = 500;
        model->release();
        controllers.push_back(controller);
    }
    node->release();
    int now = 0;
    for (auto _ : state) {
        // Milliseconds, matching the 0.016 s step passed to update.
        now += 16;
        for (size_t i = 0; i < devices.size(); ++i) {
            // Each device flips every 800 ms, or 50 frames, and neighbours are opposite. At 784
            // device 0 is off and device 1 on; at 800 they swap. Exactly 100 of the 200 are
            // therefore active in any frame.
            devices[i]->active = ((now / 800 + static_cast<int>(i)) & 1) != 0 ? 1 : 0;
        }
        for (RenderBrakeController* controller : controllers) {
            controller->update(0.016f, now);
        }
    }
    for (RenderBrakeController* controller : controllers) {
        controller->release();
    }
}
BENCHMARK(BM_BrakeControllers200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
