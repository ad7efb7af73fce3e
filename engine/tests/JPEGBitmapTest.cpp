/*
 * Tests the JPEG bitmap class by encoding pixel patterns into memory, decoding them again and
 * comparing pixels, exact bytes, return codes and log text. Bitmaps keep the bottom line in row 0
 * while JPEG data starts with the top line, so several tests depend on the rows being turned over
 * in both directions. A direct use of the JPEG library serves as the reference for the encoder and
 * as the source of greyscale input. Damaged input is made by cutting valid files or patching their
 * frame header, and the log is opened around a decode to count what it reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/image/JPEGBitmap.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using vx3d::JPEGBitmap;
using vx3d::test::encodeToBytes;
using vx3d::test::pixelAt;

// The JPEG library's own compression into memory, as a reference: rows top first.
Bytes referenceCompress(const Bytes& samples, int width, int height, int components, int quality) {
    // Compresses through the library's fixed call order: the error manager is attached before the
    // compressor is created, and the size and colour space are set before jpeg_set_defaults, which
    // derives its settings from them. Quality comes after the defaults, which would otherwise
    // overwrite it.
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer and zero size make the library allocate the output itself. Both variables are
    // final only after jpeg_finish_compress, and the caller then has to release the buffer with
    // free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(y) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes result(out, out + size);
    std::free(out);
    return result;
}

// A smooth picture that JPEG keeps close: red across, green down, blue constant.
void fillSmooth(JPEGBitmap& bitmap, int width, int height) {
    // Width and height must be at least 2, as the ramps divide by size minus one. At width 48,
    // column 0 gets red 0 and column 47 gets 47 * 255 / 47 = 255.
    bitmap.allocatePixels(width, height, true);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            vx3d::test::setPixel(bitmap, x, y, 0xFF000000u | (120u << 16) | (static_cast<uint32_t>(y * 255 / (height - 1)) << 8) |
                                                   static_cast<uint32_t>(x * 255 / (width - 1)));
        }
    }
}

int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(JPEGBitmap, QualityHundredRoundTripStaysCloseWithRowOrderKept) {
    JPEGBitmap source;
    fillSmooth(source, 48, 40);
    // The starting value is not a result the test accepts, so the 0 checked below must have been
    // stored by the encoding helper.
    int code = 99;
    const Bytes file = encodeToBytes(source, 1, 0, &code);
    ASSERT_EQ(code, 0);
    JPEGBitmap decoded;
    ASSERT_EQ(decoded.decode(file.data(), file.size()), 0);
    ASSERT_EQ(decoded.getWidth(), 48);
    ASSERT_EQ(decoded.getHeight(), 40);
    int worst = 0;
    for (size_t i = 0; i < 48 * 40 * 4; ++i) {
        worst = std::max(worst, std::abs(source.getPixels()[i] - decoded.getPixels()[i]));
    }
    EXPECT_LE(worst, 4);  // green rises with the row: a flipped image would be far off
}

TEST(JPEGBitmap, EncodedBytesAreExactlyWhatTheLibraryWrites) {
    // noise at quality 100 runs far past the first 1024-byte block, so the block grows
    JPEGBitmap source;
    source.allocatePixels(64, 48, true);
    Bytes rgbTopFirst;
    // A fixed seed makes the noise the same on each run.
    vx3d::seedRandom(7);
    for (int i = 0; i < 64 * 48; ++i) {
        vx3d::test::setPixel(source, i % 64, i / 64,
                             0xFF000000u | static_cast<uint32_t>(vx3d::randomNumber()) * 2654435761u >> 8);
    }
    // Walks the bitmap from its last row to its first, giving the reference the top line first,
    // and drops alpha to leave three bytes per pixel in red, green, blue order.
    for (int y = 47; y >= 0; --y) {
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = pixelAt(source, x, y);
            rgbTopFirst.insert(rgbTopFirst.end(), {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16)});
        }
    }
    for (const int level : {0, 128}) {
        const Bytes file = encodeToBytes(source, 0, level);
        EXPECT_GT(file.size(), 1024u);
        EXPECT_EQ(file, referenceCompress(rgbTopFirst, 64, 48, 3, JPEGBitmap::qualityForLevel(level))) << level;
    }
}

TEST(JPEGBitmap, QualityFollowsTheLevelsLowByte) {
    // The expected values fit (255 - low byte) * 100 / 255 rounded down: 128 gives 12700 / 255 =
    // 49. Bits above the low byte are ignored, so 0x180 behaves like 128 and 0x100 like 0.
    const int cases[][2] = {{0, 100}, {128, 49}, {255, 0}, {0x100, 100}, {0x180, 49}};
    for (const auto& c : cases) {
        EXPECT_EQ(JPEGBitmap::qualityForLevel(c[0]), c[1]) << c[0];
    }
}

TEST(JPEGBitmap, GreyscaleDecodesToGreyOpaquePixelsTopLineLast) {
    Bytes grey(16 * 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            grey[y * 16 + x] = static_cast<uint8_t>(y < 4 ? 230 : 20);  // light top half
        }
    }
    const Bytes file = referenceCompress(grey, 16, 8, 1, 95);
    JPEGBitmap bitmap;
    ASSERT_EQ(bitmap.decode(file.data(), file.size()), 0);
    for (int y = 0; y < 8; ++y) {
        const uint32_t p = pixelAt(bitmap, 3, y);
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
        EXPECT_EQ(p >> 24, 255u);
        EXPECT_EQ((p & 0xFF) > 128, y >= 4) << "row " << y;  // the first scanline is the last row
    }
}

// The offset just past the first marker segment of the given type (0xFF, type, length).
size_t endOfSegment(const Bytes& file, uint8_t type) {
    // Starts after the two-byte start marker and hops from segment to segment. The stored length
    // is big-endian and counts its own two bytes but not the marker, hence the extra 2. Without a
    // match the result is the file size. The hops hold only up to the scan header, because the
    // compressed data after it has no length field.
    for (size_t i = 2; i + 3 < file.size();) {
        const size_t length = static_cast<size_t>(file[i + 2]) << 8 | file[i + 3];
        if (file[i + 1] == type) {
            return i + 2 + length;
        }
        i += 2 + length;
    }
    return file.size();
}

TEST(JPEGBitmap, DataThatEndsBeforeTheLastLineIsADamagedFileAndLeavesNoPixels) {
    JPEGBitmap source;
    vx3d::test::fillPattern(source, 32, 64, true);
    const Bytes file = encodeToBytes(source, 0, 0);
    ASSERT_GT(file.size(), 3000u);  // half of it lies well inside the scan
    vx3d::logOpen();
    JPEGBitmap bitmap;
    EXPECT_EQ(bitmap.decode(file.data(), file.size() / 2), -1);
    const std::string log = vx3d::getCollectedLogText();
    vx3d::logClose();
    EXPECT_EQ(countLines(log), 1) << log;
    // Searching backwards from position 0 can match only at the start, so this tests that the log
    // begins with the text.
    EXPECT_EQ(log.rfind("Fatal Error while loading JPEG: Premature end of JPEG data", 0), 0u) << log;
    EXPECT_EQ(bitmap.getPixels(), nullptr);
    EXPECT_EQ(bitmap.getWidth(), 0);
    EXPECT_EQ(bitmap.getHeight(), 0);
}

TEST(JPEGBitmap, AFileMissingOnlyItsEndMarkerStillDecodes) {
    JPEGBitmap source;
    vx3d::test::fillPattern(source, 32, 64, true);
    const Bytes file = encodeToBytes(source, 0, 0);
    ASSERT_EQ(file[file.size() - 1], 0xD9);
    JPEGBitmap whole;
    ASSERT_EQ(whole.decode(file.data(), file.size()), 0);
    JPEGBitmap open;
    // The end marker is the two bytes 0xFF 0xD9; with just those removed the scan data is
    // complete, so the pixels must equal those of the whole file.
    ASSERT_EQ(open.decode(file.data(), file.size() - 2), 0);
    EXPECT_EQ(vx3d::test::pixelsOf(open), vx3d::test::pixelsOf(whole));
}

TEST(JPEGBitmap, AHeaderThatPromisesMorePixelsThanItsBytesCanHoldIsRefused) {
    // A real header whose frame says 16384 x 16384, cut a few bytes into its scan: the
    // library would pad it into a 1 GiB grey picture.
    JPEGBitmap valid;
    fillSmooth(valid, 16, 16);
    Bytes file = encodeToBytes(valid, 0, 0);
    // The 17 bytes are length 2, precision 1, height 2, width 2, component count 1 and three bytes
    // for each of three components. The offset therefore lands on the length field, with the
    // marker two bytes before it, height at +3 and width at +5.
    const size_t frame = endOfSegment(file, 0xC0) - 17;  // length 17: three components
    ASSERT_EQ(file[frame - 2], 0xFF);
    file[frame + 3] = 0x40, file[frame + 4] = 0x00, file[frame + 5] = 0x40, file[frame + 6] = 0x00;
    file.resize(endOfSegment(file, 0xDA) + 4);
    vx3d::logOpen();
    JPEGBitmap bitmap;
    EXPECT_EQ(bitmap.decode(file.data(), file.size()), -1);
    const std::string log = vx3d::getCollectedLogText();
    vx3d::logClose();
    EXPECT_EQ(countLines(log), 1) << log;
    EXPECT_NE(log.find("16384 x 16384 pixels is more than"), std::string::npos) << log;
    EXPECT_EQ(bitmap.getPixels(), nullptr);
}

TEST(JPEGBitmap, BadStreamsGiveMinusOneAndOneLogLine) {
    JPEGBitmap valid;
    fillSmooth(valid, 16, 16);
    Bytes oversized = encodeToBytes(valid, 0, 0);
    for (size_t i = 0; i + 8 < oversized.size(); ++i) {
        // Here the index is on the marker itself, so height is at +5 and width at +7. The bytes
        // 0x4E 0x20 make 20000.
        if (oversized[i] == 0xFF && oversized[i + 1] == 0xC0) {  // frame header: height, then width
            oversized[i + 5] = 0x4E;
            oversized[i + 6] = 0x20;
            oversized[i + 7] = 0x4E;
            oversized[i + 8] = 0x20;
            break;
        }
    }
    Bytes random(3000);
    vx3d::seedRandom(11);
    for (uint8_t& b : random) {
        b = static_cast<uint8_t>(vx3d::randomNumber());
    }
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}}, {"random", random}, {"PNG signature", {137, 80, 78, 71, 13, 10, 26, 10}},
        {"20000 x 20000 frame", oversized},
    };
    // The log is opened and closed for each case, so one line is expected per failed decode.
    for (const auto& [name, bytes] : cases) {
        vx3d::logOpen();
        JPEGBitmap bitmap;
        EXPECT_EQ(bitmap.decode(bytes.data(), bytes.size()), -1) << name;
        const std::string log = vx3d::getCollectedLogText();
        EXPECT_EQ(countLines(log), 1) << name << ": " << log;
        EXPECT_EQ(log.rfind("Fatal Error while loading JPEG: ", 0), 0u) << log;
        vx3d::logClose();
    }
}

TEST(JPEGBitmap, EveryTruncationDecodesOrFailsCleanly) {
    JPEGBitmap source;
    fillSmooth(source, 16, 16);
    const Bytes file = encodeToBytes(source, 0, 40);
    vx3d::setLogEnabled(false);
    // Tries each length from nothing to one byte short of the file. Both results are accepted
    // because a cut that touches only the end marker can still leave a decodable picture.
    for (size_t length = 0; length < file.size(); ++length) {
        JPEGBitmap bitmap;
        const int code = bitmap.decode(file.data(), length);
        EXPECT_TRUE(code == 0 || code == -1) << length;
    }
}

TEST(JPEGBitmap, EncodeReportsEmptyImagesAndFailedWrites) {
    JPEGBitmap bitmap;
    vx3d::intern::MemoryFile closed;
    // The bitmap has no pixels and the file is not open; the missing image decides the code. Once
    // there are pixels, the same closed file gives -4, as does a file that runs out after 10
    // bytes.
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -2);
    fillSmooth(bitmap, 8, 8);
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -4);
    vx3d::test::FailingWriteFile file(10);
    EXPECT_EQ(bitmap.encode(&file, 0, 0), -4);
}

} // namespace
