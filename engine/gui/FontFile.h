#pragma once
// The GUI font file (".vxfont"), big-endian:
//   byte version (1), byte unused, uint16 glyph count N,
//   N records of 30 bytes: uint16 code, floats u left, v top, u right, v bottom, width,
//   left offset, advance (font-size units),
//   then the rest of the file: the glyph image as a complete TGA file (its alpha shapes glyphs).
// Codes of 256 and above are skipped; a later record for a code replaces an earlier one.
#include <cstdint>
#include <vector>

#include "engine/gui/Font.h"

namespace vx3d {
class File;
}

namespace vx3d::gui {

struct FontFileGlyph {
    uint16_t code = 0;
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    float width = 0, leftOffset = 0, advance = 0;
};

inline constexpr size_t kFontFileHeaderSize = 4;
inline constexpr size_t kFontFileRecordSize = 30;

// The glyph set of a font file, count 1 for the caller; none when the file cannot be opened,
// its version is not 1, it ends inside the glyph records or a record holds a value that is not
// a number or far out of range (logged). An image part that does not decode
// leaves the set without a texture (logged). Needs a current GL context for the texture.
InternalFont* loadFontFile(File& file);

// The bytes of a font file: header, records in the given order, then the TGA image as given.
std::vector<uint8_t> encodeFontFile(const std::vector<FontFileGlyph>& glyphs,
                                    const std::vector<uint8_t>& tgaImage);

}  // namespace vx3d::gui
