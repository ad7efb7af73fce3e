// The editor's picking and mouse editing under a real driver (run under Xvfb): a click pick and a
// full-window rubber band in the top view at 1024 x 768 over a 1000-segment circuit with 2000
// tubes and 500 trees, the pick without GL, a terraform hover over 409 x 409 cells, a drag step
// of 100 vertices and an inside-3D preview frame with 32 trains.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BlockCircuit.h"
#include "bench/EditorBenchTrack.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/FrameClock.h"
#include "editor/scene/VXScene.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/EditorView.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/render/GL.h"
#include "model/scenery/SceneryObject.h"
#include "model/terrain/TerrainMap.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// One hidden window and context for the whole run; null without a display.
vx3d::system::HiddenGLContext* context() {
    static auto* made = [] {
        auto* c = new vx3d::system::HiddenGLContext;
        std::string error;
        if (c->open(kWidth, kHeight, error)) {
            vx3d::gl::loadDispatch();
        }
        return c;
    }();
    return made->isOpen() ? made : nullptr;
}

// The scene over the bench circuit with 500 trees, its drawing resources made, the top view
// showing the whole world.
struct PickingScene {
    PickingScene() {
        TrackDocument& document = *scene.getDocument();
        buildBenchTrack(document, 1000);
        for (int i = 0; i < 500; ++i) {
            const float x = -200.0f + static_cast<float>(i % 25) * 16.0f;
            const float z = -200.0f + static_cast<float>(i / 25) * 20.0f;
            document.scenery().addScenery(new SceneryObject({x, 0.0f, z}, 1 + i % 3));
        }
        document.update(0xFFFFFFFFu);
        scene.endSession(nullptr);
        scene.OnInitGL();
        scene.setViewportSize(kWidth, kHeight);
        EditorView* top = scene.getView(VXScene::kTopView);
        scene.setCurrentView(top);
        top->scale = 1.7f;  // 440 m in 748 pixels
        top->setupProjection(kWidth, kHeight, 0, 0, false, 0, 0, 0, 0);
    }
    ~PickingScene() { scene.deinitGL(); }

    std::pair<int, int> pixelOf(const vx3d::Vector3& world) {
        int pixel[2] = {0, 0};
        scene.getCurrentView()->worldToScreen(pixel, world, kWidth, kHeight);
        return {pixel[0], pixel[1]};
    }

    VXScene scene;
};

bool haveContext(benchmark::State& state) {
    if (context() == nullptr) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return false;
    }
    return true;
}

void BM_ClickPick(benchmark::State& state) {
    if (!haveContext(state)) return;
    PickingScene bench;
    const auto [x, y] = bench.pixelOf(bench.scene.getDocument()->spline().getVertex(250)->getPosition());
    PickObject* found = nullptr;
    for (auto _ : state) {
        int point = 0;
        found = bench.scene.getPicker().pick(x, y, x, y, point, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_ClickPick)->Unit(benchmark::kMillisecond);

void BM_RubberBandPick(benchmark::State& state) {
    if (!haveContext(state)) return;
    PickingScene bench;
    for (auto _ : state) {
        int point = 0;
        benchmark::DoNotOptimize(bench.scene.getPicker().pick(0, 0, kWidth - 1, kHeight - 1, point, true));
    }
}
BENCHMARK(BM_RubberBandPick)->Unit(benchmark::kMillisecond);

void BM_FindPickObjectAt(benchmark::State& state) {
    if (!haveContext(state)) return;
    PickingScene bench;
    const vx3d::Vector3 at = bench.scene.getDocument()->spline().getVertex(250)->getPosition();
    for (auto _ : state) {
        int point = 0;
        benchmark::DoNotOptimize(bench.scene.getPicker().findPickObjectAt(at, point));
    }
}
BENCHMARK(BM_FindPickObjectAt)->Unit(benchmark::kMicrosecond);

// The 3D view over a 409 x 409 terrain of 1.1 m cells, the mouse moving in terraform mode.
void BM_TerraformHover(benchmark::State& state) {
    if (!haveContext(state)) return;
    VXScene scene;
    auto map = std::make_unique<TerrainMap>(409, 409, 1.1f, 1.1f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    map->updatePlanes(-1, -1, -1, -1);
    scene.getDocument()->setTerrainMap(std::move(map));
    scene.setViewportSize(kWidth, kHeight);
    scene.setCurrentView(scene.get3DView());
    DDDEditorView* camera = scene.get3DView();
    camera->position.set(0.0f, 40.0f, 150.0f);
    camera->pitch = -20.0f;
    camera->setupProjection(kWidth, kHeight, 0, 0, false, 0, 0, 0, 0);
    editorOptions().editMode = EditMode::kTerraform;
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % kWidth;
        scene.getSelectionDrag().onMouseMove(x, kHeight / 2 + 100);
    }
    state.counters["shown"] = scene.getSelectionDrag().getTerraformBrush().shown ? 1.0 : 0.0;
    editorOptions().editMode = EditMode::kSelectModify;
}
BENCHMARK(BM_TerraformHover)->Unit(benchmark::kMicrosecond);

// One step of a mouse move of 100 selected vertices (the track follows each step).
void BM_DragStep100Vertices(benchmark::State& state) {
    VXScene scene;
    TrackDocument& document = *scene.getDocument();
    buildBenchTrack(document, 1000);
    scene.endSession(nullptr);
    for (int i = 0; i < 100; ++i) {
        document.spline().getVertex(i * 10)->selected = true;
    }
    scene.getSelectionDrag().beginMoveSelection(document, {0.01f, 0.0f, 0.0f}, true, 0, 0.0f, 0.0f);
    float direction = -0.01f;
    for (auto _ : state) {
        scene.getSelectionDrag().moveSelection({direction, 0.0f, 0.0f}, true, 0, 0.0f, 0.0f);
        direction = -direction;
    }
    scene.getSelectionDrag().endMoveSelection();
}
BENCHMARK(BM_DragStep100Vertices)->Unit(benchmark::kMillisecond);

uint32_t benchNow = 1;
uint32_t benchClock() { return benchNow; }

// One preview frame of 20 ms with 32 trains running.
void BM_PreviewStep32Trains(benchmark::State& state) {
    VXScene scene;
    TrackDocument& document = *scene.getDocument();
    buildBlockCircuit(document);
    document.rebuildTrains(32, carsForGears(document, 20), true);
    document.update(kChangeTrack);
    scene.endSession(nullptr);
    scene.getInsidePreview().setSimulationRunning(true);
    if (document.trains().simulation().running == 0) {
        state.SkipWithError("track not valid for the simulation");
        return;
    }
    previewFrameClock().setSource(benchClock);
    for (auto _ : state) {
        benchNow += 20;
        scene.getInsidePreview().stepInsidePreview();
    }
    state.counters["running"] = document.trains().simulation().running;
    previewFrameClock().setSource({});
    scene.getInsidePreview().setSimulationRunning(false);
}
BENCHMARK(BM_PreviewStep32Trains)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
