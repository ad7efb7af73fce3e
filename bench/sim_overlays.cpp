// The ride's overlay and motion blur. The overlay frame (statistics values, hint, message line,
// help fade, and the GUI drawing of the overlay and help windows) runs on the counting driver:
// CPU only. The motion blur runs on the real driver (Mesa under Xvfb) at 1024 x 768: capture
// and blend per frame, against a frame that only clears, each finished with glFinish; and the
// world with the water mirror pass by "reflectmode", on the real driver as well.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/files/FileSystemManager.h"
#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Object.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/terrain/TerrainMap.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/app/MotionBlurEffect.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/RideOverlay.h"
#include "simulator/app/SimApp.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/base/SimSettings.h"
#include "simulator/app/SimRide.h"
#include "simulator/scenery/SimScene.h"
#include "simulator/scenery/Terrain.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// arg 0: statistics only; 1: the help window shown as well.
void BM_RideOverlayFrame(benchmark::State& state) {
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    counting.setIntegers(GL_VIEWPORT, {0, 0, kWidth, kHeight});
    createGlobalServices();
    registerDefaultTexts();
    fillKeyNames();
    vx3d::gui::init(nullptr);
    // Glyphs one size wide, so every text is drawn glyph by glyph as with the real font.
    auto* glyphs = new vx3d::gui::InternalFont;
    for (int c = 32; c < 127; ++c) {
        glyphs->glyphs[static_cast<size_t>(c)] = {0, 1, 0, 1, 1, 0, 0, true};
    }
    glyphs->texture = 1;
    vx3d::gui::setLoadedGlyphSet(glyphs);
    glyphs->release();
    {
        RideOverlay overlay;
        overlay.createHelpScreen(kWidth, kHeight, makeDefaultBindings(), false);
        RideMessage message;
        message.active = true;
        message.endTime = ~0u;
        overlay.placeMessage("Onboard view", 14, kWidth, kHeight);
        GForceLimits limits;
        limits.values = {4.0f, 5.0f, -0.5f, -1.0f, 1.0f, 1.5f, 1.0f, 1.5f};
        RideOverlayFrame frame;
        frame.limits = limits;
        frame.dt = 0.01f;
        frame.helpPage = static_cast<int>(state.range(0));
        uint32_t now = 0;
        float phase = 0.0f;
        for (auto _ : state) {
            now += 10;
            phase += 0.01f;
            frame.now = now;
            frame.framesPerSecond = 60 + static_cast<int>(now / 1000 % 7);
            frame.trainSpeed = 20.0f + 5.0f * std::sin(phase);
            frame.g = {1.0f + std::sin(phase), 0.3f * std::cos(phase), -0.2f * std::sin(phase)};
            overlay.update(frame, message);
            vx3d::gui::render(0, 0, 0);
        }
        state.counters["glCalls/frame"] =
            benchmark::Counter(static_cast<double>(counting.totalCalls()), benchmark::Counter::kAvgIterations);
    }
    vx3d::gui::shutdown();
    destroyGlobalServices();
}
BENCHMARK(BM_RideOverlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

vx3d::system::HiddenGLContext* realContext() {
    static vx3d::system::HiddenGLContext* context = [] {
        auto* c = new vx3d::system::HiddenGLContext;
        std::string error;
        if (!c->open(kWidth, kHeight, error)) {
            return static_cast<vx3d::system::HiddenGLContext*>(nullptr);
        }
        vx3d::gl::loadDispatch();
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        vx3d::rendererCapabilities().maxTextureSize = maxSize;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        vx3d::rendererCapabilities().hasRectangleTextures =
            extensions != nullptr && std::string(extensions).find("_texture_rectangle") != std::string::npos;
        return c;
    }();
    return context;
}

// A frame's world stands in as a clear of the texture-sized area, as the ride draws it.
void clearWorld(int width, int height, float shade) {
    glViewport(0, 0, width, height);
    glClearColor(shade, 0.3f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// arg 0: frames of the effect (0: none, the clear alone); arg 1: rectangle textures allowed.
void BM_MotionBlurFrame(benchmark::State& state) {
    if (realContext() == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const int frames = static_cast<int>(state.range(0));
    const bool hadRectangles = vx3d::getRendererCapabilities().hasRectangleTextures;
    vx3d::rendererCapabilities().hasRectangleTextures = hadRectangles && state.range(1) != 0;
    {
        MotionBlurEffect effect(kWidth, kHeight, frames > 0 ? frames : 2, frames > 0 ? 0.1f / static_cast<float>(frames) : 0.05f);
        effect.setEnabled(frames > 0);
        // Fill the ring first: the figure is the full effect's.
        for (int i = 0; frames > 0 && i < 400; ++i) {
            clearWorld(effect.textureWidth, effect.textureHeight, 0.0f);
            effect.advance(1.0f / 60.0f);
        }
        float shade = 0.0f;
        for (auto _ : state) {
            shade = shade > 0.9f ? 0.0f : shade + 0.05f;
            if (frames > 0) {
                clearWorld(effect.textureWidth, effect.textureHeight, shade);
                effect.advance(1.0f / 60.0f);
                effect.draw(false);
            } else {
                clearWorld(kWidth, kHeight, shade);
            }
            glFinish();
        }
        state.counters["layers"] = frames > 0 ? effect.layerCount() : 0;
        state.counters["rectangle"] = effect.useRectangle ? 1 : 0;
        state.counters["texture"] = effect.textureWidth * 10000.0 + effect.textureHeight;
    }
    vx3d::rendererCapabilities().hasRectangleTextures = hadRectangles;
}
BENCHMARK(BM_MotionBlurFrame)
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({15, 0})
    ->Args({4, 1})
    ->Args({15, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The world drawn by the ride renderer with the water mirror pass by "reflectmode" (arg), at
// 1024 x 768 on the real driver: the program folder's sky and ground, a rolling map of 89 x 89
// points of 5 m with a lake under the camera, no trees or track. The eye looks over the lake.
void BM_MirrorPassFrame(benchmark::State& state) {
    if (realContext() == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        vx3d::setLogEnabled(false);
        createGlobalServices();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        files->mountDirectory(std::filesystem::path(test_folders::programFolder()).string());
        vx3d::setFileSystemManager(std::move(files));
        vx3d::VX3DRenderer::init();
        createSimLights();
        registerSimLights();
        createSimGlobals();
        installTerrainBuilders();
    }
    SimAppState& app = simState();
    app.settings->setDefaults();
    app.settings->scenery = false;
    app.settings->reflectmode = static_cast<int>(state.range(0));
    app.windowWidth = app.renderWidth = kWidth;
    app.windowHeight = app.renderHeight = kHeight;
    app.projectionDirty = true;
    {
        auto document = std::make_unique<TrackDocument>();
        auto map = std::make_unique<TerrainMap>(89, 89, 5.0f, 5.0f, 10.0f, 160.0f, true, -1.0f, 50.0f, 0);
        for (TerrainCell& cell : map->cells) {
            const float x = cell.position.x;
            const float z = cell.position.z;
            cell.position.y = 0.6f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + 0.2f -
                              4.0f * std::exp(-(x * x + z * z) / 900.0f);
        }
        map->groundTexture = "teratextures/GrassTerrain.jpg";
        map->detailTexture = "teratextures/GrassDetail.jpg";
        map->waterTexture = "teratextures/TropicalWater.jpg";
        map->updatePlanes(-1, -1, -1, -1);
        document->setTerrainMap(std::move(map));
        const float sun[4] = {0.4f, 0.8f, 0.3f, 0.0f};
        SimScene scene(document.get(), app.settings, true, sun, vx3d::Vector3(-10, 0.01f, 10),
                       vx3d::Vector3(10, 0.01f, 10), vx3d::Vector3(10, 0.01f, -10), false, 0.0f, 1.0f);
        RideRenderer renderer;
        renderer.scene = &scene;
        renderer.document = document.get();
        renderer.clearsColour = true;
        renderer.eyePosition = vx3d::Vector3(0.0f, 8.0f, 40.0f);
        renderer.viewMatrix = vx3d::Matrix4::makeTranslation(0.0f, -8.0f, -40.0f);
        renderer.beginFrame();
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer.drawScene();
            glFinish();
        }
        state.counters["terrain"] = scene.terrain != nullptr ? 1 : 0;
        renderer.scene = nullptr;
        renderer.document = nullptr;
    }
}
BENCHMARK(BM_MirrorPassFrame)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
