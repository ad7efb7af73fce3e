// Microseconds per simulation step for 1, 8 and 32 trains on a 190-segment circuit of a
// station, block brakes and drive tyres.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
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
    // Two laps round the world box at heights 10 to 70 m, one lap on the outside, the other
    // inside it, crossing 60 m apart: 190 segments of about 12.6 m inside the box, which would
    // clamp the vertices of one circle this long and squash its segments (11.5 to 13.7 m each
    // here). A block every 63 m
    // keeps 32 trains of 38.6 m apart.
    std::vector<int> kinds(190, kSectionTransport);
    kinds[0] = kSectionStation;
    for (size_t i = 5; i < kinds.size(); i += 5) {
        kinds[i] = kSectionBrake;  // 37 block brakes: room for 32 trains
    }
    TrackDocument document;
    track_builder::buildCircuitAlong(document, kinds, [](float t) {
        const double angle = 4.0 * 3.141592653589793 * t;
        const double radius = 190.0 + 15.0 * std::cos(0.5 * angle);
        return vx3d::Vector3(static_cast<float>(radius * std::cos(angle)), static_cast<float>(40.0 + 30.0 * std::sin(0.5 * angle)),
                             static_cast<float>(radius * std::sin(angle)));
    });
    // The tyres of the segments behind a block brake push with 0.6 g on every gear they hold:
    // the brakes act from the first car on, at 3 g, and have tyres to send a held train on.
    for (size_t i = 5; i < kinds.size(); i += 5) {
        auto* brake = dynamic_cast<BrakeSection*>(document.getSegment(static_cast<int>(i))->getSection());
        brake->setBrakeParameters(5.5556f, 29.45f, 1.3889f, 0.0f, true);
        brake->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false, 0.0f);
    }
    for (int i = 0; i < document.getSegmentCount(); ++i) {
        if (document.getSegment(i)->length < 10.0f) {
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
    state.counters["train_m"] = document.getTrain(0)->length;
    state.counters["blocks"] = document.getBlockCount();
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
