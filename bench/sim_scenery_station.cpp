// Station and platform benchmarks: the station building made in code for a 40 m station, the
// platforms of a 100 m lift (geometry and display lists on the counting backend), and one
// frame's culling and drawing of a ride's station, gates, console and platforms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/track/TrackSegment.h"
#include "simulator/scenery/PlatformGeometry.h"
#include "simulator/scenery/RenderPlatforms.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/StationGeometry.h"
#include "simulator/track/RenderTrack.h"

namespace {

using vx3d::Vector3;

// A station, a transport run, a 100 m lift of three segments and a brake run, as on the demo
// ride: along +x from (-100, 2, 0).
void buildRide(TrackDocument& document) {
    auto at = [](float x, float y, Vector3 direction, int kind) {
        LayoutVertex v;
        v.position = Vector3(x, y, 0.0f);
        v.direction = direction;
        v.handleIn = v.handleOut = 6.0f;
        v.sectionKind = kind;
        return v;
    };
    const Vector3 east(1, 0, 0);
    const Vector3 climb(1, 0.6f, 0);
    const std::vector<LayoutVertex> layout = {
        at(-140, 2, east, 1), at(-100, 2, east, 3), at(-85, 2, east, 2), at(-55, 20, climb, 2),
        at(-25, 38, climb, 2), at(0, 50, east, 0),  at(40, 50, east, 4), at(70, 50, east, 0),
    };
    buildTrackLayout(document, layout, false);
    document.setStyle(0, 0);
}

void buildStraight(TrackDocument& document, float length) {
    std::vector<LayoutVertex> layout(2);
    for (int i = 0; i < 2; ++i) {
        layout[i].position = Vector3(0.0f, 0.0f, -length * static_cast<float>(i));
        layout[i].direction = Vector3(0.0f, 0.0f, -1.0f);
        layout[i].handleIn = layout[i].handleOut = length / 3.0f;
        layout[i].sectionKind = 1;
    }
    buildTrackLayout(document, layout, false);
}

void BM_BuildStationScene40m(benchmark::State& state) {
    TrackDocument document;
    buildStraight(document, 40.0f);
    StationShape shape;
    shape.rafters = true;
    for (auto _ : state) {
        VX3DScene* scene = buildStationScene(document, 0.0, 40.0, shape);
        if (scene == nullptr) {
            state.SkipWithError("no building");
            break;
        }
        scene->release();
    }
}
BENCHMARK(BM_BuildStationScene40m)->Unit(benchmark::kMillisecond);

void BM_LiftPlatformGeometry100m(benchmark::State& state) {
    TrackDocument document;
    buildRide(document);
    PlatformLayout layout;
    layout.left = layout.right = layout.centreFloor = layout.innerRailings = true;
    const double start = document.spline().getSegment(2)->startDistance;
    const double end = document.spline().getSegment(4)->endDistance;
    for (auto _ : state) {
        for (int j = 0; j < 8; ++j) {
            layout.start = start + (end - start) * j / 8;
            layout.end = start + (end - start) * (j + 1) / 8;
            benchmark::DoNotOptimize(buildLiftPlatformGeometry(document, layout));
        }
    }
    state.counters["metres"] = end - start;
}
BENCHMARK(BM_LiftPlatformGeometry100m)->Unit(benchmark::kMillisecond);

void BM_LiftPlatformLists100m(benchmark::State& state) {
    TrackDocument document;
    buildRide(document);
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    const double start = document.spline().getSegment(2)->startDistance;
    const double end = document.spline().getSegment(4)->endDistance;
    for (auto _ : state) {
        for (int j = 0; j < 8; ++j) {
            auto* platform = new RenderLiftPlatform(&document, start + (end - start) * j / 8,
                                                    start + (end - start) * (j + 1) / 8, 0.5f, -0.3f, 0xFFu, 1,
                                                    0xFF00u, true, true, 1);
            platform->release();
        }
    }
}
BENCHMARK(BM_LiftPlatformLists100m)->Unit(benchmark::kMillisecond);

// One frame of the station, its gates and console and every platform, from the station's
// queue, on the counting backend.
void BM_StationFrame(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    vx3d::createSphereContainer();
    TrackDocument document;
    buildRide(document);
    auto* scene = new SimObjectContainer;
    RenderTrack::createStations(&document, scene);
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    // At the queue's side of the station, 10 m off, looking across it.
    vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(120.0f, -4.0f, -10.0f);
    camera.setViewMatrix(view, true, false);
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (auto _ : state) {
        scene->drawIfVisible(&camera);
    }
    state.counters["objects"] = static_cast<double>(scene->getObjects().size());
    scene->release();
    vx3d::deleteSphereContainer();
    vx3d::releaseRenderStatesAndArrays();
}
BENCHMARK(BM_StationFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
