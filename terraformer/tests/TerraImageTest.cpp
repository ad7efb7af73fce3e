/*
 * Checks how Targa and JPEG files become a TerraImage, how one is written back, and how the
 * preview bitmap, blue first, is made from pixels that are red first. The memory tests build files
 * byte by byte and pass them to decode; the disk tests go through writeTGA, readTGA and
 * loadImageFile. The engine's bitmap classes act as a second decoder whose result must agree. Two
 * row orders meet: a TerraImage keeps its file's order, while the engine's row 0 is the bottom, so
 * Targa and JPEG are compared differently.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/JPEGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "terraformer/image/TerraImage.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

using Bytes = std::vector<uint8_t>;

// An 18-byte Targa header: image type, width, height, bits per pixel, and an image id.
Bytes tgaHeader(int type, int width, int height, int bits, const std::string& id = "") {
    // Two-byte numbers are stored low byte first: a width of 16385 (0x4001) becomes 0x01, 0x40.
    // Bytes not set here stay zero, which means no colour map and, in byte 17, rows that start at
    // the bottom left.
    Bytes out(18, 0);
    out[0] = static_cast<uint8_t>(id.size());
    out[2] = static_cast<uint8_t>(type);
    out[12] = static_cast<uint8_t>(width), out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height), out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = static_cast<uint8_t>(bits);
    out.insert(out.end(), id.begin(), id.end());
    return out;
}

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool decode(TerraImage& image, const Bytes& bytes) { return decodeTGA(image, bytes.data(), bytes.size()); }

// Copies by range and not as a C string, so zero bytes inside a JPEG do not end the text.
std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A suite of its own for the tests that need the fixture, since GoogleTest does not let TEST and
// TEST_F share a suite name.
class TerraImageFiles : public TerraformerFixture {};

} // namespace

TEST(TerraImage, RunLengthPacketsRepeatAndCopyAndThirtyTwoBitsKeepAlpha) {
    // 2 x 2: a run of three pixels, then one literal; file pixels are blue, green, red, alpha.
    const Bytes file = joined(tgaHeader(10, 2, 2, 32, "id"), {0x82, 1, 2, 3, 40, 0x00, 5, 6, 7, 80});
    // A packet's first byte has the run flag in its top bit and the count less one in the other
    // seven: 0x82 is a run of 3, 0x00 a literal of 1, together the 4 pixels. The two id bytes must
    // be stepped over first, or the letter i would be read as a packet.
    TerraImage image;
    ASSERT_TRUE(decode(image, file));
    EXPECT_EQ(image.bytesPerPixel, 4);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{3, 2, 1, 40, 3, 2, 1, 40, 3, 2, 1, 40, 7, 6, 5, 80}));
}

TEST(TerraImage, SixteenBitPixelsBecomeRgbWithTheLowThreeBitsZero) {
    // v = 0x7FFF: every channel full; v = 0x2D6B: red 01011, green 01011, blue 01011.
    const Bytes file = joined(tgaHeader(2, 2, 1, 16), {0xFF, 0x7F, 0x6B, 0x2D});
    TerraImage image;
    ASSERT_TRUE(decode(image, file));
    EXPECT_EQ(image.bytesPerPixel, 3);
    // 11111 shifted left by three is 0xF8, and 01011 (11) becomes 88, or 0x58. The high bits are
    // not copied into the low ones, so full white is not 0xFF.
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0xF8, 0xF8, 0xF8, 0x58, 0x58, 0x58}));
}

TEST(TerraImage, ARunLengthPacketPastTheLastPixelIsCutAndShortOrStrangeFilesAreRefused) {
    TerraImage image;
    // A run of 128 into a 2 x 1 image: two pixels written, nothing past them.
    ASSERT_TRUE(decode(image, joined(tgaHeader(10, 2, 1, 24), {0xFF, 9, 8, 7})));
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{7, 8, 9, 7, 8, 9}));

    struct Refused { const char* what; Bytes file; };
    // The literal packet 0x01 promises two pixels, or 6 bytes, and has 3. The 16384 x 16384
    // run-length file asks for 268435456 pixels with one packet, which covers at most 128, so the
    // header's size has to be weighed against the bytes that follow it. In the id case the first
    // byte claims 200 id bytes in a file of 18.
    const Refused cases[] = {
        {"header only", tgaHeader(2, 2, 2, 24)},
        {"one pixel short", joined(tgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5})},
        {"literal packet short", joined(tgaHeader(10, 2, 1, 24), {0x01, 1, 2, 3})},
        {"no packets", tgaHeader(10, 1, 1, 24)},
        {"8 bits", joined(tgaHeader(2, 1, 1, 8), {1})},
        {"15 bits", joined(tgaHeader(2, 1, 1, 15), {1, 2})},
        {"zero width", tgaHeader(2, 0, 1, 24)},
        {"edge above the engine's largest", joined(tgaHeader(10, 16385, 1, 24), {0xFF, 1, 2, 3})},
        {"more pixels than its bytes can describe", joined(tgaHeader(10, 16384, 16384, 32), {0xFF, 1, 2, 3, 4})},
        {"a plain file shorter than its pixels", joined(tgaHeader(2, 16384, 16384, 24), {1, 2, 3})},
        {"image id past the end", Bytes{200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}},
        {"shorter than a header", Bytes{0, 0, 2}},
    };
    for (const Refused& c : cases) {
        // A stale width shows that a refusal also resets the image. The first case starts with the
        // pixels of the decode above, which must go too.
        image.width = 7;
        EXPECT_FALSE(decode(image, c.file)) << c.what;
        EXPECT_FALSE(image.hasPixels()) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
    }
}

TEST(TerraImage, AColourMapBeforeTrueColourPixelsIsSkippedNotReadAsPixels) {
    // Two 24-bit map entries, then the 2 x 1 picture.
    Bytes file = tgaHeader(2, 2, 1, 24);
    // Byte 1 says that a map is present, byte 5 is the low byte of its entry count and byte 7 the
    // bits per entry: 2 x 24 bits are 6 bytes to skip. Otherwise 90, 91, 92 would become the first
    // pixel.
    file[1] = 1;
    file[5] = 2;
    file[7] = 24;
    file = joined(file, {90, 91, 92, 93, 94, 95, 3, 2, 1, 6, 5, 4});
    TerraImage image;
    ASSERT_TRUE(decode(image, file));
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(TerraImage, EveryTruncationOfATargaFileIsRefused) {
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Both files end with the last byte they need, so a cut of a single byte already loses pixel
    // data. The second fills 3 x 2 pixels with a run of 2, a literal of 3 that crosses into the
    // second row, and a run of 1.
    const Bytes files[] = {joined(tgaHeader(2, 2, 2, 24, "x"), pixels),
                           joined(tgaHeader(10, 3, 2, 24), {0x81, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x80, 0, 0, 0})};
    for (const Bytes& file : files) {
        TerraImage image;
        ASSERT_TRUE(decode(image, file));
        for (size_t length = 0; length < file.size(); ++length) {
            EXPECT_FALSE(decodeTGA(image, file.data(), length)) << length;
        }
    }
}

TEST_F(TerraImageFiles, WrittenTargaIsTheHeaderAndThePreviewBitmapAndTheEngineReadsItBack) {
    TerraImage image;
    ASSERT_TRUE(allocateImage(image, 3, 2));
    image.previewBitmap = {10, 20, 30, 11, 21, 31, 12, 22, 32,   // bottom row, blue green red
                           13, 23, 33, 14, 24, 34, 15, 25, 35};  // top row
    const std::string path = file("out.tga");
    ASSERT_TRUE(writeTGA(image, path));
    const std::string written = readTestFile(path);
    ASSERT_EQ(written.size(), 18u + 3 * 2 * 3);
    // The length is passed because the header holds zero bytes, at which a plain C string would
    // end. It reads type 2, width 3, height 2 and 0x18 = 24 bits.
    EXPECT_EQ(written.substr(0, 18), std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x03\0\x02\0\x18\0", 18));

    vx3d::TargaBitmap decoded;
    ASSERT_EQ(decoded.decode(reinterpret_cast<const uint8_t*>(written.data()), written.size()), 0);
    ASSERT_EQ(decoded.getWidth(), 3);
    ASSERT_EQ(decoded.getHeight(), 2);
    for (int i = 0; i < 6; ++i) {  // the engine's row 0 is the bottom, as the bitmap's
        // The engine's pixels take four bytes with red first, the bitmap's three with blue first;
        // hence the steps of 4 and 3 and the crossed indices 0 and 2.
        const uint8_t* p = decoded.getPixels() + i * 4;
        const uint8_t* bgr = image.previewBitmap.data() + i * 3;
        EXPECT_EQ(p[0], bgr[2]) << i;
        EXPECT_EQ(p[1], bgr[1]) << i;
        EXPECT_EQ(p[2], bgr[0]) << i;
    }
    // Our own reader keeps the file's row order and turns the pixels into RGB.
    TerraImage again;
    ASSERT_TRUE(loadImageFile(again, path));
    // The file's first pixel is 10, 20, 30, so its red value 30 comes first after the swap. Byte
    // 17 ends the sixth pixel and is its blue, 15.
    EXPECT_EQ(again.pixels[0], 30);
    EXPECT_EQ(again.pixels[17], 15);
}

TEST_F(TerraImageFiles, WritingFailsWithoutAPreviewBitmapOrATargetAndKeepsTheOldFile) {
    TerraImage image;
    ASSERT_TRUE(allocateImage(image, 2, 2));
    const std::string path = file("old.tga");
    writeTestFile(path, "old bytes");
    EXPECT_FALSE(writeTGA(image, path)) << "no preview bitmap";
    // A 2 x 2 bitmap needs 2 x 2 x 3 = 12 bytes, so 5 do not match. Neither refusal may change the
    // old file.
    image.previewBitmap.assign(5, 0);
    EXPECT_FALSE(writeTGA(image, path)) << "a bitmap of the wrong size";
    EXPECT_EQ(readTestFile(path), "old bytes");
    image.previewBitmap.assign(12, 0);
    EXPECT_FALSE(writeTGA(image, file("missing/folder/x.tga")));
}

TEST_F(TerraImageFiles, TheExtensionChoosesTheReaderInAnyCaseAndJpegIsNotOne) {
    vx3d::JPEGBitmap source;
    vx3d::test::fillPattern(source, 8, 6, true);
    const Bytes jpeg = vx3d::test::encodeToBytes(source, 0, 90);
    ASSERT_FALSE(jpeg.empty());
    struct ExtensionCase { const char* name; bool loads; };
    // The same JPEG bytes are stored under each name, so the name alone decides. The last
    // extension counts, which rules out g.jpg.bak, and .jpeg is not treated as .jpg.
    const ExtensionCase cases[] = {{"a.jpg", true}, {"b.JPG", true}, {"c.Jpg", true}, {"d.jpeg", false},
                                   {"e", false},    {"f.png", false}, {"g.jpg.bak", false}};
    for (const ExtensionCase& c : cases) {
        writeTestFile(file(c.name), asText(jpeg));
        TerraImage image;
        EXPECT_EQ(loadImageFile(image, file(c.name)), c.loads) << c.name;
        EXPECT_EQ(image.width, c.loads ? 8 : 0) << c.name;
    }
    TerraImage image;
    EXPECT_FALSE(loadImageFile(image, file("missing.tga")));
    writeTestFile(file("text.jpg"), "not a picture");
    EXPECT_FALSE(loadImageFile(image, file("text.jpg")));
    EXPECT_FALSE(image.hasPixels());
}

TEST(TerraImage, FilesOfOtherToolsReadAsTheEnginesDecodersReadThem) {
    const char* const targa[] = {"tga/im-rgb.tga", "tga/im-rle.tga", "tga/im-rgba.tga"};
    const char* const jpeg[] = {"jpeg/im-baseline.jpg", "jpeg/im-progressive.jpg", "jpeg/im-grey.jpg",
                                "jpeg/cjpeg-420.jpg", "jpeg/cjpeg-progressive.jpg"};
    for (const char* name : targa) {
        const std::string bytes = readTestFile(test_folders::testDataFolder() + "/" + name);
        vx3d::TargaBitmap reference;
        ASSERT_EQ(reference.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << name;
        TerraImage image;
        ASSERT_TRUE(readTGA(image, test_folders::testDataFolder() + "/" + name)) << name;
        ASSERT_EQ(image.width, reference.getWidth()) << name;
        ASSERT_EQ(image.height, reference.getHeight()) << name;
        // These files start at the bottom left, so the file's row order is the engine's.
        const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        for (size_t i = 0; i < n; ++i) {
            // The channel count is our image's, so alpha is compared for four-byte pixels and left
            // out for three-byte ones, while the engine's step stays 4.
            for (int c = 0; c < image.bytesPerPixel; ++c) {
                ASSERT_EQ(image.pixels[i * static_cast<size_t>(image.bytesPerPixel) + static_cast<size_t>(c)],
                          reference.getPixels()[i * 4 + static_cast<size_t>(c)])
                    << name << " pixel " << i << " channel " << c;
            }
        }
    }
    for (const char* name : jpeg) {
        const std::string bytes = readTestFile(test_folders::testDataFolder() + "/" + name);
        vx3d::JPEGBitmap reference;
        ASSERT_EQ(reference.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << name;
        TerraImage image;
        ASSERT_TRUE(loadImageFile(image, test_folders::testDataFolder() + "/" + name)) << name;
        ASSERT_EQ(image.bytesPerPixel, 3) << name;
        ASSERT_EQ(image.width, reference.getWidth()) << name;
        ASSERT_EQ(image.height, reference.getHeight()) << name;
        // JPEG rows come top first; the engine's row 0 is the bottom.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // At height 4 our row 0 is set against the engine's row 3. The colours must match
                // exactly, with no tolerance for rounding in the JPEG decoding.
                const uint8_t* ours = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 3;
                const uint8_t* theirs =
                    reference.getPixels() + (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
                ASSERT_TRUE(ours[0] == theirs[0] && ours[1] == theirs[1] && ours[2] == theirs[2])
                    << name << " at " << x << "," << y;
            }
        }
    }
}

TEST(TerraImage, AllocateMakesBlackRgbAndRefusesImpossibleSizes) {
    TerraImage image;
    ASSERT_TRUE(allocateImage(image, 4, 3));
    EXPECT_EQ(image.bytesPerPixel, 3);
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(36, 0));
    image.previewBitmap.assign(36, 1);
    freeImage(image);
    EXPECT_FALSE(image.hasPixels());
    EXPECT_FALSE(image.hasPreviewBitmap());
    // The image was emptied just above, so the last check shows that a refused size leaves no
    // buffer behind.
    EXPECT_FALSE(allocateImage(image, 0, 3));
    EXPECT_FALSE(allocateImage(image, 3, 16385));
    EXPECT_FALSE(image.hasPixels());
}

} // namespace terraformer

namespace terraformer {
namespace {

TEST(PreviewBitmap, CopiesThePixelsWithRedAndBlueSwappedInTheirRowOrder) {
    struct Case {
        int bytesPerPixel;
        Bytes pixels;
        Bytes bitmap;
    };
    const Case cases[] = {
        // 2 x 2: rows stay as they are, each pixel becomes blue, green, red.
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        // Alpha stays in place.
        {4, {1, 2, 3, 40, 4, 5, 6, 41, 7, 8, 9, 42, 10, 11, 12, 43},
         {3, 2, 1, 40, 6, 5, 4, 41, 9, 8, 7, 42, 12, 11, 10, 43}},
    };
    for (const Case& c : cases) {
        TerraImage image;
        image.width = 2;
        image.height = 2;
        image.bytesPerPixel = c.bytesPerPixel;
        image.pixels = c.pixels;
        ASSERT_TRUE(createPreviewBitmap(image)) << c.bytesPerPixel;
        EXPECT_EQ(image.previewBitmap, c.bitmap) << c.bytesPerPixel;
        // The first stored row is the bitmap's bottom row.
        EXPECT_EQ(previewBitmapOffset(image, 0, 1), 0u);

        // Blackening the pixels tells a kept bitmap from a rebuilt one. After a change to the
        // pixels, the old bitmap must be deleted before createPreviewBitmap will make a new one.
        image.pixels.assign(image.pixels.size(), 0);
        EXPECT_TRUE(createPreviewBitmap(image)) << "an existing bitmap is kept";
        EXPECT_EQ(image.previewBitmap, c.bitmap);
        deletePreviewBitmap(image);
        EXPECT_FALSE(image.hasPreviewBitmap());
        EXPECT_TRUE(image.hasPixels()) << "the pixels stay";
    }
}

TEST(PreviewBitmap, NeedsPixelsThatFillTheSize) {
    TerraImage none;
    EXPECT_FALSE(createPreviewBitmap(none));
    TerraImage shortPixels;
    shortPixels.width = 4;
    shortPixels.height = 4;
    shortPixels.bytesPerPixel = 3;
    // This gives 36 bytes where 4 x 4 x 3 = 48 are needed; copying by the stated size would read
    // past the end.
    shortPixels.pixels.assign(4 * 3 * 3, 7);  // a row missing
    EXPECT_FALSE(createPreviewBitmap(shortPixels));
    EXPECT_FALSE(shortPixels.hasPreviewBitmap());
    TerraImage black;
    ASSERT_TRUE(allocateImage(black, 8, 8));
    EXPECT_TRUE(createPreviewBitmap(black));
    EXPECT_EQ(black.previewBitmap, Bytes(8 * 8 * 3, 0));
}

} // namespace
} // namespace terraformer
