#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/SectionFactory.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

// A closed circuit of n segments on a 200 m circle, every tenth segment a station, lift,
// transport or brake in turn.
void buildCircuit(TrackDocument& document, int n) {
    document.clear();
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float x = 200.0f * std::cos(a);
        const float z = 200.0f * std::sin(a);
        const float tx = -std::sin(a) * 0.3f;
        const float tz = std::cos(a) * 0.3f;
        auto* vertex = new BezrVertex(x - tx, 10.0f, z - tz, x, 10.0f, z, x + tx, 10.0f, z + tz, 0.1 * std::sin(a));
        vertex->isFirst = i == 0;
        document.spline.insert(vertex, document.spline.getCount());
    }
    for (int i = 0; i < n; ++i) {
        const int kind = i % 10 == 0 ? 1 + (i / 10) % 4 : kSectionTrack;
        document.spline.insert(new TrackSegment(createSection(kind, &document)), 2 * i + 1);
    }
    document.spline.closeRing();
}

void BM_SaveTrack(benchmark::State& state) {
    TrackDocument document;
    buildCircuit(document, static_cast<int>(state.range(0)));
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        vx3d::intern::MemoryFile file;
        writeTrackFile(document, file, error);
        bytes = file.getSize();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadTrack(benchmark::State& state) {
    TrackDocument source;
    buildCircuit(source, static_cast<int>(state.range(0)));
    vx3d::intern::MemoryFile file;
    std::string error;
    writeTrackFile(source, file, error);
    for (auto _ : state) {
        TrackDocument document;
        document.clear();
        if (readTrackFile(document, file, error) != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(document.getSegmentCount());
    }
}

} // namespace

BENCHMARK(BM_SaveTrack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
