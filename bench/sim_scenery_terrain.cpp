// Terrain and shadow benchmarks: cutting a map into patches (102 x 102, the default ground,
// and 409 x 409), one frame's patch culling and ground and water submission (ARB water) on
// the recording backend in counting mode, and the static shadow's generation at shadow levels
// 1 to 3 on the real driver (run under xvfb-run; skipped without a display).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/files/FileSystemManager.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/support/TestFolders.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimScene.h"
#include "simulator/scenery/StaticShadow.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/scenery/TerrainObject.h"

namespace {

// Rolling ground of size x size points of 5 m with a lake in the middle.
std::unique_ptr<TerrainMap> rollingMap(int size) {
    auto map = std::make_unique<TerrainMap>(size, size, 5.0f, 5.0f, 10.0f, 160.0f, true, -1.0f, 50.0f, 0);
    for (TerrainCell& cell : map->cells) {
        const float x = cell.position.x;
        const float z = cell.position.z;
        // Gentle waves of up to 0.6 m around a height of 0.2 m, minus a bowl 4 m deep at the
        // origin. There the height is 0.2 - 4 = -3.8; 60 m out the bowl has faded to 4 * exp(-4),
        // about 0.07 m.
        cell.position.y = 0.6f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + 0.2f - 4.0f * std::exp(-(x * x + z * z) / 900.0f);
    }
    map->groundTexture = "teratextures/GrassTerrain.jpg";
    map->detailTexture = "teratextures/GrassDetail.jpg";
    map->waterTexture = "teratextures/TropicalWater.jpg";
    map->updatePlanes(-1, -1, -1, -1);
    return map;
}

// The program folder as the data tree, global services and the ride lights, once.
void prepare() {
    // The benchmark library may call a benchmark function several times, and each one calls
    // prepare(), so the flag keeps the global services and lights from being created twice. They
    // then stay up for the rest of the process.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    vx3d::setLogEnabled(false);
    createGlobalServices();
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    files->mountDirectory((std::filesystem::path(test_folders::programFolder())).string());
    vx3d::setFileSystemManager(std::move(files));
    createSimLights();
    {
        // Receives any GL calls made while the lights are registered, when no context may be open
        // yet. The block ends it before the caller sets up its own backend or the real driver.
        vx3d::gl::RecordingBackend quiet;
        registerSimLights();
    }
}

// Describes a card with vertex and fragment programs, since there is no real driver to query on
// the recording backend.
vx3d::RendererCapabilities arbCapabilities() {
    vx3d::RendererCapabilities caps;
    caps.textureUnits = 4;
    caps.maxTextureSize = 2048;
    caps.hasMultitexture = true;
    caps.hasProgramEntryPoints = caps.hasVertexProgram = caps.hasFragmentProgram = true;
    return caps;
}

TerrainOptions rideOptions() {
    TerrainOptions options;
    options.reflectMode = 2;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    return options;
}

void BM_CreateTerrainObjects(benchmark::State& state) {
    prepare();
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    const int size = static_cast<int>(state.range(0));
    auto map = rollingMap(size);
    // Holds a plain pointer to the map, so the map is declared first and outlives it.
    Terrain terrain(map.get(), nullptr, rideOptions());
    for (auto _ : state) {
        // The patches are raw pointers: each must be released before clear() drops the list. The
        // first pass disposes of whatever the constructor made, later ones of the previous pass's
        // patches, so the time includes releasing as well as cutting.
        for (TerrainObject* patch : terrain.patches) {
            patch->release();
        }
        terrain.patches.clear();
        terrain.createTerrainObjects(map.get(), nullptr);
        benchmark::DoNotOptimize(terrain.patches.data());
    }
    state.counters["patches"] = static_cast<double>(terrain.patches.size());
}
BENCHMARK(BM_CreateTerrainObjects)->Arg(102)->Arg(409)->Unit(benchmark::kMillisecond);

void BM_TerrainFrame(benchmark::State& state) {
    prepare();
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    // In the ARB program extensions, -1 is the error position after a program string has loaded
    // without error. The answer and the capabilities are set before the terrain is built, so that
    // it can take the program path; the waterMode counter shows which mode it chose.
    counting.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, -1);
    vx3d::setRendererCapabilities(arbCapabilities());
    auto map = rollingMap(89);
    Terrain terrain(map.get(), nullptr, rideOptions());
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(0.0f, -8.0f, -40.0f);
    camera.setViewMatrix(view, true, false);
    // Must agree with the view matrix above, whose translation is the negative of this point.
    const vx3d::Vector3 eye(0.0f, 8.0f, 40.0f);
    for (auto _ : state) {
        // Moves the water on by about one frame at 60 Hz, so that successive draws do not repeat
        // the same moment.
        terrain.advanceWaterTime(0.016f);
        terrain.draw(&camera, eye, false);
    }
    state.counters["waterMode"] = terrain.getWaterMode();
    state.counters["calls/frame"] = static_cast<double>(counting.totalCalls()) / static_cast<double>(state.iterations());
    // The capabilities are global; resetting them keeps this made-up card from reaching the
    // benchmarks that run later.
    vx3d::setRendererCapabilities(vx3d::RendererCapabilities{});
}
BENCHMARK(BM_TerrainFrame)->Unit(benchmark::kMicrosecond);

// A field of posts over the shadow's area: 400 boxes of 1 x 8 x 1 m.
class PostField : public SimObject {
public:
    // The field's farthest corner is (-250, -250), about 354 m from the origin, so a radius of 400
    // encloses all of it.
    PostField() : SimObject(400.0f) {}
    // Emits two horizontal quads per post, at y = 0 and y = 8, and no side faces: 800 quads in
    // all. Post 45 is in column 5, row 2, at x = -125 and z = -200.
    void draw(SimCamera*) override {
        glBegin(GL_QUADS);
        for (int i = 0; i < 400; ++i) {
            const float x = -250.0f + 25.0f * static_cast<float>(i % 20);
            const float z = -250.0f + 25.0f * static_cast<float>(i / 20);
            for (float y : {0.0f, 8.0f}) {
                glVertex3f(x, y, z);
                glVertex3f(x + 1.0f, y, z);
                glVertex3f(x + 1.0f, y, z + 1.0f);
                glVertex3f(x, y, z + 1.0f);
            }
        }
        glEnd();
    }
};

void BM_StaticShadowGeneration(benchmark::State& state) {
    prepare();
    // Static, so the runs for all three shadow levels share one context. Opening is tried again on
    // a later call only while it is not open.
    static auto* context = new vx3d::system::HiddenGLContext;
    static bool opened = false;
    static std::string error;
    if (!opened && !context->isOpen()) {
        opened = context->open(640, 480, error);
        if (opened) {
            // The entry points are loaded and the renderer initialised once, right after the
            // context opens, because both depend on it.
            vx3d::gl::loadDispatch();
            vx3d::VX3DRenderer::init();
        }
    }
    if (!context->isOpen()) {
        state.SkipWithError(("no GL context: " + error).c_str());
        // SkipWithError only marks the run; the function has to return by itself before it touches
        // GL.
        return;
    }
    context->makeCurrent();
    const float tile = SimScene::shadowTileSizeFor(static_cast<int>(state.range(0)));
    PostField posts;
    SimCamera camera;
    const float sun[4] = {0.4f, 1.0f, 0.3f, 0.0f};
    for (auto _ : state) {
        // A new shadow per pass makes every pass generate all tiles. The 528 m square encloses the
        // posts, which reach from -250 to 226.
        StaticShadow shadow(-264.0f, -264.0f, 264.0f, 264.0f, tile, tile, 256, 256);
        // The three points span the plane y = 0, where the posts stand.
        shadow.setGroundPlane(sun, vx3d::Vector3(0, 0, 0), vx3d::Vector3(0, 0, 1), vx3d::Vector3(1, 0, 0));
        shadow.generateTiles(
            camera,
            [&] {
                glColor3f(0.0f, 0.0f, 0.0f);
                posts.draw(&camera);
            },
            0.0f, 1.0f, false);
        // Waits until the driver has carried out the queued commands; otherwise the clock could
        // stop before the drawing is done.
        glFinish();
    }
    // Tiles per side, squared: a tile size of 66 m would give 528 / 66 = 8 per side and 64 tiles.
    state.counters["tiles"] = std::pow(std::round(528.0 / tile), 2.0);
}
BENCHMARK(BM_StaticShadowGeneration)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
