// The GUI font file the build wrote: it loads with the GUI's own reader, holds every Latin-1
// printable glyph with sensible metrics over one glyph image, and comes out the same each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/FontFile.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/support/TestFolders.h"
#include "tools/makeassets/AssetRecipe.h"

namespace fs = std::filesystem;

namespace {

const char* const kFontName = "update16/newfont.vxfont";

std::string readProgramFile(const std::string& name) {
    std::ifstream in(fs::path(test_folders::programFolder()) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const makeassets::Recipe& fontRecipe() {
    for (const makeassets::Recipe& recipe : makeassets::allRecipes()) {
        if (!recipe.outputs.empty() && recipe.outputs.front() == kFontName) return recipe;
    }
    throw std::runtime_error("no font recipe");
}

bool expectedCode(int code) {
    return (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
}

// Largest alpha inside a glyph's texture rectangle of the decoded image (row 0 = t 0), over
// the given share of the rectangle's height from its bottom.
int maxAlpha(const vx3d::TargaBitmap& image, const vx3d::gui::Glyph& g, float share = 1.0f) {
    const int w = image.getWidth(), h = image.getHeight();
    const int bottom = int(g.vBottom * h);
    const int top = bottom + int((g.vTop - g.vBottom) * h * share);
    int best = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = int(g.uLeft * w); x < int(g.uRight * w); ++x) {
            best = std::max(best, int(image.getPixels()[(size_t(y) * w + x) * 4 + 3]));
        }
    }
    return best;
}

}  // namespace

TEST(FontAsset, LoadsWithEveryLatin1GlyphAndSensibleMetrics) {
    const std::string bytes = readProgramFile(kFontName);
    ASSERT_FALSE(bytes.empty()) << "the build wrote no " << kFontName;
    vx3d::gl::RecordingBackend recording;
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()),
                                                                     kFontName, kFontName);
    vx3d::gui::InternalFont* font = vx3d::gui::loadFontFile(*file);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->texture, 0u) << "the glyph image did not decode";

    const size_t count = size_t(uint8_t(bytes[2]) << 8 | uint8_t(bytes[3]));
    vx3d::TargaBitmap image;
    const size_t imageStart = vx3d::gui::kFontFileHeaderSize + count * vx3d::gui::kFontFileRecordSize;
    ASSERT_EQ(image.decode(reinterpret_cast<const uint8_t*>(bytes.data()) + imageStart, bytes.size() - imageStart), 0);
    ASSERT_NE(image.getPixels(), nullptr);

    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const vx3d::gui::Glyph& g = font->glyphs[size_t(code)];
        ASSERT_EQ(g.present, expectedCode(code));
        if (!g.present) continue;
        // The pen step (left offset + width + advance) of a proportional font, in font sizes.
        const float step = g.leftOffset + g.width + g.advance;
        EXPECT_GT(g.width, 0.0f);
        EXPECT_GT(step, 0.1f);
        EXPECT_LT(step, 1.5f);
        EXPECT_GE(g.uLeft, 0.0f);
        EXPECT_LT(g.uLeft, g.uRight);
        EXPECT_LE(g.uRight, 1.0f);
        EXPECT_GE(g.vBottom, 0.0f);
        EXPECT_LT(g.vBottom, g.vTop);
        EXPECT_LE(g.vTop, 1.0f);
    }
    // Space and the no-break space are blank; letters and '?' are inked.
    EXPECT_EQ(maxAlpha(image, font->glyphs[' ']), 0);
    EXPECT_EQ(maxAlpha(image, font->glyphs[160]), 0);
    for (const int code : {int('?'), int('A'), int('g'), int('W'), 0xC4, 0xE9, 0xDF}) {
        SCOPED_TRACE(code);
        EXPECT_GT(maxAlpha(image, font->glyphs[size_t(code)]), 200);
    }
    // The quad's bottom is the line's bottom: only descenders reach its lowest fifth, so a
    // glyph image turned upside down shows here.
    EXPECT_GT(maxAlpha(image, font->glyphs['g'], 0.2f), 100);
    EXPECT_EQ(maxAlpha(image, font->glyphs['A'], 0.2f), 0);
    const auto step = [&](int code) {
        const vx3d::gui::Glyph& g = font->glyphs[size_t(code)];
        return g.leftOffset + g.width + g.advance;
    };
    EXPECT_LT(step('i'), step('m'));
    EXPECT_LT(step('.'), step('W'));
    EXPECT_FLOAT_EQ(step(0xC4), step('A'));  // the umlaut keeps its base letter's width
    font->release();
}

TEST(FontAsset, SameBytesOnEveryRun) {
    const makeassets::AssetFiles first = fontRecipe().make();
    const makeassets::AssetFiles second = fontRecipe().make();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.at(kFontName), readProgramFile(kFontName));
}
