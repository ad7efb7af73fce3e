#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/section/SectionFactory.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

// Every allocation of this program goes through the counting operator new below, so that a
// benchmark can report the peak heap its operation needed on top of what was live before.
namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};
constexpr size_t kHeader = alignof(std::max_align_t);  // keeps the caller's block aligned

void* countedAllocate(size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<size_t*>(block) = size;
    const size_t now = liveBytes.fetch_add(size) + size;
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void countedFree(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    liveBytes.fetch_sub(*static_cast<size_t*>(block));
    std::free(block);
}

// Runs the operation once and answers the most heap it held at any moment, in bytes.
template <class Operation>
size_t peakHeapOf(Operation&& operation) {
    const size_t before = liveBytes.load();
    peakBytes.store(before);
    operation();
    return peakBytes.load() - before;
}

// glibc hands the top of the heap back to the system once a free leaves more than 128 kB
// there, and maps blocks of 128 kB and more on their own: every iteration would then fault the
// document's pages in afresh, and the figures would measure the kernel (a short track loaded
// slower than a long one). Keeping the heap measures the loading.
const bool heapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

} // namespace

void* operator new(size_t size) { return countedAllocate(size); }
void* operator new[](size_t size) { return countedAllocate(size); }
void operator delete(void* pointer) noexcept { countedFree(pointer); }
void operator delete[](void* pointer) noexcept { countedFree(pointer); }
void operator delete(void* pointer, size_t) noexcept { countedFree(pointer); }
void operator delete[](void* pointer, size_t) noexcept { countedFree(pointer); }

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
        vertex->setFirst(i == 0);
        document.spline().insert(vertex, document.spline().getCount());
    }
    for (int i = 0; i < n; ++i) {
        const int kind = i % 10 == 0 ? 1 + (i / 10) % 4 : kSectionTrack;
        document.spline().insert(new TrackSegment(createSection(kind, &document)), 2 * i + 1);
    }
    document.spline().closeRing();
}

void BM_SaveTrack(benchmark::State& state) {
    TrackDocument document;
    buildCircuit(document, static_cast<int>(state.range(0)));
    std::string error;
    size_t bytes = 0;
    const auto save = [&] {
        vx3d::intern::MemoryFile file;
        writeTrackFile(document, file, error);
        bytes = file.getSize();
    };
    const size_t peak = peakHeapOf(save);
    for (auto _ : state) {
        save();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["peak_heap"] =
        benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

void BM_LoadTrack(benchmark::State& state) {
    TrackDocument source;
    buildCircuit(source, static_cast<int>(state.range(0)));
    vx3d::intern::MemoryFile file;
    std::string error;
    writeTrackFile(source, file, error);
    int result = 0;
    const auto load = [&] {
        TrackDocument document;
        document.clear();
        result = readTrackFile(document, file, error);
        benchmark::DoNotOptimize(document.spline().getSegmentCount());
    };
    const size_t peak = peakHeapOf(load);
    for (auto _ : state) {
        load();
        if (result != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["peak_heap"] =
        benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// A 10-segment circuit with n scenery items and n / 10 scene objects.
void decorate(TrackDocument& document, int n) {
    buildCircuit(document, 10);
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i % 400) - 200.0f;
        const float z = static_cast<float>(i / 400) - 200.0f;
        document.scenery().addScenery(new SceneryObject(vx3d::Vector3(x, 0.0f, z), 1 + i % 3));
    }
    for (int i = 0; i < n / 10; ++i) {
        auto* instance = new SceneObjectInstance(vx3d::Vector3(static_cast<float>(i % 100), 0.0f, 3.0f), "dummy",
                                                 "park\\bench.vxs", 1.2f, vx3d::Vector3(0.0f, 1.0f, 0.0f));
        instance->moveBy(vx3d::Vector3(), 2, static_cast<float>(i % 360), 0.0f);
        document.scenery().addSceneObjectInstance(instance);
    }
}

// A 10-segment circuit on a side x side terrain with water.
void addTerrain(TrackDocument& document, int side) {
    buildCircuit(document, 10);
    auto map = std::make_unique<TerrainMap>(side, side, 1.0f, 1.0f, 8.0f, 32.0f, true, 0.5f, 4.0f, 128);
    for (size_t i = 0; i < map->cells.size(); ++i) {
        map->cells[i].position.y = static_cast<float>(i % 97) * 0.1f;
    }
    map->updatePlanes(-1, -1, -1, -1);
    document.setTerrainMap(std::move(map));
}

template <void (*Build)(TrackDocument&, int)>
void BM_SaveDecor(benchmark::State& state) {
    TrackDocument document;
    Build(document, static_cast<int>(state.range(0)));
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        vx3d::intern::MemoryFile file;
        writeTrackFile(document, file, error);
        bytes = file.getSize();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

template <void (*Build)(TrackDocument&, int)>
void BM_LoadDecor(benchmark::State& state) {
    TrackDocument source;
    Build(source, static_cast<int>(state.range(0)));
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
        benchmark::DoNotOptimize(document.scenery().getSceneryCount());
    }
}

} // namespace

BENCHMARK(BM_SaveTrack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Scenery items (and a tenth as many scene objects), then terrain sides.
BENCHMARK_TEMPLATE(BM_SaveDecor, decorate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadDecor, decorate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SaveDecor, addTerrain)->Arg(100)->Arg(409)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadDecor, addTerrain)->Arg(100)->Arg(409)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
