// The menu's building, its track chooser on a large folder and one menu frame, all on the
// counting dispatch (no GL): what a user waits for when the menu opens, a folder opens and
// the cursor moves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/Menu.h"
#include "simulator/app/SimApp.h"

namespace {

// Every glyph a square, so text costs what the real font costs per character.
void installSquareGlyphs() {
    auto* glyphs = new vx3d::gui::InternalFont;
    for (int c = 32; c < 256; ++c) {
        glyphs->glyphs[size_t(c)] = {0, 1, 0, 1, 0.6f, 0, 0.05f, true};
    }
    glyphs->texture = 1;
    vx3d::gui::setLoadedGlyphSet(glyphs);
    // Drops the reference held since new; the pointer is not used after this.
    glyphs->release();
}

// Members are built in this order and destroyed in reverse, so the counting dispatch is in place
// before the menu's set-up makes its first GL call and outlasts the teardown in the destructor.
struct MenuBench {
    MenuBench() : recording(vx3d::gl::RecordingBackend::Mode::Count) {
        recording.setIntegers(GL_VIEWPORT, {0, 0, 1024, 768});
        createGlobalServices();
        registerDefaultTexts();
        vx3d::gui::init(nullptr);
        installSquareGlyphs();
        live.setDefaults();
        live.reswidth = 1024;
        live.resheight = 768;
        live.lasttrack.clear();
    }
    ~MenuBench() {
        // The menu goes first, while the GUI and the global services still exist. After MenuInit
        // this is a second menuDeinit in a row, so the call must accept a menu already taken down.
        menu.menuDeinit();
        vx3d::gui::shutdown();
        destroyGlobalServices();
    }
    vx3d::gl::RecordingBackend recording;
    VXSimApp app;
    SimSettings live;
    Menu menu;
};

void MenuInit(benchmark::State& state) {
    MenuBench bench;
    for (auto _ : state) {
        bench.menu.menuInit(bench.app, bench.live, true);
        benchmark::DoNotOptimize(bench.menu.screens().main);
        // Teardown stays off the clock, yet must happen in each pass so that the next menuInit
        // starts from a closed menu.
        state.PauseTiming();
        bench.menu.menuDeinit();
        state.ResumeTiming();
    }
    state.counters["viewportWidth"] = bench.menu.viewport[2];
}
BENCHMARK(MenuInit)->Unit(benchmark::kMillisecond);

void FillTrackListOf1000Tracks(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vx3d_bench_menu_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 1000; ++i) {
        // 7919 shares no factor with 1000, so the 1000 names are distinct but created out of
        // order: 0, 919, 838, 757 and so on.
        std::ofstream(folder / ("Track " + std::to_string(i * 7919 % 1000) + ".vxtrack")) << "x";
    }
    {
        // The inner block destroys the menu before its folder is removed.
        MenuBench bench;
        bench.live.tracksdirectory = folder.string();
        bench.menu.menuInit(bench.app, bench.live, true);
        for (auto _ : state) {
            bench.menu.fillTrackList();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(FillTrackListOf1000Tracks)->Unit(benchmark::kMillisecond);

void MenuFrame(benchmark::State& state) {
    MenuBench bench;
    bench.menu.menuInit(bench.app, bench.live, true);
    int x = 0;
    for (auto _ : state) {
        // Steps of 7 wrap from 1022 to 5, so the cursor visits all 1024 columns before repeating.
        bench.menu.mouseMove(x = (x + 7) % 1024, 400);
        bench.menu.render(true);
    }
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
