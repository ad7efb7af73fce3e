// The wooden support plug-in: sampling a 1000-segment circuit and probing its clearance, in
// final (0) and simple (1) quality, and whole generations (collection, walkways, bents,
// compaction, delivery) per build style and preview mode on the demo track and on a
// 1000-segment circuit that crosses itself, and on a park circuit 1 and 2 km across, through
// the fake host with recording off. The demo track is read through the model library (as the
// tests read it); the plug-in links none of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/TrackSampling.h"
#include "plugins/woodsupports/tests/support/DemoTrack.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace {

using namespace woodsupports;
using woodsupports::testing::FakeHost;

// A circuit of radius 400 m (segments of about 2.5 m) inside the occupancy grid.
struct CircuitHost {
    CircuitHost() {
        resetModuleState();
        host.recording = false;
        woodsupports::testing::circuit(400.0f, 20.0f, 1000).loadInto(host);
        host.initPlugIn();
    }
    void collect(int32_t simpleQuality) {
        GenerationContext context;
        context.host = HostTrack(&moduleState().hostTable, host.handle());
        context.coaster = host.coaster;
        collectTrackData(build, simpleQuality, 0, context, moduleState().settings);
    }
    FakeHost host;
    SupportBuild build;
};

void BM_PrepareTrackSamples(benchmark::State& state) {
    CircuitHost circuit;
    const int32_t quality = int32_t(state.range(0));
    for (auto _ : state) {
        circuit.collect(quality);
        prepareTrackSamples(circuit.build);
        benchmark::DoNotOptimize(circuit.build.track.trackSamples.data());
    }
    state.counters["samples"] = double(circuit.build.track.sampleCount());
}
BENCHMARK(BM_PrepareTrackSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollisionProbes(benchmark::State& state) {
    CircuitHost circuit;
    circuit.collect(int32_t(state.range(0)));
    prepareTrackSamples(circuit.build);
    // Points in a band around the track, a third of them inside its clearance.
    std::vector<Vector3> probes;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 10000; ++i) {
        const float angle = next() * 6.2831853f;
        const float radius = 400.0f + (next() - 0.5f) * 8.0f;
        probes.push_back({radius * std::cos(angle), 20.0f + (next() - 0.5f) * 6.0f, radius * std::sin(angle)});
    }
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Vector3& probe : probes) {
            hits += collidesWithTrack(circuit.build.track, probe) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_CollisionProbes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A closed Lissajous curve (1 : 3) 960 m across that crosses itself twice, the two passes
// about 30 m apart in height at each crossing; 5-40 m up, banked up to 60 degrees either way.
woodsupports::testing::SyntheticTrack crossingCircuit() {
    constexpr float kPi = std::numbers::pi_v<float>;
    return woodsupports::testing::curve(
        [](float t) {
            const float a = 2.0f * kPi * t;
            return Vector3{480.0f * std::sin(a), 22.5f + 17.5f * std::cos(a), 480.0f * std::cos(3.0f * a)};
        },
        1000, true, [](float t) { return (60.0f * kPi / 180.0f) * std::sin(2.0f * kPi * 7.0f * t); });
}

// One whole generation per iteration: range(0) the build style, range(1) the preview mode
// (1 simple, 2 final quality).
void runWholeGenerations(benchmark::State& state, const woodsupports::testing::SyntheticTrack& track,
                         std::function<float(float, float)> terrain) {
    resetModuleState();
    FakeHost host;
    host.recording = false;
    track.loadInto(host);
    host.terrain = std::move(terrain);
    host.initPlugIn();
    moduleState().settings.buildStyle = int32_t(state.range(0));
    moduleState().settings.buildMode = int32_t(state.range(1));
    for (auto _ : state) {
        VXPlugInActivate(VX_ACTIVATE_TRACK_CHANGED, -1);
        benchmark::DoNotOptimize(host.beams.data());
    }
    // Each generation drops its build: the samples are counted on one made for the purpose.
    GenerationContext context;
    context.host = HostTrack(&moduleState().hostTable, host.handle());
    context.coaster = host.coaster;
    SupportBuild counted;
    collectTrackData(counted, int32_t(state.range(1)) == kBuildPreviewSimple ? 1 : 0, int32_t(state.range(0)), context,
                     moduleState().settings);
    prepareTrackSamples(counted);
    state.counters["samples"] = double(counted.track.sampleCount());
    state.counters["points"] = double(host.points.size());
    state.counters["footings"] = double(host.nodes.size());
    state.counters["links"] = double(host.beams.size());
    state.counters["planks"] = double(host.faces.size());
}

void BM_WholeRunDemoTrack(benchmark::State& state) {
    const woodsupports::testing::DemoTrack& demo = woodsupports::testing::demoTrack();
    if (!demo.loaded) {
        state.SkipWithError("the demo track is missing: build the assets first");
        return;
    }
    runWholeGenerations(state, demo.track, demo.terrain);
}
BENCHMARK(BM_WholeRunDemoTrack)->ArgsProduct({{0, 1, 2, 3}, {1, 2}})->Unit(benchmark::kMillisecond);

void BM_WholeRunCrossingCircuit(benchmark::State& state) {
    static const woodsupports::testing::SyntheticTrack track = crossingCircuit();
    runWholeGenerations(state, track, {});
}
BENCHMARK(BM_WholeRunCrossingCircuit)->ArgsProduct({{0, 1, 2, 3}, {1, 2}})->Unit(benchmark::kMillisecond);

// A park circuit of 1000 segments 1.0 x 0.65 km across, and the same circuit scaled to 2 km
// across (range(2): 1 or 2): final-quality previews per style; the larger one must stay within
// twice the time of the smaller, as its track is twice as long.
void BM_WholeRunParkCircuit(benchmark::State& state) {
    static const woodsupports::testing::SyntheticTrack small = woodsupports::testing::parkCircuit(1.0f);
    static const woodsupports::testing::SyntheticTrack large = woodsupports::testing::parkCircuit(2.0f);
    runWholeGenerations(state, state.range(2) == 2 ? large : small, {});
}
BENCHMARK(BM_WholeRunParkCircuit)->ArgsProduct({{0, 1, 2, 3}, {2}, {1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
