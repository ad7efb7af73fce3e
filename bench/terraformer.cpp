#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/image/JpegEncoder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/terrain/TerrainMap.h"
#include "model/tests/support/TrackBuilder.h"
#include "terraformer/generator/GeneratorDialogModel.h"
#include "terraformer/preview/TrackPreview.h"
#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/terrain/TerrainTools.h"
#include "terraformer/texture/TextureDialogModel.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/TerrainChanges.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/tests/support/RecordingTextureSink.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/view/TerrainPicking.h"
#include "terraformer/view/TerrainRenderer.h"

namespace {

constexpr int kSegments = 1000;
constexpr int kTerrainSide = 409;

// A closed circuit of 1000 segments along a figure that fills the world box (about 3 m a
// segment, climbing and falling), with a 409 x 409 terrain, written by the model library.
std::string benchmarkTrackFile() {
    installTrackFileFormat();
    TrackDocument document;
    std::vector<int> kinds(kSegments, 0);
    for (int i = 0; i < kSegments; i += 10) {
        kinds[static_cast<size_t>(i)] = 1 + (i / 10) % 4;
    }
    track_builder::buildCircuitAlong(document, kinds, [](float t) {
        const float a = t * 6.2831853f;
        return vx3d::Vector3(200.0f * std::sin(3.0f * a), 30.0f + 20.0f * std::sin(5.0f * a), 200.0f * std::sin(2.0f * a));
    });
    auto map = std::make_unique<TerrainMap>(kTerrainSide, kTerrainSide, 2.5f, 2.5f, 10.0f, 160.0f, true, -1.0f, 4.0f, 128);
    map->groundTexture = "teratextures/GrassTerrain.jpg";
    map->detailTexture = "teratextures/GrassDetail.jpg";
    map->waterTexture = "teratextures/TropicalWater.jpg";
    for (size_t i = 0; i < map->cells.size(); ++i) {
        map->cells[i].position.y = static_cast<float>(i % 97) * 0.5f;
    }
    document.setTerrainMap(std::move(map));
    vx3d::intern::MemoryFile file;
    std::string error;
    if (document.saveToFile(file, error) != 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

std::string benchmarkFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_terraformer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Read the file, sample its segments and build the preview, as opening a track does.
void BM_ReadSampleAndPreview(benchmark::State& state) {
    const std::string folder = benchmarkFolder();
    const std::string path = folder + "/track.vxtrack";
    std::ofstream(path, std::ios::binary) << benchmarkTrackFile();
    for (auto _ : state) {
        terraformer::TrackImage image;
        if (!terraformer::readTrackFile(image, path)) {
            state.SkipWithError("the track did not read");
            break;
        }
        terraformer::TrackPreview preview;
        terraformer::rebuildTrackPreview(preview, image);
        benchmark::DoNotOptimize(preview.sections.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadSampleAndPreview)->Unit(benchmark::kMillisecond);

// A 256 x 256 JPEG of noise (the size of the generated terrain textures) at path.
bool writeNoiseJpeg(const std::string& path) {
    vx3d::JpegEncoderContext* encoder = vx3d::createJpegEncoder();
    std::vector<uint8_t> row(256 * 4);
    uint32_t noise = 12345;
    bool ok = vx3d::jpegStartEncode(encoder, 256, 256, 85);
    for (int y = 0; ok && y < 256; ++y) {
        for (uint8_t& byte : row) {
            noise = noise * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(noise >> 24);
        }
        ok = vx3d::jpegWriteScanline(encoder, row.data());
    }
    ok = ok && vx3d::jpegFinishEncode(encoder);
    size_t size = 0;
    const uint8_t* data = ok ? vx3d::jpegGetEncodedData(encoder, size) : nullptr;
    if (data != nullptr) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vx3d::destroyJpegEncoder(encoder);
    return data != nullptr;
}

// Open as the command line and a recent file open a track: read it, take its terrain (grid,
// normals, marker shapes, the three JPEG textures decoded and handed to a recording sink) in
// place of the open one and build the preview, in a program folder with the textures the track
// names.
void BM_OpenTrack(benchmark::State& state) {
    using namespace terraformer;
    const std::string folder = benchmarkFolder();
    const std::string path = folder + "/track.vxtrack";
    std::ofstream(path, std::ios::binary) << benchmarkTrackFile();
    std::filesystem::create_directories(folder + "/teratextures");
    for (const char* name : {"GrassTerrain.jpg", "GrassDetail.jpg", "TropicalWater.jpg"}) {
        if (!writeNoiseJpeg(folder + "/teratextures/" + name)) {
            state.SkipWithError("no texture");
            return;
        }
    }
    setProgramFolder(folder);
    RecordingTextureSink sink;
    resetTerraformerState();
    markTerrainSaved(terraformerState());  // as at start: no edits to ask about
    for (auto _ : state) {
        openTrackFile(terraformerState(), path);
    }
    if (terraformerState().shell.currentTrackPath != path || sink.textures.size() != 3 * static_cast<size_t>(state.iterations()) ||
        sink.textures.back().width != 256) {
        state.SkipWithError("the track did not open with its textures");
    }
    resetTerraformerState();
    setProgramFolder("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenTrack)->Unit(benchmark::kMillisecond);

// Write the whole file back (sizes, terrain record, kept chunks, atomic replace).
void BM_WriteTrack(benchmark::State& state) {
    const std::string folder = benchmarkFolder();
    const std::string path = folder + "/track.vxtrack";
    std::ofstream(path, std::ios::binary) << benchmarkTrackFile();
    terraformer::TrackImage image;
    if (!terraformer::readTrackFile(image, path)) {
        state.SkipWithError("the track did not read");
        return;
    }
    for (auto _ : state) {
        if (!terraformer::writeTrackFile(image, path)) {
            state.SkipWithError("the track did not write");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteTrack)->Unit(benchmark::kMillisecond);

// A 512 x 512 terrain (the largest the editor makes) of rolling heights.
terraformer::TerrainModel benchmarkTerrain() {
    using namespace terraformer;
    TerrainModel model;
    resizeTerrain(model, 512, 512);
    for (size_t i = 0; i < model.points.size(); ++i) {
        model.points[i].y = 20.0f + 10.0f * std::sin(float(i % 512) * 0.05f) * std::cos(float(i / 512) * 0.03f);
    }
    computeNormals(model);
    rebuildMarkerShapes(model);
    return model;
}

// One step of a mouse drag: raise the primary point, the auto-smoothing passes (the argument),
// marked shapes and normals, with a size-20 brush in the middle of the terrain.
void BM_DragStep(benchmark::State& state) {
    using namespace terraformer;
    TerrainModel model = benchmarkTerrain();
    TerrainToolSettings settings;
    settings.markerSize = 20;
    settings.autoSmoothStrength = static_cast<int>(state.range(0));
    markCellBrush(model, settings, 256, 256);
    float amount = 0.5f;
    for (auto _ : state) {
        raiseMarkedPoints(model, settings, amount);
        amount = -amount;
    }
}
BENCHMARK(BM_DragStep)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// One pass of a filter over every point, then the whole terrain's shapes and normals, as the
// dialog's OK does after its passes; the argument is the number of passes.
void BM_FilterPasses(benchmark::State& state) {
    using namespace terraformer;
    TerrainModel model = benchmarkTerrain();
    HeightFilterSettings settings;
    const FilterRequest request = filterRequestFromPreset(kFilterPresets[2]);
    for (auto _ : state) {
        for (int64_t pass = 0; pass < state.range(0); ++pass) {
            applyFilter(model, settings, request);
        }
        rebuildMarkerShapes(model);
        computeNormals(model);
    }
}
BENCHMARK(BM_FilterPasses)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// The brush rebuilt over a 128 x 128 block of primary points (after Mark Area), at the marker
// size of the argument.
void BM_RefreshMarkerBrush(benchmark::State& state) {
    using namespace terraformer;
    TerrainModel model = benchmarkTerrain();
    TerrainToolSettings settings;
    settings.markerSize = static_cast<int>(state.range(0));
    markCellBrush(model, settings, 192, 192);
    markCellBrush(model, settings, 319, 319);
    markArea(model, settings);
    for (auto _ : state) {
        refreshMarkerBrush(model, settings);
    }
}
BENCHMARK(BM_RefreshMarkerBrush)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// One undo snapshot of the 512 x 512 terrain; the counter gives ten snapshots' bytes.
void BM_SnapshotPush(benchmark::State& state) {
    using namespace terraformer;
    TerrainModel model = benchmarkTerrain();
    for (auto _ : state) {
        pushUndoSnapshot(model);
    }
    size_t bytes = 0;
    for (const UndoSnapshot& snapshot : model.undoSnapshots) {
        bytes += snapshot.heights.capacity() * sizeof(float) + snapshot.markers.capacity() * sizeof(int32_t);
    }
    state.counters["tenSnapshotsMB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SnapshotPush)->Unit(benchmark::kMillisecond);

// Generate by Plasma with the dialog's ten erosion passes and draw the preview; the progress
// bar's callback is driven as the dialog drives it.
void BM_GeneratePlasma(benchmark::State& state) {
    using namespace terraformer;
    GeneratorDialogModel model;
    uint32_t seed = 1;
    model.seedSource = [&seed] { return seed++; };
    int reports = 0;
    for (auto _ : state) {
        model.generate([&reports](int) { ++reports; });
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_GeneratePlasma)->Unit(benchmark::kMillisecond);

// The 1024 x 1024 texture of a terrain of the argument's side (rolling heights with steep
// parts, snow and sand), the progress told after each row.
void BM_BuildTerrainTexture(benchmark::State& state) {
    using namespace terraformer;
    const int side = static_cast<int>(state.range(0));
    TerrainModel model;
    resizeTerrain(model, side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const float x = float(column) / float(side) * 6.2831853f;
            const float z = float(row) / float(side) * 6.2831853f;
            model.points[model.indexOf(column, row)].y = 40.0f + 45.0f * std::sin(3.0f * x) * std::cos(2.0f * z);
        }
    }
    TerraImage texture;
    int reports = 0;
    for (auto _ : state) {
        buildTerrainTexture(texture, model, TextureSettings(), 1, [&reports](int) { ++reports; });
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_BuildTerrainTexture)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// Blur Texture: ten passes over the 1024 x 1024 texture with the progress after each.
void BM_TenBlurPasses(benchmark::State& state) {
    using namespace terraformer;
    TerrainModel model;
    resizeTerrain(model, 128, 128);
    TextureDialogModel dialog;
    dialog.createTexture(model, {});
    int reports = 0;
    for (auto _ : state) {
        dialog.blurTexture([&reports](int) { ++reports; });
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_TenBlurPasses)->Unit(benchmark::kMillisecond);

// The 3D view's scene on a terrain of side x side points of rolling heights, partly under
// water, with grey textures, some markers around the start camera and the area boundary on.
void setUpViewScene(int side, bool detail) {
    using namespace terraformer;
    resetTerraformerState();
    TerraformerState& scene = terraformerState();
    resizeTerrain(scene.terrain, side, side);
    for (size_t i = 0; i < scene.terrain.points.size(); ++i) {
        const float column = float(i % size_t(side)) * 512.0f / float(side);
        const float row = float(i / size_t(side)) * 512.0f / float(side);
        scene.terrain.points[i].y = 5.0f + 10.0f * std::sin(column * 0.05f) * std::cos(row * 0.03f);
    }
    computeNormals(scene.terrain);
    rebuildMarkerShapes(scene.terrain);
    scene.terrain.detailEnabled = detail;
    scene.switches.detailUnderlay = detail;
    scene.switches.areaBoundary = true;
    initGLView(scene.view);
    loadMultitextureEntryPoints(scene.view);
    createSceneMaterials(scene.view);
    reserveTextureSlots(scene.view, 4);
    TerraImage grey;
    grey.width = grey.height = 256;
    grey.bytesPerPixel = 3;
    grey.pixels.assign(256 * 256 * 3, 150);
    for (int slot : {kGroundTextureSlot, kDetailTextureSlot, kWaterTextureSlot}) {
        createTexture(scene.view, grey, slot);
    }
    placeStartCamera(scene.camera);
    int column = 0;
    int row = 0;
    nearestGridPoint(scene.terrain, 0.0f, -20.0f, column, row);
    markCellBrush(scene.terrain, scene.toolSettings, column, row);
}

// One frame through the recording backend in count mode: the CPU side of the drawing (the
// arguments: the terrain's side and the detail layer).
void BM_RenderSceneCalls(benchmark::State& state) {
    vx3d::gl::RecordingBackend recording(vx3d::gl::RecordingBackend::Mode::Count);
    recording.setExtensions("GL_ARB_multitexture");
    setUpViewScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        terraformer::renderScene(terraformer::terraformerState());
    }
    state.counters["glCalls"] = double(recording.totalCalls()) / double(state.iterations());
    terraformer::resetTerraformerState();
}
BENCHMARK(BM_RenderSceneCalls)
    ->ArgsProduct({{128, 256, 512}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A hidden 800 x 600 window with a GL context (the terrain editor's start size), or null
// without a display.
vx3d::system::HiddenGLContext* benchmarkContext() {
    static vx3d::system::HiddenGLContext* context = [] {
        auto* made = new vx3d::system::HiddenGLContext;
        std::string error;
        if (!made->open(800, 600, error)) {
            return static_cast<vx3d::system::HiddenGLContext*>(nullptr);
        }
        vx3d::gl::loadDispatch();
        return made;
    }();
    return context;
}

// One frame on the driver (llvmpipe under Xvfb), finished before the clock stops.
void BM_RenderSceneGL(benchmark::State& state) {
    if (benchmarkContext() == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    setUpViewScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    terraformer::TerraformerState& scene = terraformer::terraformerState();
    setupViewport(scene.view, 800, 600, 55.0f, 1536.0f);
    for (auto _ : state) {
        terraformer::renderScene(scene);
        glFinish();
    }
    releaseGLView(scene.view);
    terraformer::resetTerraformerState();
}
BENCHMARK(BM_RenderSceneGL)
    ->ArgsProduct({{128, 256, 512}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// One pick at the window's centre on the driver, as each mouse move of a marking drag does.
void BM_PickGL(benchmark::State& state) {
    if (benchmarkContext() == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    setUpViewScene(static_cast<int>(state.range(0)), true);
    terraformer::TerraformerState& scene = terraformer::terraformerState();
    setupViewport(scene.view, 800, 600, 55.0f, 1536.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(terraformer::pickTerrainCell(scene, 400.0f, 400.0f));
    }
    releaseGLView(scene.view);
    terraformer::resetTerraformerState();
}
BENCHMARK(BM_PickGL)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
