// Microseconds per simulation step for 1, 8 and 32 trains on a 190-segment circuit of a
// station, block brakes and drive tyres.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/BlockCircuit.h"
#include "model/train/Train.h"

namespace {

void simulationStep(benchmark::State& state) {
    const int trains = static_cast<int>(state.range(0));
    TrackDocument document;
    buildBlockCircuit(document);
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        if (document.spline().getSegment(i)->length < 10.0f) {
            state.SkipWithError("the circuit does not fit the world box");
            return;
        }
    }
    const int cars = carsForGears(document, 20);
    document.rebuildTrains(trains, cars, true);
    document.update(kChangeTrack);
    if (!document.setSimulationEnabled(true)) {
        state.SkipWithError("track not valid for the simulation");
        return;
    }
    long failed = 0;
    for (auto _ : state) {
        const bool ok = document.trains().stepSimulation(0.02f, nullptr);
        failed += ok ? 0 : 1;
        benchmark::DoNotOptimize(ok);
    }
    state.counters["gears"] = static_cast<double>(document.trains().getTrain(0)->getGearCount());
    state.counters["train_m"] = document.trains().getTrain(0)->length;
    state.counters["blocks"] = document.trains().getBlockCount();
    state.counters["failed"] = static_cast<double>(failed);
    if (failed != 0 && std::getenv("BENCH_IGNORE_FAILED") == nullptr) {
        // A failed step stops early (a train off the track or two trains overlapping): its
        // time says nothing about a real step.
        state.SkipWithError("simulation steps failed");
    }
}

} // namespace

BENCHMARK(simulationStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
