// GUI drawing costs with the counting GL backend: a page of text (one bind, one begin/end), its
// width, and cutting a 1024 x 768 picture into tiles.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"
#include "engine/gui/Picture.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"

using namespace vx3d;
using namespace vx3d::gui;

namespace {

InternalFont* benchGlyphs() {
    auto* glyphs = new InternalFont;
    for (int c = 32; c < 127; ++c) glyphs->glyphs[size_t(c)] = {0, 0.05f, 0, 1, 0.5f, 0.02f, 0.05f, true};
    glyphs->texture = 1;
    return glyphs;
}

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
    const RendererCapabilities saved = getRendererCapabilities();
    RendererCapabilities caps = saved;
    caps.maxTextureSize = 1024;
    setRendererCapabilities(caps);
    TargaBitmap image;
    image.allocatePixels(1024, 768, true);
    std::fill_n(image.getPixels(), 1024 * 768 * 4, uint8_t(128));
    Picture picture;
    for (auto _ : state) picture.loadFromBitmap(image, true);
    setRendererCapabilities(saved);
}
BENCHMARK(BM_PictureLoad1024x768);

}  // namespace

BENCHMARK_MAIN();
