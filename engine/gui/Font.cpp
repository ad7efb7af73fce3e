#include "engine/gui/Font.h"

#include <cmath>
#include <limits>

#include "engine/render/GL.h"

namespace vx3d::gui {

const Glyph* InternalFont::glyphFor(uint8_t code) const {
    if (glyphs[code].present) return &glyphs[code];
    if (glyphs['?'].present) return &glyphs['?'];
    return nullptr;
}

InternalFont::~InternalFont() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

Font::Font(InternalFont* glyphs, uint32_t size) : glyphs_(glyphs), size_(size == 0 ? 1 : size) {
    if (glyphs_) glyphs_->retain();
}

Font::~Font() {
    if (glyphs_) glyphs_->release();
}

int32_t Font::getTextWidth(std::string_view text) const {
    if (!glyphs_ || text.empty()) return 0;
    float sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = glyphs_->glyphFor(uint8_t(text[i]));
        if (!glyph) continue;
        sum += glyph->leftOffset + glyph->width;
        // The last character's advance only widens the text when it is positive.
        if (i + 1 < text.size() || glyph->advance > 0) sum += glyph->advance;
    }
    // Metrics from a file are bounded, but a long text at a large size can still pass the
    // int range: the width stops at its ends rather than converting out of range.
    const float width = std::ceil(sum * float(size_));
    if (std::isnan(width)) return 0;
    if (width >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (width <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(width);
}

namespace {
InternalFont*& loadedGlyphSet() {
    static InternalFont* glyphs = nullptr;
    return glyphs;
}
}  // namespace

void setLoadedGlyphSet(InternalFont* glyphs) {
    if (glyphs) glyphs->retain();
    if (loadedGlyphSet()) loadedGlyphSet()->release();
    loadedGlyphSet() = glyphs;
}

InternalFont* getLoadedGlyphSet() { return loadedGlyphSet(); }

Font* createFont(int32_t size) {
    Font* font = new Font(loadedGlyphSet(), size > 0 ? uint32_t(size) : 1u);
    autorelease(font);
    return font;
}

}  // namespace vx3d::gui
