// Microseconds per simulation step for 1, 8 and 32 trains on a flat 300-segment circuit of
// stations, block brakes and drive tyres.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

// Car count that gives trains of at least 20 gears.
int carsForGears(TrackDocument& document, int gears) {
    for (int cars = 1; cars < 40; ++cars) {
        document.rebuildTrains(1, cars, true);
        if (document.getTrain(0)->getGearCount() >= gears) {
            return cars;
        }
    }
    return 40;
}

void simulationStep(benchmark::State& state) {
    const int trains = static_cast<int>(state.range(0));
    std::vector<int> kinds(300, kSectionTransport);
    kinds[0] = kSectionStation;
    for (size_t i = 6; i < kinds.size(); i += 8) {
        kinds[i] = kSectionBrake;  // 37 block brakes: room for 32 trains
    }
    TrackDocument document;
    track_builder::buildTrack(document, kinds, 12.0f, true);
    const int cars = carsForGears(document, 20);
    document.rebuildTrains(trains, cars, true);
    document.update(kChangeTrack);
    if (!document.setSimulationEnabled(true)) {
        state.SkipWithError("track not valid for the simulation");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.stepSimulation(0.02f, nullptr));
    }
    state.counters["gears"] = static_cast<double>(document.getTrain(0)->getGearCount());
}

} // namespace

BENCHMARK(simulationStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
