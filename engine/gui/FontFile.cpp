/*
 * Turns a font file into an InternalFont and builds the bytes of such a file. loadFontFile opens
 * the file and hands it to readGlyphSet, which reads header, records and image strictly in file
 * order. The glyph set is created after every read and range check has passed, so a refused file
 * leaves nothing to release. The image is uploaded last, and a failure there costs the texture but
 * not the metrics. encodeFontFile must keep the same field order as the offsets used in
 * readGlyphSet.
 */
#include "engine/gui/FontFile.h"

#include <bit>
#include <cstring>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace vx3d::gui {

namespace {

// Builds the value from the high byte down, so the host's byte order does not matter: 3F 80 00 00
// gives 1.0. The casts come before the shifts because a plain byte promotes to int, where a shift
// by 24 can reach the sign bit.
float floatAt(const uint8_t* p) {
    return std::bit_cast<float>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

void putFloat(std::vector<uint8_t>& out, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(bits >> shift));
}

// Texture coordinates stay near 0..1 and the metrics near one font size in any real font;
// not-a-number or huge values come from damaged files and would spoil every text width.
constexpr float kMaxGlyphTexCoord = 1.0e4f;
constexpr float kMaxGlyphMetric = 64.0f;  // font sizes

// The floats start after the two code bytes: i 0 to 3 are the texture coordinates at offsets 2 to
// 14, i 4 to 6 the metrics at 18, 22 and 26.
bool glyphRecordInRange(const uint8_t* record) {
    for (int i = 0; i < 7; ++i) {
        const float value = floatAt(record + 2 + 4 * i);
        const float limit = i < 4 ? kMaxGlyphTexCoord : kMaxGlyphMetric;
        // Written as a negated "inside" test because not-a-number fails both comparisons; testing
        // for "outside" would let it through.
        if (!(value >= -limit && value <= limit)) return false;
    }
    return true;
}

uint32_t uploadGlyphImage(const std::vector<uint8_t>& image, const char* name) {
    TargaBitmap bitmap;
    if (bitmap.decode(image.data(), image.size()) != 0 || !bitmap.getPixels()) {
        logPrintf("Font file %s: the glyph image does not decode; text will not show\n", name);
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // RGBA rows are whole multiples of 4 bytes, so this alignment adds no padding. It is set here
    // because Picture leaves it at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, bitmap.getWidth(), bitmap.getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bitmap.getPixels());
    return texture;
}

InternalFont* readGlyphSet(File& file) {
    if (readByte(file) != 1) return nullptr;
    uint16_t count = 0;
    if (readByte(file) < 0 || !readUInt16BE(file, count)) return nullptr;

    // The records must lie wholly inside the file: a short file yields no glyph set rather
    // than glyphs made of whatever a failed read left behind.
    const uint64_t size = file.getSize();
    // Two records end at 4 + 2 * 30 = 64; whatever follows is the image. The check below also
    // keeps size - recordsEnd from wrapping round.
    const uint64_t recordsEnd = kFontFileHeaderSize + uint64_t(count) * kFontFileRecordSize;
    if (recordsEnd > size) return nullptr;
    std::vector<uint8_t> records(size_t(count) * kFontFileRecordSize);
    if (!records.empty() && file.read(records.data(), 1, records.size()) != records.size()) return nullptr;

    std::vector<uint8_t> image(size_t(size - recordsEnd));
    if (!image.empty() && file.read(image.data(), 1, image.size()) != image.size()) return nullptr;

    // Records with codes of 256 and above are checked too, so a bad value in one refuses the font
    // although its glyph would be skipped.
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records.data() + i * kFontFileRecordSize;
        if (!glyphRecordInRange(r)) {
            logPrintf("Font file %s: glyph record %zu holds a value out of range; the font is refused\n",
                      file.getName(), i);
            return nullptr;
        }
    }

    auto* glyphs = new InternalFont;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records.data() + i * kFontFileRecordSize;
        const uint16_t code = uint16_t(r[0] << 8 | r[1]);
        if (code >= 256) continue;
        Glyph& g = glyphs->glyphs[code];
        g.uLeft = floatAt(r + 2);
        g.vTop = floatAt(r + 6);
        g.uRight = floatAt(r + 10);
        g.vBottom = floatAt(r + 14);
        g.width = floatAt(r + 18);
        g.leftOffset = floatAt(r + 22);
        g.advance = floatAt(r + 26);
        g.present = true;
    }
    // A file that ends right after its records is accepted: texture stays 0 and nothing is logged.
    if (!image.empty()) glyphs->texture = uploadGlyphImage(image, file.getName());
    return glyphs;
}

}  // namespace

InternalFont* loadFontFile(File& file) {
    if (!file.openRead()) return nullptr;
    InternalFont* glyphs = readGlyphSet(file);
    file.close();
    return glyphs;
}

std::vector<uint8_t> encodeFontFile(const std::vector<FontFileGlyph>& glyphs,
                                    const std::vector<uint8_t>& tgaImage) {
    // The count goes out high byte first: 300 glyphs give the bytes 1 and 44.
    std::vector<uint8_t> out{1, 0, uint8_t(glyphs.size() >> 8), uint8_t(glyphs.size())};
    for (const FontFileGlyph& g : glyphs) {
        out.push_back(uint8_t(g.code >> 8));
        out.push_back(uint8_t(g.code));
        for (float v : {g.uLeft, g.vTop, g.uRight, g.vBottom, g.width, g.leftOffset, g.advance})
            putFloat(out, v);
    }
    out.insert(out.end(), tgaImage.begin(), tgaImage.end());
    return out;
}

}  // namespace vx3d::gui
