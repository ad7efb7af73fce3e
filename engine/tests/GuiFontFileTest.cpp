/*
 * Checks how font files are read and how text is measured with the result. Files are built in
 * memory with encodeFontFile(), loaded through loadFontFile(), and the returned glyph set is
 * inspected and released. Bad records reject the whole file, while a bad glyph image merely leaves
 * the font without a texture. The last test turns a loaded glyph set into fonts of several sizes
 * to check fallback, rounding and range limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/FontFile.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/ImageTestSupport.h"

using namespace vx3d;
using namespace vx3d::gui;

namespace {

// The 4 x 2 size comes back in the upload check, where width and height differ so that a swap
// would show.
std::vector<uint8_t> smallTga() {
    TargaBitmap bitmap;
    test::fillPattern(bitmap, 4, 2, false);
    return test::encodeToBytes(bitmap, 1, 0);
}

// Returns null when the file is rejected; otherwise the caller has to release the result. The file
// object ends with this function, while the glyph set is used after it.
InternalFont* load(const std::vector<uint8_t>& bytes) {
    auto file = intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()),
                                                               "test.vxfont", "test.vxfont");
    return loadFontFile(*file);
}

// The four texture corners all differ, so that mixed-up fields are noticed. They are binary
// fractions, which floats hold exactly, so the tests can compare them with plain equality.
FontFileGlyph glyph(uint16_t code, float width, float left = 0, float advance = 0) {
    FontFileGlyph g;
    g.code = code;
    g.uLeft = 0.25f, g.vTop = 0.75f, g.uRight = 0.5f, g.vBottom = 0.125f;
    g.width = width, g.leftOffset = left, g.advance = advance;
    return g;
}

}  // namespace

TEST(GuiFontFile, RecordsAndVersionsAsTheLayoutSays) {
    gl::RecordingBackend recording;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    std::vector<uint8_t> badVersion = encodeFontFile({glyph('A', 0.5f)}, smallTga());
    // The first byte belongs to the version, so this changes an otherwise valid file.
    badVersion[0] = 2;
    // Each rejected metric or corner sits in 'B' behind a valid 'A', which shows that one bad
    // record fails the whole file instead of being skipped. An unsupported code such as 300 is
    // skipped, and 64 and -64 are still accepted as metrics.
    const std::vector<Case> cases = {
        {"code 300 skipped, A kept", encodeFontFile({glyph(300, 0.9f), glyph('A', 0.5f)}, smallTga()), true},
        {"later record replaces earlier", encodeFontFile({glyph('A', 0.1f), glyph('A', 0.5f)}, {}), true},
        {"version 2", badVersion, false},
        {"empty file", {}, false},
        {"a width that is not a number", encodeFontFile({glyph('A', 0.5f), glyph('B', std::nanf(""))}, {}), false},
        {"a huge advance", encodeFontFile({glyph('A', 0.5f), glyph('B', 0.5f, 0, 1e30f)}, {}), false},
        {"a huge left offset", encodeFontFile({glyph('A', 0.5f), glyph('B', 0.5f, -1e30f)}, {}), false},
        {"an infinite texture corner", encodeFontFile({glyph('A', 0.5f), [] {
                                                            FontFileGlyph g = glyph('B', 0.5f);
                                                            g.uRight = INFINITY;
                                                            return g;
                                                        }()}, {}), false},
        {"the largest metrics still load", encodeFontFile({glyph('A', 0.5f), glyph(300, 64, -64, 64)}, {}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternalFont* glyphs = load(c.bytes);
        ASSERT_EQ(glyphs != nullptr, c.loads);
        if (!glyphs) continue;
        const Glyph& a = glyphs->glyphs['A'];
        EXPECT_TRUE(a.present);
        EXPECT_EQ(a.width, 0.5f);
        EXPECT_EQ(a.uLeft, 0.25f);
        EXPECT_EQ(a.vTop, 0.75f);
        EXPECT_EQ(a.vBottom, 0.125f);
        // Neither the skipped code 300 nor a repeated 'A' may leave a second glyph marked as
        // present.
        EXPECT_EQ(std::count_if(glyphs->glyphs.begin(), glyphs->glyphs.end(),
                                [](const Glyph& g) { return g.present; }), 1);
        glyphs->release();
    }
}

TEST(GuiFontFile, GlyphImageBecomesAnRgbaTextureAndAnUndecodableOneNone) {
    gl::RecordingBackend recording;
    InternalFont* glyphs = load(encodeFontFile({glyph('A', 0.5f)}, smallTga()));
    ASSERT_NE(glyphs, nullptr);
    EXPECT_NE(glyphs->texture, 0u);
    const auto uploads = recording.callsNamed("glTexImage2D");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].integer(2), 4);   // four components
    EXPECT_EQ(uploads[0].integer(3), 4);   // width
    EXPECT_EQ(uploads[0].integer(4), 2);   // height
    glyphs->release();
    // Releasing the last reference to the glyph set also deletes its texture.
    EXPECT_EQ(recording.count("glDeleteTextures"), 1u);

    recording.clear();
    // Three bytes are no image, yet the glyph metrics are still usable, so the load succeeds with
    // texture 0 and no texture name is generated.
    glyphs = load(encodeFontFile({glyph('A', 0.5f)}, {1, 2, 3}));
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->texture, 0u);
    EXPECT_EQ(recording.count("glGenTextures"), 0u);
    glyphs->release();
}

TEST(GuiFontFile, EveryTruncationGivesNoneInsideTheRecordsAndNeverCrashes) {
    gl::RecordingBackend recording;
    const std::vector<uint8_t> full = encodeFontFile({glyph('A', 0.5f), glyph('?', 0.25f)}, smallTga());
    // A cut before this point loses part of a record and must give null. From here on just the
    // image is cut short, which does not stop the load.
    const size_t recordsEnd = kFontFileHeaderSize + 2 * kFontFileRecordSize;
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        InternalFont* glyphs = load(std::vector<uint8_t>(full.begin(), full.begin() + long(length)));
        EXPECT_EQ(glyphs != nullptr, length >= recordsEnd);
        if (glyphs) {
            // '?' is the last record, so its presence shows that the records were read to their
            // end.
            EXPECT_TRUE(glyphs->glyphs['?'].present);
            glyphs->release();
        }
    }
}

TEST(GuiFont, MissingGlyphsFallBackToQuestionMarkAndWidthsRoundUp) {
    gl::RecordingBackend recording;
    InternalFont* glyphs = load(encodeFontFile(
        {glyph('A', 0.5f, 0.125f, 0.0625f), glyph('?', 0.25f, 0.0f, -0.5f)}, {}));
    ASSERT_NE(glyphs, nullptr);
    // The pointer leads into the glyph table itself, so a fallback can be recognised by its
    // address.
    EXPECT_EQ(glyphs->glyphFor('A'), &glyphs->glyphs['A']);
    EXPECT_EQ(glyphs->glyphFor('Z'), &glyphs->glyphs['?']);
    Font* font = new Font(glyphs, 8);
    struct Case {
        const char* text;
        int32_t width;
    };
    // Binary fractions keep the sums exact. A: 0.125 + 0.5 + advance 0.0625 (counted also when
    // last, being positive); ?: 0.25 with advance -0.5 (not counted when last). Size 8.
    for (const Case& c : std::initializer_list<Case>{
             {"", 0},
             {"A", 6},    // 5.5 rounds up
             {"AA", 11},  // 11 exactly
             {"Z", 2},    // '?' without its negative advance
             {"ZA", 4},   // -2 + 5.5 = 3.5
             {"\n", 2},  // a line feed counts by its glyph or '?'
         }) {
        SCOPED_TRACE(c.text);
        // Traced for "ZA": '?' gives (0.25 - 0.5) x 8 = -2, as its advance counts when a glyph
        // follows, then 'A' adds 0.6875 x 8 = 5.5. The sum 3.5 rounds up to 4.
        EXPECT_EQ(font->getTextWidth(c.text), c.width);
    }
    // A long text at a huge size passes the int range: the width stops at its end.
    Font* huge = new Font(glyphs, 0xFFFFFFFFu);
    // Each 'A' adds 0.6875 x about 4.29e9, so a thousand of them come to about 2.95e12. For 'Z'
    // the negative advance outweighs the width, and the sum falls to about -1.07e12, below the
    // lower end.
    EXPECT_EQ(huge->getTextWidth(std::string(1000, 'A')), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(huge->getTextWidth(std::string(1000, 'Z')), std::numeric_limits<int32_t>::min());
    huge->release();
    // A font without glyphs measures any text here as 0 instead of failing, and a size of 0 is
    // raised to 1.
    Font* none = new Font(nullptr, 0);
    EXPECT_EQ(none->getTextWidth("A"), 0);
    EXPECT_EQ(none->getSize(), 1u);
    none->release();
    font->release();
    glyphs->release();
}
