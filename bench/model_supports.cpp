// Addressing the ends of every tube, as the track file's tube writer does on each save. Tubes
// that end on rail connectors are the costly case: their address is found by a walk over the
// segments, so one walk per tube end makes a save quadratic in the number of supports. The
// writer builds one node-to-address map per save instead. saveTrackWithTubes times a whole
// save of such a track.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/track/TrackSegment.h"

namespace {

constexpr int kSegments = 100;

// A straight track of 100 segments with connectorsPerSegment rail connectors on each, and
// one free node per rail connector joined to it by tubesPerNode tubes (to distinct nodes).
struct SupportedTrack {
    explicit SupportedTrack(int tubes) {
        for (int i = 1; i <= kSegments; ++i) {
            document.addVertex(vx3d::Vector3(0.0f, 20.0f, -10.0f * static_cast<float>(i)), kSectionTrack, false);
        }
        const int connectorsPerSegment = tubes / kSegments;
        for (int s = 0; s < kSegments; ++s) {
            for (int c = 0; c < connectorsPerSegment; ++c) {
                RailSCon* connector = createRailSCon(kRailSConNormal, (c + 0.5f) / connectorsPerSegment);
                document.spline().getSegment(s)->addRailConnector(connector);
                const int free = document.supports().addFreeNode(
                    vx3d::Vector3(5.0f, 10.0f, -10.0f * static_cast<float>(s) - static_cast<float>(c) * 0.1f), 0);
                document.supports().addTube(0, &connector->railNode,
                                            &static_cast<FreeSCon*>(document.supports().freeNodes().get(free))->node,
                                            false, 0, 0.0f, {255, 255, 255, 255});
            }
        }
    }
    TrackDocument document;
};

void addressTubesWithMap(benchmark::State& state) {
    SupportedTrack track(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SupportAddressMap map(track.document);
        int64_t sum = 0;
        for (int i = 0; i < track.document.supports().getTubeCount(); ++i) {
            const STube* tube = track.document.supports().getTube(i);
            sum += map.find(tube->getNodeA()).index + map.find(tube->getNodeB()).index;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["tubes"] = track.document.supports().getTubeCount();
}

void addressTubesBySearch(benchmark::State& state) {
    SupportedTrack track(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        renumberSupports(track.document);
        int64_t sum = 0;
        for (int i = 0; i < track.document.supports().getTubeCount(); ++i) {
            const STube* tube = track.document.supports().getTube(i);
            sum += getSupportAddress(track.document, tube->getNodeA()).index +
                   getSupportAddress(track.document, tube->getNodeB()).index;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["tubes"] = track.document.supports().getTubeCount();
}

// A whole save of the track into memory: every chunk, with the support chunks' records.
void saveTrackWithTubes(benchmark::State& state) {
    SupportedTrack track(static_cast<int>(state.range(0)));
    vx3d::intern::MemoryFile file;
    std::string error;
    for (auto _ : state) {
        if (writeTrackFile(track.document, file, error) != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["tubes"] = track.document.supports().getTubeCount();
    state.counters["bytes"] = static_cast<double>(file.getSize());
}

// The wooden-support optimizer run when a ride is loaded: columns of free nodes joined by
// straight tubes (each column merges into one tube), with a cross brace at every fourth level
// that makes a junction of three the optimizer must leave alone.
void optimizeWoodenSupports(benchmark::State& state) {
    const int tubes = static_cast<int>(state.range(0));
    constexpr int kLevels = 20;
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<TrackDocument>();
        std::vector<SNode*> previousColumn;
        int made = 0;
        for (int column = 0; made < tubes; ++column) {
            std::vector<SNode*> nodes;
            for (int level = 0; level <= kLevels; ++level) {
                const int index = document->supports().addFreeNode(
                    vx3d::Vector3(2.0f * static_cast<float>(column), static_cast<float>(level), 0.0f), 0);
                nodes.push_back(&static_cast<FreeSCon*>(document->supports().freeNodes().get(index))->node);
            }
            for (int level = 0; level < kLevels && made < tubes; ++level, ++made) {
                document->supports().addTube(7, nodes[level], nodes[level + 1], false, 0, 0.0f, {255, 255, 255, 255});
            }
            if (!previousColumn.empty()) {
                for (int level = 4; level < kLevels && made < tubes; level += 4, ++made) {
                    document->supports().addTube(7, previousColumn[level], nodes[level], false, 0, 0.0f,
                                                 {255, 255, 255, 255});
                }
            }
            previousColumn = nodes;
        }
        vx3d::setLogEnabled(false);
        const int before = document->supports().getTubeCount();
        state.ResumeTiming();
        document->supports().optimizeSupports();
        state.PauseTiming();
        removed = before - document->supports().getTubeCount();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
}

} // namespace

BENCHMARK(saveTrackWithTubes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(addressTubesWithMap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(addressTubesBySearch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK(optimizeWoodenSupports)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
