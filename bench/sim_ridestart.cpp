// The ride start of a big park: the 1000-segment circuit of the track-scene benchmarks
// (Schwarzkopf style, 8 trains of 6 cars) built into the ride's whole scene by the program's
// own builders on the real driver (run under xvfb-run; skipped without a display), split at the
// scene's progress reports; its static shadow at level 1 with and without the per-tile culling;
// and the two shadows compared texel by texel. With "--write-circuit FILE" the program writes
// the circuit as a track file instead, for timing the whole program's start on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/math/SphereContainer.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/scene/VX3DLight.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"
#include "simulator/scenery/StaticShadow.h"
#include "bench/ProgressSteps.h"
#include "model/tests/support/TrackBuilder.h"
#include "simulator/tests/support/FeatureCircuit.h"
#include "simulator/tests/support/ProgramSceneBuilders.h"
#include "simulator/tests/support/ShadowTileMasks.h"

namespace {

constexpr int kSchwarzkopf = 0;
const vx3d::Vector3 kGround[3] = {{-10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, -10.0f}};
// The sun of the default environment, as the ride passes it (set by prepare).
float kSun[4] = {0.0f, 1.0f, 0.0f, 0.0f};

// The circuit's 50 block brakes each end the block before a station, so each must hold a train
// to rest and move it on: they get drive tyres (without them the track is refused for 8 trains
// and the ride never starts). Returns the refusal, empty when the ride can start.
std::string buildCircuit(TrackDocument& document) {
    feature_circuit::build(document, kSchwarzkopf);
    document.rebuildTrains(8, 6, true);
    track_builder::giveBrakesDriveTyres(document);
    const SimulationRefusal refusal = document.explainValidation();
    return refusal.refused() ? "the circuit cannot be ridden: " + refusal.describe() : std::string();
}

// The program folder as the data tree, the ride's lights and environment, the program's scene
// builders and a GL context of the ride's window size, once; false without a display.
bool prepare(std::string& error) {
    static bool done = false;
    static bool ready = false;
    static std::string openError;
    if (!done) {
        done = true;
        vx3d::setLogEnabled(false);
        createGlobalServices();
        loadDefaultProperties();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        files->mountDirectory(std::filesystem::path(test_folders::programFolder()).string());
        vx3d::setFileSystemManager(std::move(files));
        static auto* context = new vx3d::system::HiddenGLContext;
        if (context->open(1280, 1024, openError)) {
            vx3d::gl::loadDispatch();
            vx3d::VX3DRenderer::init();
            createSimLights();
            registerSimLights();
            applySunSettings(*getGlobalProperties());
            std::copy(sunLight->position, sunLight->position + 4, kSun);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            new ProgramSceneBuilders(true);  // for the process's life
            ready = true;
        }
    }
    error = openError;
    return ready;
}

struct CircuitScene {
    explicit CircuitScene(bool vehicles) {
        refusal = buildCircuit(document);
        settings.setDefaults();
        settings.shadowlevel = 0;
        vx3d::createSphereContainer();
        scene = std::make_unique<SimScene>(&document, &settings, true, kSun, kGround[0], kGround[1], kGround[2],
                                           vehicles, 0.0f, 1.0f);
    }
    ~CircuitScene() {
        scene.reset();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::clearCachedObjects();
    }
    TrackDocument document;
    std::string refusal;
    SimSettings settings;
    std::unique_ptr<SimScene> scene;
};

// The level-1 static shadow of the scene's casters, culled per tile or not.
std::unique_ptr<StaticShadow> generateShadow(SimScene& scene, bool cull) {
    auto shadow = std::make_unique<StaticShadow>(-264.0f, -264.0f, 264.0f, 264.0f, 88.0f, 88.0f, 256, 256);
    shadow->addCaster(scene.trackScene);
    if (scene.supports != nullptr) {
        shadow->addCaster(scene.supports);
    }
    shadow->setGroundPlane(kSun, kGround[0], kGround[1], kGround[2]);
    shadow->cullTiles = cull;
    shadow->generate(&scene, 0.0f, 1.0f, false);
    glFinish();
    return shadow;
}

// The whole scene build with its trains, no static shadow; each counter is the mean time (ms)
// from one progress report to the next, named after the report that starts the step.
void BM_CircuitSceneBuild(benchmark::State& state) {
    std::string error;
    if (!prepare(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    ProgressSteps steps;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<TrackDocument>();
        if (const std::string refusal = buildCircuit(*document); !refusal.empty()) {
            state.SkipWithError(refusal.c_str());
            return;
        }
        SimSettings settings;
        settings.setDefaults();
        settings.shadowlevel = 0;
        vx3d::createSphereContainer();
        state.ResumeTiming();
        steps.start();
        auto scene = std::make_unique<SimScene>(document.get(), &settings, true, kSun, kGround[0], kGround[1],
                                                kGround[2], true, 0.0f, 1.0f);
        glFinish();
        steps.finish();
        state.PauseTiming();
        scene.reset();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::clearCachedObjects();
        state.ResumeTiming();
    }
    steps.report(state);
}
BENCHMARK(BM_CircuitSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The level-1 static shadow (36 tiles of 88 m) of the circuit's track scene, supports and
// world; argument 1 culls each tile's casters, 0 draws every caster into every tile.
void BM_CircuitStaticShadow(benchmark::State& state) {
    std::string error;
    if (!prepare(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    CircuitScene circuit(false);
    if (!circuit.refusal.empty()) {
        state.SkipWithError(circuit.refusal.c_str());
        return;
    }
    int shadowed = 0;
    for (auto _ : state) {
        std::unique_ptr<StaticShadow> shadow = generateShadow(*circuit.scene, state.range(0) != 0);
        shadowed = 0;
        for (const StaticShadow::Tile& tile : shadow->tiles) {
            shadowed += tile.hasShadow ? 1 : 0;
        }
    }
    state.counters["shadowed tiles"] = shadowed;
}
BENCHMARK(BM_CircuitStaticShadow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The culled tiles against the tiles that drew every caster, uncompressed so that the textures
// hold the masks: "differing tiles" must be 0.
void BM_CircuitCullingMatches(benchmark::State& state) {
    std::string error;
    if (!prepare(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    const vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    vx3d::RendererCapabilities caps = saved;
    caps.hasS3tc = false;
    vx3d::setRendererCapabilities(caps);
    CircuitScene circuit(false);
    if (!circuit.refusal.empty()) {
        state.SkipWithError(circuit.refusal.c_str());
        return;
    }
    ShadowTileMasks culled;
    ShadowTileMasks all;
    for (auto _ : state) {
        culled = ShadowTileMasks::read(*generateShadow(*circuit.scene, true));
        all = ShadowTileMasks::read(*generateShadow(*circuit.scene, false));
    }
    vx3d::setRendererCapabilities(saved);
    int differing = 0;
    for (size_t i = 0; i < all.masks.size(); ++i) {
        differing += culled.shadowed[i] != all.shadowed[i] || culled.masks[i] != all.masks[i] ? 1 : 0;
    }
    const std::string difference = culled.firstDifference(all, 256);
    if (!difference.empty()) {
        std::fprintf(stderr, "culled tiles differ: %s\n", difference.c_str());
    }
    state.counters["differing tiles"] = differing;
    state.counters["shadowed tiles"] = all.shadowedCount();
}
BENCHMARK(BM_CircuitCullingMatches)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-circuit") == 0) {
        installTrackFileFormat();
        TrackDocument document;
        buildCircuit(document);
        std::string error;
        if (document.saveTrack(argv[2], error) != 0) {
            std::fprintf(stderr, "could not write %s: %s\n", argv[2], error.c_str());
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
