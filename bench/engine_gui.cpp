// GUI drawing costs with the counting GL backend: a page of text (one bind, one begin/end), its
// width, cutting a 1024 x 768 picture into tiles, one menu frame drawn by the GUI manager and
// mouse moves hit-tested and routed through it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Picture.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/TableView.h"
#include "engine/gui/Window.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"

using namespace vx3d;
using namespace vx3d::gui;

namespace {

// Fills the printable ASCII range, 32 to 126, with identical metrics, so the results don't depend
// on a font file. The caller owns a reference and has to release it.
InternalFont* benchGlyphs() {
    auto* glyphs = new InternalFont;
    for (int c = 32; c < 127; ++c) glyphs->glyphs[size_t(c)] = {0, 0.05f, 0, 1, 0.5f, 0.02f, 0.05f, true};
    // A made-up texture name: no image is loaded here, and the drawing benchmarks run on a backend
    // that counts calls.
    glyphs->texture = 1;
    return glyphs;
}

// The sentence is 45 characters with its line break, so 45 copies (2025) are cut back to exactly
// 2000: 44 full lines and one of 20 characters.
std::string page() {
    std::string text;
    while (text.size() < 2000) text += "The quick brown fox jumps over the lazy dog.\n";
    text.resize(2000);
    return text;
}

void BM_DrawTextPage(benchmark::State& state) {
    gl::RecordingBackend counting(gl::RecordingBackend::Mode::Count);
    InternalFont* glyphs = benchGlyphs();
    Font* font = new Font(glyphs, 12);
    DrawContext context;
    context.setFont(font);
    context.setColour(Colour::white);
    const std::string text = page();
    for (auto _ : state) context.drawText(10, 700, text, 0);
    // The backend counts over the whole run, so the total is divided by the iterations, which are
    // known only once the loop has ended.
    state.counters["binds/text"] = double(counting.count("glBindTexture")) / double(state.iterations());
    font->release();
    glyphs->release();
}
BENCHMARK(BM_DrawTextPage);

void BM_TextWidthPage(benchmark::State& state) {
    InternalFont* glyphs = benchGlyphs();
    Font* font = new Font(glyphs, 12);
    const std::string text = page();
    for (auto _ : state) benchmark::DoNotOptimize(font->getTextWidth(text));
    font->release();
    glyphs->release();
}
BENCHMARK(BM_TextWidthPage);

void BM_PictureLoad1024x768(benchmark::State& state) {
    gl::RecordingBackend counting(gl::RecordingBackend::Mode::Count);
    // The capabilities are global. They are fixed here so that the tiling doesn't depend on
    // earlier state, and put back at the end for the benchmarks that follow in the same process.
    const RendererCapabilities saved = getRendererCapabilities();
    RendererCapabilities caps = saved;
    caps.maxTextureSize = 1024;
    setRendererCapabilities(caps);
    TargaBitmap image;
    image.allocatePixels(1024, 768, true);
    // Four bytes per pixel: 1024 * 768 * 4 = 3145728 bytes of one mid-grey, half-transparent
    // value.
    std::fill_n(image.getPixels(), 1024 * 768 * 4, uint8_t(128));
    Picture picture;
    for (auto _ : state) picture.loadFromBitmap(image, true);
    setRendererCapabilities(saved);
}
BENCHMARK(BM_PictureLoad1024x768);

// A menu screen: a key-binding table of 100 rows (action, key, alternative key) and a list of 30
// entries, each in its own scroll area, in a 1024 x 768 window over the viewport.
struct MenuScreen {
    // Member initialisers run in this order before the constructor body, so both objects exist
    // when the body installs the glyphs and fills the window.
    Window* window = new Window;
    InternalFont* glyphs = benchGlyphs();

    MenuScreen() {
        setLoadedGlyphSet(glyphs);
        window->setBounds(0, 0, 1024, 768);
        auto* bindings = new TableView;
        bindings->setSize(3, 100);
        for (int row = 0; row < 100; ++row) {
            const std::string texts[3] = {"Action number " + std::to_string(row), "Key " + std::to_string(row),
                                          "Shift+Key " + std::to_string(row)};
            for (int column = 0; column < 3; ++column) {
                auto* cell = new String(texts[column].c_str());
                // The first column, the action name, gets 0 and false; the two key columns get 2
                // and true. The release below gives up only this function's own reference to the
                // string.
                bindings->setCell(column, row, cell, column == 0 ? 0 : 2, column > 0);
                cell->release();
            }
        }
        addScrolled(bindings, {20, 100, 600, 600});
        auto* tracks = new ListView;
        for (int i = 0; i < 30; ++i) {
            auto* item = new String(("Track " + std::to_string(i)).c_str());
            tracks->addItem(item);
            item->release();
        }
        addScrolled(tracks, {650, 100, 300, 400});
        openWindow(window);
    }
    // The window is closed before its reference is dropped, and the global glyph set is cleared
    // before the glyphs are released, so no global pointer to them is left. Draining comes last to
    // catch what the earlier steps autoreleased.
    ~MenuScreen() {
        closeWindow(window);
        window->release();
        setLoadedGlyphSet(nullptr);
        glyphs->release();
        drainAutoreleased();
    }
    // Takes over the caller's reference to content and releases it once the scroll view has been
    // given the view, so callers must not release it again.
    void addScrolled(View* content, Rect bounds) {
        auto* scroll = new ScrollView;
        window->getRootView()->addChild(scroll);
        scroll->setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
        scroll->setContent(content);
        content->release();
        scroll->release();
    }
};

void BM_MenuFrame(benchmark::State& state) {
    gl::RecordingBackend counting(gl::RecordingBackend::Mode::Count);
    // Presets the answer to a viewport query to the size of the menu window.
    counting.setIntegers(GL_VIEWPORT, {0, 0, 1024, 768});
    init(nullptr);
    {
        // The inner scope destroys the menu before shutdown, because its destructor still closes a
        // window through the GUI manager.
        MenuScreen menu;
        for (auto _ : state) {
            // Marks the window as changed in each iteration, so that every render has a frame to
            // draw.
            menu.window->invalidate();
            render(kRenderCursor | kRenderClear, 300, 300);
        }
        state.counters["GL calls/frame"] = double(counting.totalCalls()) / double(state.iterations());
    }
    shutdown();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_Route1000MouseMoves(benchmark::State& state) {
    gl::RecordingBackend counting(gl::RecordingBackend::Mode::Count);
    init(nullptr);
    {
        MenuScreen menu;
        for (auto _ : state) {
            // 7 shares no factor with 1000, so each x from 20 to 1019 comes up once, while y stays
            // within 100 to 699. For i = 150 the point is (70, 250). One iteration is 1000 moves,
            // so the reported time is for all of them.
            for (int i = 0; i < 1000; ++i) mouseMove(20 + (i * 7) % 1000, 100 + (i * 13) % 600);
        }
    }
    shutdown();
}
BENCHMARK(BM_Route1000MouseMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
