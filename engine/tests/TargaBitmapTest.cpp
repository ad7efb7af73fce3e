/*
 * Tests TargaBitmap in both directions on files held in memory. For decoding, makeTarga joins a
 * header to a hand-written body, and the tests compare the pixels or the negative error code that
 * comes back. For encoding, the output is checked byte by byte or decoded again and compared with
 * its source. The remaining tests cut files short, refuse writes and read the log. Colours are
 * compared as rgba() values, while the files store blue first, so the bytes 3, 2, 1 stand for
 * rgba(1, 2, 3, 255).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using vx3d::TargaBitmap;
using vx3d::test::encodeToBytes;
using vx3d::test::fillPattern;
using vx3d::test::pixelAt;
using vx3d::test::pixelsOf;

// The defaults describe a valid uncompressed 24-bit image of one pixel, so a case names only the
// fields it changes. Designated initialisers must follow the order of declaration here.
struct TargaHeader {
    int idLength = 0;
    int colorMapType = 0;
    int imageType = 2;
    int colorMapFirst = 0;
    int colorMapLength = 0;
    int colorMapEntryBits = 0;
    int width = 1;
    int height = 1;
    int depth = 24;
    int descriptor = 0;
};

// Writes the 18-byte header and appends the body unchanged. Bytes 8 to 11, the image origin, stay
// zero. The body must hold whatever the header announces, in file order: image ID, colour map,
// then pixels.
std::vector<uint8_t> makeTarga(const TargaHeader& h, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> file(18, 0);
    file[0] = static_cast<uint8_t>(h.idLength);
    file[1] = static_cast<uint8_t>(h.colorMapType);
    file[2] = static_cast<uint8_t>(h.imageType);
    vx3d::test::putUInt16LE(file, 3, h.colorMapFirst);
    vx3d::test::putUInt16LE(file, 5, h.colorMapLength);
    file[7] = static_cast<uint8_t>(h.colorMapEntryBits);
    vx3d::test::putUInt16LE(file, 12, h.width);
    vx3d::test::putUInt16LE(file, 14, h.height);
    file[16] = static_cast<uint8_t>(h.depth);
    file[17] = static_cast<uint8_t>(h.descriptor);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Red goes in the lowest byte and alpha in the highest: rgba(1, 2, 3, 255) is 0xFF030201.
uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}

struct RoundTripCase {
    int alphaFlag;
    int level;
    int imageType;
    int depth;
};

TEST(TargaBitmap, EncodedImagesDecodeToTheSamePixels) {
    // alphaFlag selects 24 or 32 bits, level selects plain (type 2) or run-length (type 10) data.
    // Levels 1 and 255 give run-length packets, while 0 and 0x100 give plain data.
    const RoundTripCase cases[] = {{0, 0, 2, 24}, {1, 0, 2, 32}, {0, 1, 10, 24}, {1, 255, 10, 32}, {1, 0x100, 2, 32}};
    for (const auto& c : cases) {
        TargaBitmap source;
        // A 24-bit file carries no alpha to compare afterwards, so the last argument of the
        // pattern follows alphaFlag.
        fillPattern(source, 37, 21, c.alphaFlag != 1);
        // Starts at a value other than 0, so a code that was never written cannot pass as success.
        int code = 99;
        const std::vector<uint8_t> file = encodeToBytes(source, c.alphaFlag, c.level, &code);
        ASSERT_EQ(code, 0);
        ASSERT_GE(file.size(), 18u);
        EXPECT_EQ(file[2], c.imageType) << c.level;
        EXPECT_EQ(file[16], c.depth) << c.alphaFlag;
        TargaBitmap decoded;
        ASSERT_EQ(decoded.decode(file.data(), file.size()), 0) << c.alphaFlag << " " << c.level;
        EXPECT_EQ(decoded.getWidth(), 37);
        EXPECT_EQ(decoded.getHeight(), 21);
        EXPECT_EQ(pixelsOf(decoded), pixelsOf(source)) << c.alphaFlag << " " << c.level;
    }
}

struct PacketCase {
    const char* name;
    std::vector<uint32_t> pixels;
    int alphaFlag;
    std::vector<uint8_t> expected;
};

TEST(TargaBitmap, RunLengthPacketsFollowThePackingRules) {
    const uint32_t a = rgba(1, 2, 3, 255);
    const uint32_t b = rgba(4, 5, 6, 255);
    const uint32_t c = rgba(7, 8, 9, 255);
    // Same colour as a with another alpha, so whether the two count as equal depends on alpha
    // being written.
    const uint32_t aFaint = rgba(1, 2, 3, 7);
    // The high bit of a packet's first byte marks a run, and the low seven bits hold the pixel
    // count less one. So 0xFF is a run of 128, 0x81 a run of 2, 0x01 two literal pixels and 0x00 a
    // single one. 130 equal pixels therefore need two packets, 128 + 2. With alpha left out, a,
    // aFaint, a is one run of 3 (0x82); with alpha written, it becomes three literal pixels (0x02)
    // of four bytes each.
    const PacketCase cases[] = {
        {"130 equal: runs of 128 and 2", std::vector<uint32_t>(130, a), 0, {0xFF, 3, 2, 1, 0x81, 3, 2, 1}},
        {"127 equal and 1 different", [&] { auto v = std::vector<uint32_t>(127, a); v.push_back(b); return v; }(), 0,
         {0xFE, 3, 2, 1, 0x00, 6, 5, 4}},
        {"a raw pair before a run", {a, b, c, c}, 0, {0x01, 3, 2, 1, 6, 5, 4, 0x81, 9, 8, 7}},
        {"alpha left out compares equal", {a, aFaint, a}, 0, {0x82, 3, 2, 1}},
        {"alpha written compares apart", {a, aFaint, a}, 1, {0x02, 3, 2, 1, 255, 3, 2, 1, 7, 3, 2, 1, 255}},
    };
    for (const auto& t : cases) {
        TargaBitmap bitmap;
        bitmap.allocatePixels(static_cast<int>(t.pixels.size()), 1, true);
        for (size_t i = 0; i < t.pixels.size(); ++i) {
            vx3d::test::setPixel(bitmap, static_cast<int>(i), 0, t.pixels[i]);
        }
        const std::vector<uint8_t> file = encodeToBytes(bitmap, t.alphaFlag, 1);
        // Compares everything after the header up to the end of the file, so extra bytes behind
        // the last packet would fail too.
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 18, file.end()), t.expected) << t.name;
    }
}

TEST(TargaBitmap, RawPacketsStopAt128PixelsAndPacketsCrossRows) {
    TargaBitmap bitmap;
    bitmap.allocatePixels(10, 13, true);  // 130 pixels, no two neighbours equal
    // Red counts from 0 to 129, so neighbours differ even across the end of a row and no run can
    // form.
    for (int i = 0; i < 130; ++i) {
        vx3d::test::setPixel(bitmap, i % 10, i / 10, rgba(i, 0, 0, 255));
    }
    const std::vector<uint8_t> file = encodeToBytes(bitmap, 0, 1);
    // The first packet takes 128 literal pixels, which is twelve rows of ten and eight pixels of
    // the thirteenth; the second takes the last two. The size is 18 + 1 + 384 + 1 + 6 = 410 bytes.
    ASSERT_EQ(file.size(), 18u + 1 + 128 * 3 + 1 + 2 * 3);
    EXPECT_EQ(file[18], 0x7F);
    EXPECT_EQ(file[18 + 1 + 128 * 3], 0x01);
    TargaBitmap decoded;
    ASSERT_EQ(decoded.decode(file.data(), file.size()), 0);
    EXPECT_EQ(pixelsOf(decoded), pixelsOf(bitmap));
}

TEST(TargaBitmap, ReadsOriginsDepthsAndColourMaps) {
    TargaBitmap bitmap;
    // two rows, top-left origin: the first stored row is the top of the picture
    const std::vector<uint8_t> topLeft = makeTarga({.height = 2, .descriptor = 32}, {3, 2, 1, 6, 5, 4});
    ASSERT_EQ(bitmap.decode(topLeft.data(), topLeft.size()), 0);
    // Row 0 of the bitmap is the bottom of the picture, so the second stored row comes out there.
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(4, 5, 6, 255));
    EXPECT_EQ(pixelAt(bitmap, 0, 1), rgba(1, 2, 3, 255));

    // Depth 24 with 8 alpha bits is read as four bytes a pixel, the alpha last.
    const std::vector<uint8_t> depth24Alpha8 = makeTarga({.depth = 24, .descriptor = 8}, {3, 2, 1, 77});
    ASSERT_EQ(bitmap.decode(depth24Alpha8.data(), depth24Alpha8.size()), 0);
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(1, 2, 3, 77));

    // 16 bits: A RRRRR GGGGG BBBBB
    const std::vector<uint8_t> depth16 = makeTarga({.width = 2, .depth = 16, .descriptor = 1}, {0x1F, 0x80, 0xE0, 0x7F});
    ASSERT_EQ(bitmap.decode(depth16.data(), depth16.size()), 0);
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(0, 0, 0xF8, 255));
    EXPECT_EQ(pixelAt(bitmap, 1, 0), rgba(0xF8, 0xF8, 0, 0));

    // Two map entries of three bytes come first, blue leading: entry 0 is (10, 20, 30) and entry 1
    // is (40, 50, 60). The last three bytes are the indexes 1, 0, 1.
    const std::vector<uint8_t> mapped =
        makeTarga({.colorMapType = 1, .imageType = 1, .colorMapLength = 2, .colorMapEntryBits = 24, .width = 3, .depth = 8},
                  {30, 20, 10, 60, 50, 40, 1, 0, 1});
    ASSERT_EQ(bitmap.decode(mapped.data(), mapped.size()), 0);
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(40, 50, 60, 255));
    EXPECT_EQ(pixelAt(bitmap, 1, 0), rgba(10, 20, 30, 255));
    EXPECT_EQ(bitmap.getPaletteSize(), 0);  // the palette only lives while decoding

    // The two ID bytes must be skipped before the map is read. 0x82 then repeats index 0 three
    // times, and the check on the last pixel shows that the run fills the row.
    const std::vector<uint8_t> mappedRunLength =
        makeTarga({.idLength = 2, .colorMapType = 1, .imageType = 9, .colorMapLength = 1, .colorMapEntryBits = 24,
                   .width = 3, .depth = 8},
                  {'i', 'd', 30, 20, 10, 0x82, 0});
    ASSERT_EQ(bitmap.decode(mappedRunLength.data(), mappedRunLength.size()), 0);
    EXPECT_EQ(pixelAt(bitmap, 2, 0), rgba(10, 20, 30, 255));
}

TEST(TargaBitmap, TheReadOptionsKeepStoredRowsAndReadAnyTypeAsTrueColour) {
    // Rows as stored: a top-left file's first row stays row 0; without the option it is flipped.
    const std::vector<uint8_t> topLeft = makeTarga({.height = 2, .descriptor = 32}, {3, 2, 1, 6, 5, 4});
    TargaBitmap asStored(TargaBitmap::ReadOptions{.rowsAsStored = true});
    ASSERT_EQ(asStored.decode(topLeft.data(), topLeft.size()), 0);
    EXPECT_EQ(pixelAt(asStored, 0, 0), rgba(1, 2, 3, 255));
    EXPECT_EQ(pixelAt(asStored, 0, 1), rgba(4, 5, 6, 255));

    struct LenientCase {
        const char* name;
        std::vector<uint8_t> file;
        // The code that decode gives with the default options; firstPixel is what the lenient
        // options read from the same file.
        int checkedCode;
        uint32_t firstPixel;
    };
    const std::vector<uint8_t> pixel = {3, 2, 1};
    // Each file is refused by default and read by the lenient decoder. Two pixels with 8 alpha
    // bits would take eight bytes by default, but the body has six, hence -128; the lenient reader
    // takes three bytes a pixel. The packet 0x05 announces six pixels where the image has room for
    // one and the file holds one, so the lenient reader stops there.
    const LenientCase cases[] = {
        {"image type 3 read as plain", makeTarga({.imageType = 3}, pixel), -2, rgba(1, 2, 3, 255)},
        {"16 bits without an alpha bit", makeTarga({.depth = 16}, {0x1F, 0x00}), -6, rgba(0, 0, 0xF8, 0)},
        {"top-left with 8 alpha bits", makeTarga({.descriptor = 40}, pixel), -6, rgba(1, 2, 3, 255)},
        {"24 bits with 8 alpha bits stay 24 bits", makeTarga({.width = 2, .descriptor = 8}, {3, 2, 1, 6, 5, 4}), -128,
         rgba(1, 2, 3, 255)},
        // The colour map is skipped, never read as pixels.
        {"a colour map of 16-bit entries before true colour",
         makeTarga({.colorMapType = 1, .colorMapLength = 2, .colorMapEntryBits = 16}, {9, 9, 9, 9, 3, 2, 1}), -4,
         rgba(1, 2, 3, 255)},
        {"a literal packet cut at the last pixel", makeTarga({.imageType = 10}, {0x05, 3, 2, 1}), -128,
         rgba(1, 2, 3, 255)},
    };
    for (const auto& c : cases) {
        TargaBitmap checked;
        EXPECT_EQ(checked.decode(c.file.data(), c.file.size()), c.checkedCode) << c.name;
        TargaBitmap lenient(TargaBitmap::ReadOptions{.rowsAsStored = true, .anyTypeAsTrueColour = true});
        ASSERT_EQ(lenient.decode(c.file.data(), c.file.size()), 0) << c.name;
        EXPECT_EQ(pixelAt(lenient, 0, 0), c.firstPixel) << c.name;
    }
    // Depth is still checked, and indexes are no colours.
    TargaBitmap lenient(TargaBitmap::ReadOptions{.anyTypeAsTrueColour = true});
    const std::vector<uint8_t> indexed =
        makeTarga({.colorMapType = 1, .imageType = 1, .colorMapLength = 1, .colorMapEntryBits = 24, .depth = 8}, {1, 2, 3, 0});
    EXPECT_EQ(lenient.decode(indexed.data(), indexed.size()), -5);
    // The map is announced by its length alone, with map type 0: four entries of three bytes are
    // 12 bytes, more than the three in the body.
    const std::vector<uint8_t> mapPastTheEnd = makeTarga({.colorMapLength = 4, .colorMapEntryBits = 24}, pixel);
    EXPECT_EQ(lenient.decode(mapPastTheEnd.data(), mapPastTheEnd.size()), -128);
}

struct MalformedCase {
    const char* name;
    std::vector<uint8_t> file;
    int code;
};

TEST(TargaBitmap, MalformedFilesGiveTheirCodes) {
    const std::vector<uint8_t> pixel = {1, 2, 3};
    // Where one code could hide another, the sizes matter. The 20000-pixel row has all its 60000
    // bytes, so only its edge can be refused (-8). An edge of 16384 passes that check and fails
    // later for lack of data (-128), while 65535 is stopped by its size. The short run-length file
    // holds one good literal pixel, then a packet for two with only two bytes left. In the last
    // case 0x80 is a run of one pixel, with index 5 in a map of one entry.
    const MalformedCase cases[] = {
        {"17 bytes", std::vector<uint8_t>(17, 0), -1},
        {"image type 3", makeTarga({.imageType = 3}, pixel), -2},
        {"first colour-map index 1", makeTarga({.colorMapFirst = 1}, pixel), -3},
        {"colour map of 16-bit entries", makeTarga({.colorMapType = 1, .colorMapEntryBits = 16}, pixel), -4},
        {"depth 15", makeTarga({.depth = 15}, pixel), -5},
        {"8 bits without a colour map", makeTarga({.imageType = 1, .depth = 8}, pixel), -5},
        {"indexes in a true-colour image", makeTarga({.colorMapType = 1, .colorMapLength = 1, .colorMapEntryBits = 24, .depth = 8}, pixel), -5},
        {"colours in a colour-mapped image", makeTarga({.colorMapType = 1, .imageType = 1, .colorMapLength = 1, .colorMapEntryBits = 24}, pixel), -5},
        {"top-left with 8 alpha bits", makeTarga({.descriptor = 40}, pixel), -6},
        {"right-to-left", makeTarga({.descriptor = 0x10}, pixel), -6},
        {"4 alpha bits", makeTarga({.descriptor = 4}, pixel), -6},
        {"16 bits without one alpha bit", makeTarga({.depth = 16}, {0, 0}), -6},
        {"image ID past the end", makeTarga({.idLength = 5}, {1, 2}), -7},
        {"colour-map length with 16-bit entries", makeTarga({.colorMapLength = 2, .colorMapEntryBits = 16}, pixel), -255},
        {"colour map past the end", makeTarga({.colorMapType = 1, .imageType = 1, .colorMapLength = 4, .colorMapEntryBits = 24, .depth = 8}, {1, 2, 3}), -128},
        {"plain data short", makeTarga({.width = 2}, pixel), -128},
        {"run-length packet past the end", makeTarga({.imageType = 10, .width = 3}, {0x00, 1, 2, 3, 0x01, 1, 2}), -128},
        {"edge above the engine limit", makeTarga({.width = 20000, .height = 1}, std::vector<uint8_t>(60000, 0)), -8},
        {"large run-length image from a few bytes", makeTarga({.imageType = 10, .width = 16384, .height = 16384}, {0xFF, 1, 2, 3}), -128},
        {"huge run-length image from a few bytes", makeTarga({.imageType = 10, .width = 65535, .height = 65535}, {0xFF, 1, 2, 3}), -8},
        {"index outside the colour map", makeTarga({.colorMapType = 1, .imageType = 1, .colorMapLength = 1, .colorMapEntryBits = 24, .depth = 8}, {1, 2, 3, 1}), -9},
        {"run-length index outside the colour map", makeTarga({.colorMapType = 1, .imageType = 9, .colorMapLength = 1, .colorMapEntryBits = 24, .depth = 8}, {1, 2, 3, 0x80, 5}), -9},
    };
    for (const auto& c : cases) {
        TargaBitmap bitmap;
        EXPECT_EQ(bitmap.decode(c.file.data(), c.file.size()), c.code) << c.name;
        // Failures past the allocation (bad indexes, packets past the end) leave no pixels.
        EXPECT_EQ(bitmap.getPixels(), nullptr) << c.name;
        EXPECT_EQ(bitmap.getWidth(), 0) << c.name;
        EXPECT_EQ(bitmap.getHeight(), 0) << c.name;
    }
}

TEST(TargaBitmap, RefusedDepthsAndDescriptorsAreLogged) {
    vx3d::logOpen();
    TargaBitmap bitmap;
    // The bodies can be empty because the header alone is enough to refuse these files.
    const std::vector<uint8_t> depth = makeTarga({.depth = 15}, {});
    bitmap.decode(depth.data(), depth.size());
    const std::vector<uint8_t> descriptor = makeTarga({.descriptor = 40}, {});
    bitmap.decode(descriptor.data(), descriptor.size());
    // The refused depth writes the first line and the refused descriptor the other two, one for
    // the depth and one for the descriptor value.
    EXPECT_EQ(vx3d::getCollectedLogText(),
              "Bits Per Pix == 15, Use Pal == 0\nTGA: nBitsPerPix == 24\nTGA: nImgDescFlag == 40\n");
    vx3d::logClose();
}

TEST(TargaBitmap, EveryTruncationOfAFileIsRefused) {
    // Level 0 gives plain data and level 1 run-length packets, so the cuts fall inside pixels as
    // well as inside packets.
    for (const int level : {0, 1}) {
        TargaBitmap source;
        fillPattern(source, 9, 5, false);
        const std::vector<uint8_t> file = encodeToBytes(source, 1, level);
        for (size_t length = 0; length < file.size(); ++length) {
            TargaBitmap bitmap;
            // Only the sign is checked, since the code depends on where the cut falls: a header
            // cut short gives -1, for instance, and missing pixel data -128.
            EXPECT_LT(bitmap.decode(file.data(), length), 0) << "level " << level << " length " << length;
        }
    }
}

TEST(TargaBitmap, EncodeReportsEmptyImagesClosedFilesAndFailedWrites) {
    TargaBitmap bitmap;
    vx3d::intern::MemoryFile closed;
    // The file is closed as well, yet the code is -1: an image without pixels is reported before
    // the file is looked at.
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -1);
    fillPattern(bitmap, 40, 40, true);
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -2);
    EXPECT_EQ(bitmap.encode(nullptr, 0, 0), -2);
    // The writes fail at the first byte, one byte before the header is complete, and one byte
    // before the end of the whole file, which is 18 + 40 * 40 * 3 = 4818 bytes. So a failure in
    // the header and one at the very last pixel both have to be reported.
    for (const size_t budget : {size_t{0}, size_t{17}, size_t{18 + 40 * 40 * 3 - 1}}) {
        vx3d::test::FailingWriteFile file(budget);
        EXPECT_EQ(bitmap.encode(&file, 0, 0), -3) << budget;
    }
}

} // namespace
