#pragma once
// The GUI font: one glyph set (metrics and one texture, shared) and sized fonts over it.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/gui/Object.h"

namespace vx3d::gui {

// Metrics are in units of the font size: a glyph quad starts `leftOffset` after the pen,
// is `width` wide and one size high; the pen then moves on by width plus `advance`.
struct Glyph {
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    float width = 0, leftOffset = 0, advance = 0;
    bool present = false;
};

class InternalFont : public Object {
public:
    std::array<Glyph, 256> glyphs{};
    uint32_t texture = 0;  // GL name of the glyph image, 0 = none

    // The glyph drawn for a code: its own, else '?', else none.
    const Glyph* glyphFor(uint8_t code) const;

protected:
    ~InternalFont() override;
};

class Font : public Object {
public:
    Font(InternalFont* glyphs, uint32_t size);
    InternalFont* getGlyphSet() const { return glyphs_; }
    uint32_t getSize() const { return size_; }
    // Pixels covered by the text, rounded up; 0 without a glyph set or text.
    int32_t getTextWidth(std::string_view text) const;

protected:
    ~Font() override;

private:
    InternalFont* glyphs_;
    uint32_t size_;
};

// The loaded GUI glyph set that new fonts are made over (set by the GUI manager; may be none).
void setLoadedGlyphSet(InternalFont* glyphs);
InternalFont* getLoadedGlyphSet();
// A new font of the given size over the loaded glyph set, already in the pending-release pool.
Font* createFont(int32_t size);

}  // namespace vx3d::gui
