// Ride scene benchmarks: the per-object sphere test of SimObject (two atan2 per object, an
// empty draw), one scene frame's culling and GL submission on the recording backend in
// counting mode, and the scene build per step as its progress reports split it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ProgressSteps.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/BackgroundPanorama.h"
#include "simulator/scenery/RenderSky.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"

namespace {

class EmptyObject : public SimObject {
public:
    EmptyObject() : SimObject(1.0f + static_cast<float>(vx3d::randomNumber() % 8)) {}
    void draw(SimCamera*) override { ++draws; }
    static inline int64_t draws = 0;
};

// Eye 2 m above the middle of a 2 km square, looking along -z with the ride's projection.
SimCamera rideCamera() {
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    camera.setViewMatrix(vx3d::Matrix4::makeTranslation(0.0f, -2.0f, 0.0f), true, false);
    return camera;
}

SimObjectContainer* scatteredObjects(int count) {
    vx3d::seedRandom(1);
    auto* container = new SimObjectContainer;
    for (int i = 0; i < count; ++i) {
        auto* object = new EmptyObject;
        const float x = static_cast<float>(vx3d::randomNumber() % 2000) - 1000.0f;
        const float z = static_cast<float>(vx3d::randomNumber() % 2000) - 1000.0f;
        object->setCenter(vx3d::Vector3(x, static_cast<float>(vx3d::randomNumber() % 40), z));
        container->addObject(object);
        object->release();
    }
    return container;
}

void BM_DrawIfVisible(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SimObjectContainer* objects = scatteredObjects(count);
    SimCamera camera = rideCamera();
    EmptyObject::draws = 0;
    for (auto _ : state) {
        objects->drawIfVisible(&camera);
    }
    state.counters["drawn"] = static_cast<double>(EmptyObject::draws) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    objects->release();
}
BENCHMARK(BM_DrawIfVisible)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The ride's environment and the global stores for a scene build.
struct SceneWorld {
    SceneWorld() {
        vx3d::logOpen();
        vx3d::setLogEnabled(false);
        createGlobalServices();
        loadDefaultProperties();  // the three tree kinds
        createSimLights();
        settings.setDefaults();
    }
    ~SceneWorld() {
        destroySimLights();
        destroyGlobalServices();
        vx3d::deleteSphereContainer();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::logClose();
    }
    std::unique_ptr<SimScene> build() {
        const float sun[4] = {0.3f, 1.0f, 0.2f, 0.0f};
        return std::make_unique<SimScene>(&document, &settings, true, sun, vx3d::Vector3(-10, 0.01f, 10),
                                          vx3d::Vector3(10, 0.01f, 10), vx3d::Vector3(10, 0.01f, -10), true, 0.0f, 1.0f);
    }
    TrackDocument document;
    SimSettings settings;
};

// One frame as the ride draws the scene's members: sky, clouds, panorama, the track scene's
// sphere tests (2000 objects stand in for its segments and equipment) and the world walk over
// the 1860 background trees.
void BM_SceneFrame(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    SceneWorld world;
    std::unique_ptr<SimScene> scene = world.build();
    SimObjectContainer* stand = scatteredObjects(2000);
    scene->trackScene->addObject(stand);
    stand->release();
    scene->camera = rideCamera();
    const vx3d::Vector3 eye(0.0f, 2.0f, 0.0f);
    for (auto _ : state) {
        scene->drawSky(eye, true, false);
        scene->sky->drawClouds();
        scene->background->draw(eye);
        scene->trackScene->drawIfVisible(&scene->camera);
        vx3d::renderWorld(scene->camera.frustum.viewFrustum, false);
    }
    state.counters["gl calls"] = static_cast<double>(counting.totalCalls()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The build split at its progress reports: each counter is the mean time (ms) from one report
// to the next, named after the report that starts the step. The 1860 background trees are
// compiled into world objects (createscenery); terrain, supports, trains and shadows join
// when their modules install builders.
void BM_SceneBuild(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    SceneWorld world;
    ProgressSteps steps;
    for (auto _ : state) {
        steps.start();
        std::unique_ptr<SimScene> scene = world.build();
        steps.finish();
        state.PauseTiming();
        scene.reset();
        vx3d::releaseRenderStatesAndArrays();
        state.ResumeTiming();
    }
    steps.report(state);
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
