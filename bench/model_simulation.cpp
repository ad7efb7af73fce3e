// Microseconds per simulation step for 1, 8 and 32 trains on a flat 100-segment circuit of a
// station, block brakes and drive tyres.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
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
    // 100 segments of 12.57 m on a circle of 200 m radius: inside the world box, which would
    // clamp a larger circle's vertices and squash its segments.
    std::vector<int> kinds(100, kSectionTransport);
    kinds[0] = kSectionStation;
    for (size_t i = 2; i < kinds.size(); i += 3) {
        kinds[i] = kSectionBrake;  // 33 block brakes: room for 32 trains
    }
    TrackDocument document;
    track_builder::buildTrack(document, kinds, 12.566f, true);
    for (int i = 0; i < document.getSegmentCount(); ++i) {
        if (document.getSegment(i)->length < 12.0f) {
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
        const bool ok = document.stepSimulation(0.02f, nullptr);
        failed += ok ? 0 : 1;
        benchmark::DoNotOptimize(ok);
    }
    state.counters["gears"] = static_cast<double>(document.getTrain(0)->getGearCount());
    if (failed != 0) {
        // A failed step stops early (a train off the track or two trains overlapping): its
        // time says nothing about a real step.
        state.SkipWithError("simulation steps failed");
    }
}

} // namespace

BENCHMARK(simulationStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
