/*
 * Checks the BMP encoder and decoder against each other and against files built byte by byte.
 * Valid images must survive the round trip, while damaged ones must give the exact negative code
 * of the check that catches them, so the tests also pin the order of those checks. Most damaged
 * files start from makeBMP and differ from it in one field or in length; the rest are assembled
 * from a zeroed buffer, where the offsets count from the start of the file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/image/BMPBitmap.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using vx3d::BMPBitmap;
using vx3d::test::encodeToBytes;
using vx3d::test::fillPattern;
using vx3d::test::pixelAt;
using vx3d::test::pixelsOf;
using vx3d::test::putUInt16LE;
using vx3d::test::putUInt32LE;

// A valid 3 x 2 24-bit BMP written by the encoder, to be bent into malformed ones.
std::vector<uint8_t> makeBMP() {
    // Three pixels take 9 bytes, padded to 12, so the file is 54 + 2 * 12 = 78 bytes.
    BMPBitmap bitmap;
    fillPattern(bitmap, 3, 2, true);
    return encodeToBytes(bitmap, 0, 0);
}

TEST(BMPBitmap, A3x1ImageIs66BytesWithPaddedRows) {
    BMPBitmap bitmap;
    bitmap.allocatePixels(3, 1, true);
    for (int x = 0; x < 3; ++x) {
        vx3d::test::setPixel(bitmap, x, 0, 0xFF000000u | static_cast<uint32_t>(x + 1));
    }
    // A value the encoder does not return, so a code that was never written would fail the check.
    int code = 99;
    const std::vector<uint8_t> file = encodeToBytes(bitmap, 0, 0, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(file.size(), 66u);
    EXPECT_EQ(file[2], 66);
    EXPECT_EQ(file[34], 12);  // image size: one row of 9 pixel bytes and 3 of padding
    // The lowest byte of a pixel value is written last of its three, so the pixels 1, 2 and 3 each
    // follow two zeros.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()),
              (std::vector<uint8_t>{0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 0}));
}

TEST(BMPBitmap, EncodedImagesDecodeToTheSamePixels) {
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding, which covers every case.
    for (const int width : {1, 2, 3, 4, 5, 33}) {
        BMPBitmap source;
        fillPattern(source, width, 7, true);
        const std::vector<uint8_t> file = encodeToBytes(source, 1, 255);
        BMPBitmap decoded;
        ASSERT_EQ(decoded.decode(file.data(), file.size()), 0) << width;
        EXPECT_EQ(pixelsOf(decoded), pixelsOf(source)) << width;
    }
}

TEST(BMPBitmap, EightBitPixelsAreGreyLevelsWhateverTheColourTable) {
    // The header, two colour entries of four bytes, and one row of three pixels padded to four.
    std::vector<uint8_t> file(54 + 8 + 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    putUInt32LE(file, 2, static_cast<uint32_t>(file.size()));
    putUInt32LE(file, 10, 54 + 8);  // a two-entry colour table first
    putUInt32LE(file, 14, 40);
    putUInt32LE(file, 18, 3);
    putUInt32LE(file, 22, 1);
    putUInt16LE(file, 26, 1);
    putUInt16LE(file, 28, 8);
    // A colour that must not show up in the result. The pixel values 9 and 200 lie past the two
    // table entries, and come out as the greys 0x09 and 0xC8.
    file[54] = 0xFF;
    file[62] = 9;
    file[63] = 200;
    BMPBitmap bitmap;
    ASSERT_EQ(bitmap.decode(file.data(), file.size()), 0);
    EXPECT_EQ(pixelAt(bitmap, 0, 0), 0xFF090909u);
    EXPECT_EQ(pixelAt(bitmap, 1, 0), 0xFFC8C8C8u);
}

// One change to a valid file: value is written at offset in fieldBytes bytes, and decode must
// answer with code.
struct MalformedCase {
    const char* name;
    size_t offset;
    int fieldBytes;  // 0: cut the file to offset bytes instead
    uint32_t value;
    int code;
};

TEST(BMPBitmap, MalformedHeadersGiveTheirCodes) {
    // Three rows need 36 bytes where the file has 24, which is why a taller image fails with the
    // code for missing data and not with one for its height.
    const MalformedCase cases[] = {
        {"54 bytes", 54, 0, 0, -1},
        {"no BM", 0, 2, 'B' | ('X' << 8), -2},
        {"file size one off", 2, 4, 54 + 24 + 1, -3},
        {"data offset below 54", 10, 4, 53, -3},
        {"header size 12", 14, 4, 12, -4},
        {"two planes", 26, 2, 2, -4},
        {"32 bits per pixel", 28, 2, 32, -4},
        {"compressed", 30, 4, 1, -4},
        {"negative width", 18, 4, 0xFFFFFFFDu, -5},
        {"negative height", 22, 4, 0xFFFFFFFEu, -3},
        {"more rows than data", 22, 4, 3, -3},
        {"image size not the data size", 34, 4, 20, -4},
        {"edge above the engine limit", 18, 4, 20000, -3},  // the data must be there first
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = makeBMP();
        ASSERT_EQ(file.size(), 54u + 24);
        if (c.fieldBytes == 0) {
            file.resize(c.offset);
        } else if (c.fieldBytes == 2) {
            putUInt16LE(file, c.offset, c.value);
        } else {
            putUInt32LE(file, c.offset, c.value);
        }
        BMPBitmap bitmap;
        EXPECT_EQ(bitmap.decode(file.data(), file.size()), c.code) << c.name;
    }
}

TEST(BMPBitmap, EmptyAndOversizedImagesAreRefused) {
    struct SizeCase {
        int32_t width;
        int32_t height;
        int code;
    };
    const SizeCase cases[] = {{0, 0, -5}, {20000, 1, -6}, {1, 20000, -6}};
    for (const auto& c : cases) {
        // Rounds the row up to a multiple of four: width 1 gives 3 bytes and then 4, width 20000
        // stays at 60000.
        const uint64_t row = (static_cast<uint64_t>(c.width) * 3 + 3) & ~uint64_t{3};
        // All the pixel data is present here, so an edge of 20000 gets as far as the limit check
        // and gives -6, where the header-only change above stops at -3.
        std::vector<uint8_t> file(54 + row * c.height, 0);
        file[0] = 'B';
        file[1] = 'M';
        putUInt32LE(file, 2, static_cast<uint32_t>(file.size()));
        putUInt32LE(file, 10, 54);
        putUInt32LE(file, 14, 40);
        putUInt32LE(file, 18, static_cast<uint32_t>(c.width));
        putUInt32LE(file, 22, static_cast<uint32_t>(c.height));
        putUInt16LE(file, 26, 1);
        putUInt16LE(file, 28, 24);
        file.push_back(0);  // above 54 bytes even when empty
        // The extra byte changed the length, and a size field that is one off would be refused
        // with -3 before the dimensions are looked at.
        putUInt32LE(file, 2, static_cast<uint32_t>(file.size()));
        BMPBitmap bitmap;
        EXPECT_EQ(bitmap.decode(file.data(), file.size()), c.code) << c.width << " x " << c.height;
    }
}

TEST(BMPBitmap, EveryTruncationOfAFileIsRefused) {
    const std::vector<uint8_t> file = makeBMP();
    // The size field still says 78, so even a file that lacks only its last byte has to fail.
    for (size_t length = 0; length < file.size(); ++length) {
        BMPBitmap bitmap;
        EXPECT_LT(bitmap.decode(file.data(), length), 0) << length;
    }
}

TEST(BMPBitmap, EncodeReportsEmptyImagesClosedFilesAndFailedWrites) {
    BMPBitmap bitmap;
    vx3d::intern::MemoryFile closed;
    // The file is closed as well, so -1 shows that the empty image is noticed first.
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -1);
    fillPattern(bitmap, 5, 3, true);
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -2);
    // Room for nothing, for one byte less than the header, and for one byte less than the whole
    // file, whose three rows are 15 bytes padded to 16.
    for (const size_t budget : {size_t{0}, size_t{53}, size_t{54 + 16 * 3 - 1}}) {
        vx3d::test::FailingWriteFile file(budget);
        EXPECT_EQ(bitmap.encode(&file, 0, 0), -3) << budget;
    }
}

} // namespace
