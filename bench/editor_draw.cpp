// The editor's scene pass on a large scene: the closed 1000-segment circuit with 1000 rail
// connectors and 2000 tubes, 500 trees, 100 placed scene objects (unbound: no model library is
// loaded, so each costs its visibility step only) and a 409 x 409 terrain with water, drawn in
// the top view and the 3D view. drawScene runs against the recording backend in count mode
// (the CPU cost of the pass itself); the frame runs against Mesa under Xvfb at 1024 x 768,
// ended by glFinish, to compare with the editing view's 20 ms redraw timer. A drag step moves
// one selected vertex as the mouse does (the track follows), then draws the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/EditorBenchTrack.h"
#include "editor/scene/VXScene.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/EditorView.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"
#include "engine/render/RecordingBackend.h"
#include "model/track/BezrVertex.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/terrain/TerrainMap.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void fillScene(TrackDocument& document) {
    buildBenchTrack(document, 1000);
    for (int i = 0; i < 500; ++i) {
        const float x = -200.0f + float(i % 25) * 16.0f;
        const float z = -200.0f + float(i / 25) * 20.0f;
        document.scenery().addScenery(new SceneryObject(vx3d::Vector3(x, 0.0f, z), 1 + i % 10));
    }
    for (int i = 0; i < 100; ++i) {
        const vx3d::Vector3 at(-150.0f + float(i % 10) * 30.0f, 0.0f, -150.0f + float(i / 10) * 30.0f);
        document.scenery().addSceneObjectInstance(
            new SceneObjectInstance(at, "bench", "bench.3ds", 1.0f, vx3d::Vector3()));
    }
    auto map = std::make_unique<TerrainMap>(409, 409, 1.1f, 1.1f, 16.0f, 64.0f, true, 2.0f, 8.0f, 128);
    document.setTerrainMap(std::move(map));
}

// The top view at scale 2 showing the whole circuit, or the 3D camera above it looking down
// the track.
void useView(VXScene& scene, int index) {
    EditorView& view = *scene.getView(index);
    scene.setCurrentView(&view);
    if (index == VXScene::k3DView) {
        auto& camera = static_cast<DDDEditorView&>(view);
        camera.position = vx3d::Vector3(0.0f, 40.0f, 120.0f);
        camera.pitch = 15.0f;
        view.setupProjection(kWidth, kHeight, 0, 0, false, 0, 0, 0, 0);
    } else {
        view.scale = 2.0f;
        const int scroll = static_cast<int>(220.0f * 2.0f + 50.0f - kWidth * 0.5f);
        view.setupProjection(kWidth, kHeight, scroll, static_cast<int>(220.0f * 2.0f + 50.0f - kHeight * 0.5f), false,
                             0, 0, 0, 0);
    }
}

void BM_DrawSceneCounted(benchmark::State& state) {
    vx3d::gl::RecordingBackend recording(vx3d::gl::RecordingBackend::Mode::Count);
    VXScene scene;
    fillScene(*scene.getDocument());
    scene.OnInitGL();
    useView(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.drawScene(false, kWidth, kHeight);
    }
    state.counters["GL calls"] = double(recording.totalCalls()) / double(state.iterations());
    scene.deinitGL();
}
BENCHMARK(BM_DrawSceneCounted)->Arg(VXScene::kTopView)->Arg(VXScene::k3DView)->Unit(benchmark::kMillisecond);

// The scene filled and set up in a hidden Mesa window of the benchmark's size, with the view
// of the benchmark's argument; false (the benchmark skipped) without a context.
bool openSceneWindow(benchmark::State& state, vx3d::system::HiddenGLContext& context, VXScene& scene) {
    std::string error;
    if (!context.open(kWidth, kHeight, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return false;
    }
    vx3d::gl::loadDispatch();
    fillScene(*scene.getDocument());
    scene.OnInitGL();
    scene.setViewportSize(kWidth, kHeight);
    useView(scene, static_cast<int>(state.range(0)));
    return true;
}

// The second argument 0 draws around the list cache, every call sent as before it existed.
void BM_DrawFrameMesa(benchmark::State& state) {
    vx3d::system::HiddenGLContext context;
    VXScene scene;
    if (!openSceneWindow(state, context, scene)) return;
    scene.getResources().lists.setEnabled(state.range(1) != 0);
    scene.drawFrame();  // the lists are compiled once, before the timing
    for (auto _ : state) {
        scene.drawFrame();
        glFinish();
    }
    scene.deinitGL();
}
BENCHMARK(BM_DrawFrameMesa)
    ->Args({VXScene::kTopView, 0})
    ->Args({VXScene::kTopView, 1})
    ->Args({VXScene::k3DView, 0})
    ->Args({VXScene::k3DView, 1})
    ->Unit(benchmark::kMillisecond);

void BM_VertexDragStepMesa(benchmark::State& state) {
    vx3d::system::HiddenGLContext context;
    VXScene scene;
    if (!openSceneWindow(state, context, scene)) return;
    TrackDocument& document = *scene.getDocument();
    document.spline().getVertex(500)->selected = true;
    scene.drawFrame();
    scene.getSelectionDrag().beginMoveSelection(document, vx3d::Vector3(0.1f, 0.0f, 0.0f), true, 0, 0.0f, 0.0f);
    for (auto _ : state) {
        // Always onwards: a step back would find the lists of the shape before still there.
        scene.getSelectionDrag().moveSelection(vx3d::Vector3(0.02f, 0.01f, 0.0f), true, 0, 0.0f, 0.0f);
        scene.drawFrame();
        glFinish();
    }
    scene.getSelectionDrag().endMoveSelection();
    scene.deinitGL();
}
BENCHMARK(BM_VertexDragStepMesa)->Arg(VXScene::kTopView)->Arg(VXScene::k3DView)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
