#pragma once
// Helpers of the GUI pixel tests: a colour comparison that allows for rasteriser rounding, and
// a font file whose only glyph, 'A', is a solid square one font size wide.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/gui/FontFile.h"
#include "engine/image/TargaBitmap.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/ImageTestSupport.h"

namespace vx3d::testing {

inline bool isColour(const Pixel& p, int r, int g, int b) {
    return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
}

inline std::vector<uint8_t> squareGlyphFontFile() {
    TargaBitmap white;
    white.allocatePixels(4, 4, true);
    std::fill_n(white.getPixels(), 4 * 4 * 4, uint8_t(255));
    gui::FontFileGlyph a;
    a.code = 'A';
    a.uRight = 1, a.vTop = 1, a.width = 1;
    return gui::encodeFontFile({a}, test::encodeToBytes(white, 1, 0));
}

}  // namespace vx3d::testing
