// Milliseconds to rebuild 32 trains of 32 cars of the style whose trains have the most cars and
// gears, together with the section list of a flat 300-segment circuit (what a track load or a
// style change costs the track document).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

// The style whose 32-car train has the most cars and gears.
unsigned heaviestStyle() {
    unsigned best = 0;
    int mostParts = 0;
    for (unsigned id = 0; id < 100; ++id) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        if (style == nullptr) {
            continue;
        }
        std::unique_ptr<Train> train(style->buildTrain(0, 32, true));
        const int parts = train->getCarCount() + train->getGearCount();
        if (parts > mostParts) {
            mostParts = parts;
            best = id;
        }
    }
    return best;
}

void rebuildTrains(benchmark::State& state) {
    const int trains = static_cast<int>(state.range(0));
    const int cars = static_cast<int>(state.range(1));
    // 300 segments of 4 m on a circle of 191 m radius, inside the world box.
    std::vector<int> kinds(300, kSectionTransport);
    kinds[0] = kSectionStation;
    for (size_t i = 5; i < kinds.size(); i += 9) {
        kinds[i] = kSectionBrake;
    }
    TrackDocument document;
    track_builder::buildTrack(document, kinds, 4.0f, true);
    const unsigned style = heaviestStyle();
    document.setStyle(static_cast<int>(style), 1);
    for (auto _ : state) {
        document.rebuildTrains(trains, cars, true);
        benchmark::DoNotOptimize(document.getTrainCount());
    }
    state.counters["style"] = static_cast<double>(style);
    state.counters["cars"] = static_cast<double>(document.getTrain(0)->getCarCount());
    state.counters["gears"] = static_cast<double>(document.getTrain(0)->getGearCount());
}

} // namespace

BENCHMARK(rebuildTrains)->Args({32, 32})->Args({1, 8})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
