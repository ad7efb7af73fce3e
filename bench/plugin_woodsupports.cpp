// The wooden support plug-in's track data: sampling a 1000-segment circuit and probing its
// clearance, in final (0) and simple (1) quality, through the fake host with recording off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/TrackData.h"
#include "plugins/woodsupports/TrackSampling.h"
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
        collectTrackData(simpleQuality, 0, context);
    }
    FakeHost host;
};

void BM_PrepareTrackSamples(benchmark::State& state) {
    CircuitHost circuit;
    const int32_t quality = int32_t(state.range(0));
    for (auto _ : state) {
        circuit.collect(quality);
        prepareTrackSamples();
        benchmark::DoNotOptimize(trackData().trackSamples.data());
    }
    state.counters["samples"] = double(trackData().sampleCount());
}
BENCHMARK(BM_PrepareTrackSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollisionProbes(benchmark::State& state) {
    CircuitHost circuit;
    circuit.collect(int32_t(state.range(0)));
    prepareTrackSamples();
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
            hits += collidesWithTrack(probe) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_CollisionProbes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
