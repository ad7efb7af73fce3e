// The statistics dialog's height profile on the benchmarks' closed 1000-segment helix (about
// 4.7 km): opening it (samples every 2 m, scroll ranges, the first picture) and one picture at
// the largest horizontal zoom, where only the distances inside the window are sampled.
#include <benchmark/benchmark.h>

#include "bench/HelixLayout.h"
#include "editor/dialogs/StatisticsDialogModel.h"
#include "editor/dialogs/StatisticsGraphLayout.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"

namespace {

constexpr int kSegments = 1000;

void buildHelix(TrackDocument& document) { buildTrackLayout(document, helixLayout(kSegments), true); }

void openStatistics(benchmark::State& state) {
    TrackDocument document;
    buildHelix(document);
    const StatisticsDialogModel::Rect graph = StatisticsDialogModel::kInitialGraphRect;
    for (auto _ : state) {
        StatisticsGraphLayout layout(document);
        layout.showBlockBorders = true;
        layout.setClientSize(graph.width, graph.height);
        GraphPicture picture = layout.paint();
        benchmark::DoNotOptimize(picture);
    }
    state.counters["metres"] = document.spline().getTrackLength();
}
BENCHMARK(openStatistics)->Unit(benchmark::kMillisecond);

void paintAtLargestZoom(benchmark::State& state) {
    TrackDocument document;
    buildHelix(document);
    StatisticsGraphLayout layout(document);
    const StatisticsDialogModel::Rect graph = StatisticsDialogModel::kInitialGraphRect;
    layout.setClientSize(graph.width, graph.height);
    while (layout.getXScale() < StatisticsGraphLayout::kMaxXScale) {
        layout.zoomInX();
    }
    layout.scrollHorizontally(GraphScrollAction::Thumb, layout.getContentWidth() / 2);
    for (auto _ : state) {
        GraphPicture picture = layout.paint();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(paintAtLargestZoom)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
