// The GUI font: DejaVu Sans rasterised with FreeType into one glyph image, written as the
// font file the GUI loads. Only this file of the generator talks to FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gui/FontFile.h"
#include "tools/makeassets/ImageCanvas.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

// Where Debian's fonts-dejavu-core puts the face, for a machine without fontconfig's tools.
const char* const kDefaultFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The DejaVu Sans file as fontconfig knows it. fontconfig answers with a stand-in face when
// DejaVu is missing; only the real file keeps the font the same on every machine, so any other
// answer falls back to the usual place (and its load error names the missing package).
std::string findFontSource() {
    std::string found;
    if (FILE* pipe = ::popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr && found.size() < 4096) {
            found += buffer;
        }
        ::pclose(pipe);
    }
    const std::string wanted = "/DejaVuSans.ttf";
    if (found.size() > wanted.size() && found.compare(found.size() - wanted.size(), wanted.size(), wanted) == 0) {
        return found;
    }
    return kDefaultFontSource;
}

const std::string& fontSource() {
    static const std::string source = findFontSource();
    return source;
}

// One glyph quad is one font size high: a cell of kCellHeight pixels holds the whole line from
// the lowest descender to the highest accent, with the baseline kBaseline rows above its bottom.
constexpr int kCellHeight = 32;
constexpr int kPixelsPerEm = 26;
constexpr int kBaseline = 7;
// Transparent pixels between cells, so linear filtering never picks up a neighbour.
constexpr int kGap = 2;
constexpr int kImageWidth = 512;

struct RasterGlyph {
    uint16_t code = 0;
    int left = 0;     // pixels from the pen to the bitmap's first column
    int top = 0;      // pixels from the baseline up to the bitmap's first row
    int advance = 0;  // whole pixels the pen moves for this character
    int width = 0;    // cell width in pixels (at least 1, so every quad has a texture span)
    int rows = 0;
    int pitch = 0;
    std::vector<uint8_t> coverage;  // rows x pitch, first row at the top
};

// Latin-1 printable codes: the ASCII range and the upper half from the no-break space on.
std::vector<uint16_t> fontCodes() {
    std::vector<uint16_t> codes;
    for (uint16_t c = 32; c <= 126; ++c) codes.push_back(c);
    for (uint16_t c = 160; c <= 255; ++c) codes.push_back(c);
    return codes;
}

class FreeTypeFace {
public:
    FreeTypeFace() {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(library_, fontSource().c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error("the font " + fontSource() + " does not load (package fonts-dejavu-core)");
        }
        if (FT_Set_Pixel_Sizes(face_, 0, kPixelsPerEm) != 0) {
            FT_Done_Face(face_);
            FT_Done_FreeType(library_);
            throw std::runtime_error("the font size cannot be set");
        }
    }
    ~FreeTypeFace() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // The glyph of a Latin-1 code (Latin-1 codes are the Unicode code points); false when the
    // font has none.
    bool rasterise(uint16_t code, RasterGlyph& out) {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0) return false;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) return false;
        out.code = code;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        out.rows = static_cast<int>(bitmap.rows);
        out.pitch = static_cast<int>(bitmap.width);
        out.width = out.pitch > 0 ? out.pitch : 1;
        out.coverage.assign(static_cast<size_t>(out.rows) * static_cast<size_t>(out.pitch), 0);
        for (int r = 0; r < out.rows; ++r) {
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
            for (int x = 0; x < out.pitch; ++x) out.coverage[static_cast<size_t>(r * out.pitch + x)] = row[x];
        }
        return true;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

AssetFiles makeFont() {
    FreeTypeFace face;
    std::vector<RasterGlyph> glyphs;
    for (const uint16_t code : fontCodes()) {
        RasterGlyph glyph;
        if (face.rasterise(code, glyph)) glyphs.push_back(std::move(glyph));
    }
    if (glyphs.empty()) throw std::runtime_error("the font has none of the Latin-1 glyphs");

    // Cells left to right in rows, rows from the top of the image down.
    struct Cell {
        int x = 0, row = 0;
    };
    std::vector<Cell> cells;
    int x = kGap, row = 0;
    for (const RasterGlyph& g : glyphs) {
        if (x + g.width + kGap > kImageWidth) {
            x = kGap;
            ++row;
        }
        cells.push_back({x, row});
        x += g.width + kGap;
    }
    const int rowPitch = kCellHeight + kGap;
    const int imageHeight = nextPowerOfTwo((row + 1) * rowPitch + kGap);

    ImageCanvas canvas(kImageWidth, imageHeight, Colour{1.0f, 1.0f, 1.0f, 0.0f});
    std::vector<vx3d::gui::FontFileGlyph> records;
    const float size = static_cast<float>(kCellHeight);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RasterGlyph& g = glyphs[i];
        const Cell& cell = cells[i];
        // Canvas row 0 is the bottom of the image, which is texture t = 0.
        const int cellBottom = imageHeight - kGap - (cell.row + 1) * rowPitch + kGap;
        for (int r = 0; r < g.rows; ++r) {
            const int y = cellBottom + kBaseline + g.top - 1 - r;
            if (y < cellBottom || y >= cellBottom + kCellHeight) continue;  // outside the line
            for (int c = 0; c < g.pitch; ++c) {
                const uint8_t a = g.coverage[static_cast<size_t>(r * g.pitch + c)];
                canvas.at(cell.x + c, y).a = static_cast<float>(a) / 255.0f;
            }
        }
        vx3d::gui::FontFileGlyph record;
        record.code = g.code;
        record.uLeft = static_cast<float>(cell.x) / kImageWidth;
        record.uRight = static_cast<float>(cell.x + g.width) / kImageWidth;
        record.vBottom = static_cast<float>(cellBottom) / static_cast<float>(imageHeight);
        record.vTop = static_cast<float>(cellBottom + kCellHeight) / static_cast<float>(imageHeight);
        record.width = static_cast<float>(g.width) / size;
        record.leftOffset = static_cast<float>(g.left) / size;
        // The pen lands where the font's own advance puts it.
        record.advance = static_cast<float>(g.advance - g.left - g.width) / size;
        records.push_back(record);
    }

    const std::string tga = canvas.encode("newfont.tga", true);
    const std::vector<uint8_t> bytes =
        vx3d::gui::encodeFontFile(records, std::vector<uint8_t>(tga.begin(), tga.end()));
    return {{"update16/newfont.vxfont", std::string(bytes.begin(), bytes.end())}};
}

}  // namespace

void addFontRecipes(std::vector<Recipe>& recipes) {
    recipes.push_back({{"update16/newfont.vxfont"}, makeFont, {fontSource()}});
}

}  // namespace makeassets
