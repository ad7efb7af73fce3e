// The editor's whole-track and plug-in paths on a closed helix of 1000 segments: opening it from
// a buffer (load and the headless after-load steps), saving it, installing the converter with
// five plug-ins, and 1000 segment writes of a plug-in in one command group.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/HelixLayout.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"

namespace {

// Measures opening, saving, plug-in installation and plug-in segment writes against one scene that
// benchScene makes on first use and all four share. Those that need a track lay the helix into
// that scene's document before their timed loop, so building it is not measured. Opening reads an
// image that was saved to memory once, while saving and installing work on temporary paths that
// carry the process id and are removed afterwards.
void buildHelix(TrackDocument& document, int segments) { buildTrackLayout(document, helixLayout(segments), true); }

VXScene& benchScene() {
    // The static initialiser runs once, and the comma operator keeps its order: log, track file
    // format, then the scene, which must exist before getScene is dereferenced below.
    static const bool ready = (vx3d::logOpen(), installTrackFileFormat(), createScene(), true);
    (void)ready;
    return *getScene();
}

std::vector<uint8_t> helixImage() {
    TrackDocument& document = *benchScene().getDocument();
    buildHelix(document, 1000);
    vx3d::intern::MemoryFile file;
    std::string error;
    document.saveToFile(file, error);
    // The bytes are copied out because the memory file, and the buffer it owns, ends with this
    // function.
    return std::vector<uint8_t>(file.getData(), file.getData() + file.getSize());
}

void BM_OpenTrack1000(benchmark::State& state) {
    // Made once before the loop, so each iteration loads the same bytes and the saving is not
    // timed.
    const std::vector<uint8_t> image = helixImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            loadTrackFromMemory("helix.vxtrack", static_cast<int32_t>(image.size()), image.data()));
    }
}
BENCHMARK(BM_OpenTrack1000)->Unit(benchmark::kMillisecond);

void BM_SaveTrack1000(benchmark::State& state) {
    TrackDocument& document = *benchScene().getDocument();
    buildHelix(document, 1000);
    // The process id keeps two runs at the same time from writing to one file. The path stays the
    // same through the loop, so iterations after the first save over the earlier result.
    const std::string path = "/tmp/tarvelon_bench_save_" + std::to_string(::getpid()) + ".vxtrack";
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.saveTrack(path, error));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveTrack1000)->Unit(benchmark::kMillisecond);

// The converter and five copies of the wooden-support plug-in (all five kept).
void BM_InstallPlugIns(benchmark::State& state) {
    VXScene& scene = benchScene();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvelon_bench_plugins_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 1; i <= 5; ++i) {
        // The one library is copied under five names, Grainwick1.so to Grainwick5.so. Overwriting
        // lets a folder left by an earlier run with the same process id be used again, where
        // copy_file would otherwise throw.
        std::filesystem::copy_file(test_folders::programFolder() + "/plugins/Grainwick10.so",
                                   folder / ("Grainwick" + std::to_string(i) + ".so"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (auto _ : state) {
        scene.getPlugInRegistry().installPlugIns(test_folders::programFolder(), folder.string());
        state.PauseTiming();
        // Read before removePlugIns empties the registry. The converter is asked for separately,
        // as it is not among the five counted.
        const bool whole = scene.getPlugInRegistry().getPlugIns().size() == 5 && scene.getPlugInRegistry().getRCTPlugIn() != nullptr;
        // Removal is untimed and comes before the check, so the next iteration installs into an
        // emptied registry and the early exit leaves no plug-ins behind.
        scene.getPlugInRegistry().removePlugIns();
        if (!whole) {
            state.SkipWithError("the converter or a plug-in did not install");
            break;
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstallPlugIns)->Unit(benchmark::kMillisecond);

void BM_HostSetSegment1000InOneGroup(benchmark::State& state) {
    VXScene& scene = benchScene();
    buildHelix(*scene.getDocument(), 1000);
    HostTrackTable table{};
    // Fills the table of host functions, so the loop below makes its calls through pointers as a
    // plug-in does.
    hostQueryInterface(HOST_TRACK_TABLE_CODE, &table);
    VXPlugIn plugIn;
    uint32_t bit = 0x10000u;
    for (auto _ : state) {
        // Session and command group are opened in this order and closed in reverse, with all 1000
        // writes inside a single group.
        table.hostBeginSession(&plugIn);
        table.hostAcquireTrack(&plugIn);
        table.hostBeginCommandGroup(&plugIn, "bench");
        for (int i = 0; i < 1000; ++i) {
            SegmentRecord segment{};
            table.hostGetSegment(&plugIn, i, &segment);
            // Only this bit is flipped in the record just read, so the other settings are written
            // back as they were and each write still differs from the stored flags.
            segment.flags ^= bit;
            table.hostSetSegment(&plugIn, i, &segment);
        }
        table.hostEndCommandGroup(&plugIn);
        table.hostEndSession(&plugIn);
        // Alternates the two bits. Starting with both clear, they go through 0x10000, 0x30000,
        // 0x20000 and 0, so the flags repeat after four iterations.
        bit = bit == 0x10000u ? 0x20000u : 0x10000u;
    }
}
BENCHMARK(BM_HostSetSegment1000InOneGroup)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
