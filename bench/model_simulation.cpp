// Microseconds per simulation step for 1, 2, 4, 8 and 32 trains on a 190-segment circuit of a
// station, block brakes and drive tyres. A ride that fails a step over its first 1000 s, or in
// which no train stops at the station then, is reported as an error, not timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BlockCircuit.h"
#include "model/train/Train.h"

namespace {

// Long enough for the one train, which leaves the station at the start, to come round to it
// again (a lap takes about 860 s); several trains reach it within the first minutes. With 32
// trains the station lets one through every 100 s or so, so not every train stops there in this
// time: the check asks that stops happen, not that every train has made one.
constexpr float kCheckedSeconds = 1000.0f;

// What keeps the ride from being a real one over its first kCheckedSeconds: a failed step, or
// no train stopping at the station; empty when it rides. Counts the station stops made.
std::string rideFault(TrackDocument& document, int& stationStops) {
    TrainSet& trains = document.trains();
    const auto stops = [&trains] {
        int sum = 0;
        for (int t = 0; t < trains.getTrainCount(); ++t) sum += trains.getTrain(t)->stationStops;
        return sum;
    };
    const int stopsBefore = stops();
    for (int i = 0; i < static_cast<int>(kCheckedSeconds / 0.02f); ++i) {
        if (!trains.stepSimulation(0.02f, nullptr)) {
            return "a simulation step failed at " + std::to_string(static_cast<int>(0.02f * static_cast<float>(i))) +
                   " s";
        }
    }
    stationStops = stops() - stopsBefore;
    if (stationStops == 0) {
        return "no train stopped at the station in " + std::to_string(static_cast<int>(kCheckedSeconds)) + " s";
    }
    return {};
}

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
    const SimulationRefusal refusal = document.explainValidation();
    if (refusal.refused() || !document.setSimulationEnabled(true)) {
        state.SkipWithError(("track not valid for the simulation: " + refusal.describe()).c_str());
        return;
    }
    // The figure is that of a real ride: the trains stop at the station and no step fails over
    // the first minutes (untimed), or the benchmark reports the fault instead of a time.
    int stationStops = 0;
    if (const std::string fault = rideFault(document, stationStops); !fault.empty()) {
        state.SkipWithError(fault.c_str());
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
    state.counters["station_stops"] = stationStops;
    if (failed != 0 && std::getenv("BENCH_IGNORE_FAILED") == nullptr) {
        // A failed step stops early (a train off the track or two trains overlapping): its
        // time says nothing about a real step.
        state.SkipWithError("simulation steps failed");
    }
}

} // namespace

BENCHMARK(simulationStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
