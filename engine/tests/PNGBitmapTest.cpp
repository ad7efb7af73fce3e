/*
 * Tests the PNG encoder and decoder against each other and against a small independent PNG writer.
 * That writer turns a generated image into filtered rows, plain or in Adam7 passes, compresses
 * them with zlib and wraps the stream in chunks with valid CRCs, which allows files the encoder is
 * not asked for: interlaced, grey, split, or broken in one chosen place. In the other direction,
 * encoder output is taken apart into chunks and inflated to look at its filter types and sizes.
 * Decoded pixels are compared as RGBA with the bottom row first, while the file stores the top row
 * first.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/image/Adam7Interlace.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/PNGFilter.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using vx3d::PNGBitmap;
using vx3d::test::encodeToBytes;
using vx3d::test::fillPattern;
using vx3d::test::pixelsOf;

// ---- A small PNG writer of the tests' own: every filter type, Adam7, CRCs from zlib. ----

void putBE(Bytes& out, uint32_t value) {
    // Most significant byte first, as PNG stores its integers: 13 becomes 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

Bytes signature() {
    return {137, 80, 78, 71, 13, 10, 26, 10};
}

// Builds length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data but not the length. The type must have four characters, because the CRC is taken over
// exactly four.
Bytes chunk(const std::string& type, const Bytes& data) {
    Bytes out;
    putBE(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = ::crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    if (!data.empty()) {  // zlib answers a null buffer with the initial value
        crc = ::crc32(crc, data.data(), static_cast<uInt>(data.size()));
    }
    putBE(out, static_cast<uint32_t>(crc));
    return out;
}

// Makes the 13 bytes of an IHDR: two 4-byte sizes and five single bytes. Interlace is the first
// optional parameter but the last byte written. Sizes are signed so that tests can write bad ones:
// -5 is stored as 0xFFFFFFFB.
Bytes headerData(int32_t width, int32_t height, int bitDepth, int colorType, int interlace = 0, int compression = 0,
                 int filter = 0) {
    Bytes data;
    putBE(data, static_cast<uint32_t>(width));
    putBE(data, static_cast<uint32_t>(height));
    data.insert(data.end(), {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colorType),
                             static_cast<uint8_t>(compression), static_cast<uint8_t>(filter),
                             static_cast<uint8_t>(interlace)});
    return data;
}

// Picks whichever of left, above and upper left is nearest to a + b - c. For 5, 9, 7 the estimate
// is 7, at distances 2, 2 and 0, so the answer is 7. It is kept apart from the engine's predictor,
// so that the two can be compared.
int referencePaeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// An 8-bit image, top row first, with bytesPerPixel channels of its colour type.
struct SourceImage {
    int width;
    int height;
    int bytesPerPixel;
    Bytes samples;
};

SourceImage makeSource(int width, int height, int bytesPerPixel) {
    SourceImage image{width, height, bytesPerPixel, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < bytesPerPixel; ++c) {
                // The cast keeps the low 8 bits: x = 2, y = 3, c = 0 gives 58 + 213 + 4 = 275,
                // stored as 19. Without the x * y term, neighbouring pixels would differ by a
                // constant and some filters would leave nearly the same byte everywhere.
                image.samples.push_back(static_cast<uint8_t>(x * 29 + y * 71 + c * 101 + ((x * y) & 0x3C)));
            }
        }
    }
    return image;
}

// The filtered rows of pixels (x, y) = (firstX + i stepX, firstY + j stepY), filter types
// cycling through 0..4 from firstFilter.
void appendFilteredRows(const SourceImage& image, const vx3d::Adam7Pass& pass, int& filterCounter, Bytes& raw) {
    const size_t rowBytes = static_cast<size_t>(pass.columns) * image.bytesPerPixel;
    // The row above the first row counts as zeros. As this is local to the call, each Adam7 pass
    // starts afresh and does not predict from the last row of the pass before it.
    Bytes previous(rowBytes, 0);
    const size_t bpp = static_cast<size_t>(image.bytesPerPixel);
    for (int j = 0; j < pass.rows; ++j) {
        Bytes row;
        const int y = pass.firstY + j * pass.stepY;
        for (int i = 0; i < pass.columns; ++i) {
            const int x = pass.firstX + i * pass.stepX;
            const uint8_t* s = image.samples.data() + (static_cast<size_t>(y) * image.width + x) * bpp;
            row.insert(row.end(), s, s + bpp);
        }
        // The counter belongs to the caller and runs on across passes, so short passes of one or
        // two rows still meet different filter types.
        const int type = filterCounter++ % 5;
        raw.push_back(static_cast<uint8_t>(type));
        for (size_t k = 0; k < rowBytes; ++k) {
            // The left neighbour is the same channel of the previous pixel, bpp bytes back, and
            // zero for the first pixel. Predictions use the unfiltered bytes, which the decoder
            // has already restored when it needs them.
            const int a = k >= bpp ? row[k - bpp] : 0;
            const int b = previous[k];
            const int c = k >= bpp ? previous[k - bpp] : 0;
            const int predictions[5] = {0, a, b, (a + b) / 2, referencePaeth(a, b, c)};
            // The difference wraps modulo 256: a byte of 3 predicted as 10 is stored as 249, and
            // adding 10 again gives 259, which is 3.
            raw.push_back(static_cast<uint8_t>(row[k] - predictions[type]));
        }
        previous = row;
    }
}

Bytes compressed(const Bytes& raw) {
    // compress2 takes the buffer's size in length and returns the used size there, so the buffer
    // starts at the worst case and is cut afterwards.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(length);
    EXPECT_EQ(compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), 6), Z_OK);
    out.resize(length);
    return out;
}

Bytes imageStream(const SourceImage& image, bool interlaced) {
    Bytes raw;
    int filterCounter = 0;
    if (!interlaced) {
        // A plain image is treated as a single pass that starts at (0, 0), steps by 1 and covers
        // the full size.
        appendFilteredRows(image, {image.width, image.height, 0, 0, 1, 1}, filterCounter, raw);
    } else {
        for (int pass = 0; pass < vx3d::kAdam7PassCount; ++pass) {
            const vx3d::Adam7Pass p = vx3d::getAdam7Pass(pass, image.width, image.height);
            // An empty pass has to be left out completely. A pass with rows but no columns, as in
            // images narrower than five pixels, would otherwise add filter bytes that a decoder
            // does not expect.
            if (p.columns > 0 && p.rows > 0) {
                appendFilteredRows(image, p, filterCounter, raw);
            }
        }
    }
    return compressed(raw);
}

// Grey is 0, RGB is 2 and RGBA is 6. Whatever is neither 1 nor 3 counts as RGBA, so callers keep
// to 1, 3 and 4.
int colorTypeFor(int bytesPerPixel) {
    return bytesPerPixel == 1 ? 0 : (bytesPerPixel == 3 ? 2 : 6);
}

// A whole file: the image stream split into idatCount chunks, extra chunks before them.
Bytes writePng(const SourceImage& image, bool interlaced, int idatCount = 1, const Bytes& beforeData = {},
               const Bytes& afterData = {}) {
    Bytes file = signature();
    const Bytes header = chunk("IHDR", headerData(image.width, image.height, 8, colorTypeFor(image.bytesPerPixel),
                                                  interlaced ? 1 : 0));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), beforeData.begin(), beforeData.end());
    const Bytes stream = imageStream(image, interlaced);
    // Rounded up, so idatCount is an upper limit and must be at least 1. Ten bytes in 4 chunks
    // give 3, 3, 3 and 1, but five bytes give 2, 2 and 1, which is one chunk fewer.
    const size_t piece = (stream.size() + idatCount - 1) / idatCount;
    for (size_t offset = 0; offset < stream.size(); offset += piece) {
        const Bytes idat = chunk("IDAT", Bytes(stream.begin() + offset,
                                               stream.begin() + std::min(stream.size(), offset + piece)));
        file.insert(file.end(), idat.begin(), idat.end());
    }
    file.insert(file.end(), afterData.begin(), afterData.end());
    const Bytes end = chunk("IEND", {});
    file.insert(file.end(), end.begin(), end.end());
    return file;
}

// What the decoder must deliver: RGBA, row 0 at the bottom.
Bytes expectedPixels(const SourceImage& image) {
    Bytes out;
    // Rows are taken from the last to the first, as the decoder turns the image over. Grey is
    // repeated in three channels, and images without alpha get 255.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* s = image.samples.data() + (static_cast<size_t>(y) * image.width + x) * image.bytesPerPixel;
            if (image.bytesPerPixel == 1) {
                out.insert(out.end(), {s[0], s[0], s[0], 255});
            } else {
                out.insert(out.end(), {s[0], s[1], s[2], image.bytesPerPixel == 4 ? s[3] : uint8_t{255}});
            }
        }
    }
    return out;
}

// The data of a chunk starts at offset + 8, and its CRC follows at offset + 8 + length.
struct ChunkInfo {
    std::string type;
    size_t offset;  // of the length field
    uint32_t length;
};

std::vector<ChunkInfo> listChunks(const Bytes& file) {
    std::vector<ChunkInfo> chunks;
    // Starts behind the 8-byte signature. Twelve bytes are the least a chunk takes: length, type
    // and CRC. Lengths are taken as written and CRCs are not checked, so this is for well-formed
    // files.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = vx3d::loadUInt32BE(file.data() + at);
        chunks.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8), at, length});
        at += 12 + length;
    }
    return chunks;
}

// Joins the IDAT data first, since the chunks are pieces of one zlib stream. rawSize must be
// exact: a longer stream does not fit the buffer and uncompress reports an error, and a shorter
// one fails the length check.
Bytes inflateImageData(const Bytes& file, size_t rawSize) {
    Bytes stream;
    for (const ChunkInfo& c : listChunks(file)) {
        if (c.type == "IDAT") {
            stream.insert(stream.end(), file.begin() + c.offset + 8, file.begin() + c.offset + 8 + c.length);
        }
    }
    Bytes raw(rawSize);
    uLongf length = static_cast<uLongf>(rawSize);
    EXPECT_EQ(uncompress(raw.data(), &length, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
    EXPECT_EQ(length, rawSize);
    return raw;
}

// ---- Tests ----

TEST(PNGBitmap, EncodedImagesDecodeToTheSamePixelsAtEveryLevel) {
    for (const int alphaFlag : {0, 1}) {
        for (const int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 26, 128, 255, 0x1FF}) {
            PNGBitmap source;
            // Without the alpha flag the file is RGB and decodes with alpha 255, so the source has
            // to be opaque for the pixels to match.
            fillPattern(source, 23, 17, alphaFlag != 1);
            // Starts at a value that means no success here, so the 0 checked below has to come
            // from the encoder.
            int code = 99;
            const Bytes file = encodeToBytes(source, alphaFlag, level, &code);
            ASSERT_EQ(code, 0);
            // Offset 25: 8 bytes of signature, 8 of chunk length and type, then 9 bytes into the
            // header data.
            EXPECT_EQ(file[8 + 8 + 9], alphaFlag == 1 ? 6 : 2) << "colour type";
            PNGBitmap decoded;
            ASSERT_EQ(decoded.decode(file.data(), file.size()), 0) << alphaFlag << " " << level;
            EXPECT_EQ(pixelsOf(decoded), pixelsOf(source)) << alphaFlag << " " << level;
        }
    }
}

// The expected traits of the encoder's output at one level. The first letter of filters selects
// the check: N wants type 0 in all rows, S wants type 1 in all rows, and A wants a mixture.
struct LevelCase {
    int level;
    uint8_t zlibFlags;  // the second byte of the zlib stream names its level class
    const char* filters;  // per row: N one filter type for all, A adaptive Sub/Up after a first Sub
};

TEST(PNGBitmap, TheLevelPicksZlibLevelAndRowFilters) {
    const LevelCase cases[] = {{0, 0x01, "N"}, {5, 0x01, "S"}, {9, 0x01, "S"}, {26, 0x01, "A"}, {255, 0xDA, "A"}};
    for (const auto& c : cases) {
        PNGBitmap source;
        fillPattern(source, 16, 12, true);
        // columns that repeat favour Up, rows that repeat favour Sub: both occur
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 16; ++x) {
                vx3d::test::setPixel(source, x, y, 0xFF000000u | static_cast<uint32_t>(x * 15));
            }
        }
        const Bytes file = encodeToBytes(source, 0, c.level);
        const std::vector<ChunkInfo> chunks = listChunks(file);
        ASSERT_GE(chunks.size(), 3u);
        // chunks[1] is the first IDAT, behind the IHDR. Its data starts at offset + 8, so + 9 is
        // the second byte of the zlib stream.
        EXPECT_EQ(file[chunks[1].offset + 9], c.zlibFlags) << c.level;
        // One filter byte and 16 RGB pixels make 49 bytes, so the 12 rows inflate to 588 bytes and
        // the filter type of row r is at r * 49.
        const size_t rowBytes = 1 + 16 * 3;
        const Bytes raw = inflateImageData(file, rowBytes * 12);
        std::string types;
        for (int r = 0; r < 12; ++r) {
            types += static_cast<char>('0' + raw[r * rowBytes]);
        }
        if (c.filters[0] == 'N') {
            EXPECT_EQ(types, "000000000000") << c.level;
        } else if (c.filters[0] == 'S') {
            EXPECT_EQ(types, "111111111111") << c.level;
        } else {
            // The first row has to be Sub. The search for another '1' starts at index 1 to skip
            // it, so both filters must be chosen at least once by the adaptive step.
            EXPECT_EQ(types[0], '1') << c.level;
            EXPECT_NE(types.find('2'), std::string::npos) << types;
            EXPECT_NE(types.find('1', 1), std::string::npos) << types;
            EXPECT_EQ(types.find_first_not_of("12"), std::string::npos) << types;
        }
    }
}

TEST(PNGBitmap, FilesEndWithTheEmptyIendChunk) {
    PNGBitmap source;
    fillPattern(source, 3, 3, true);
    const Bytes file = encodeToBytes(source, 0, 9);
    ASSERT_GE(file.size(), 12u);
    // No data, so the length is zero and the CRC is that of the four type letters alone.
    EXPECT_EQ(Bytes(file.end() - 12, file.end()),
              (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PNGBitmap, CompressedDataGoesOutInIdatChunksOf8192Bytes) {
    // 2 x 1427 RGB rows of 7 raw bytes: 9989 bytes, stored by zlib level 0 as 10000
    PNGBitmap source;
    fillPattern(source, 2, 1427, true);
    const Bytes file = encodeToBytes(source, 0, 0);
    std::vector<uint32_t> idatLengths;
    for (const ChunkInfo& c : listChunks(file)) {
        if (c.type == "IDAT") {
            idatLengths.push_back(c.length);
        }
    }
    // The 11 bytes that zlib adds are 2 of header, 5 for the stored block and 4 of Adler-32. The
    // first chunk is full and the rest is 10000 - 8192 = 1808.
    EXPECT_EQ(idatLengths, (std::vector<uint32_t>{8192, 1808}));
}

TEST(PNGBitmap, InterlacedAndPlainFilesDecodeToTheSamePixelsWithEveryFilter) {
    // Small sizes leave some Adam7 passes empty, with 1 x 1 having just the first, while 9 x 9 and
    // 17 x 10 reach past the 8 x 8 pattern.
    const int sizes[][2] = {{1, 1}, {2, 3}, {3, 5}, {8, 8}, {9, 9}, {17, 10}};
    for (const int bytesPerPixel : {1, 3, 4}) {
        for (const auto& size : sizes) {
            const SourceImage image = makeSource(size[0], size[1], bytesPerPixel);
            const Bytes expected = expectedPixels(image);
            for (const bool interlaced : {false, true}) {
                const Bytes file = writePng(image, interlaced);
                PNGBitmap decoded;
                ASSERT_EQ(decoded.decode(file.data(), file.size()), 0)
                    << bytesPerPixel << " " << size[0] << "x" << size[1] << " " << interlaced;
                EXPECT_EQ(pixelsOf(decoded), expected)
                    << bytesPerPixel << " " << size[0] << "x" << size[1] << " " << interlaced;
            }
        }
    }
}

TEST(PNGBitmap, PaethPredictorBreaksTiesTowardsLeftThenAbove) {
    struct PaethCase {
        int a, b, c, expected;
    };
    // The last case needs signed arithmetic wider than a byte: 0 + 0 - 255 is -255, at distances
    // 255, 255 and 510, and the tie goes to the left value.
    const PaethCase cases[] = {{10, 10, 10, 10}, {10, 20, 10, 20}, {20, 10, 10, 20}, {5, 9, 7, 7}, {0, 0, 255, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::paethPredictor(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(vx3d::paethPredictor(c.a, c.b, c.c), referencePaeth(c.a, c.b, c.c));
    }
}

TEST(PNGBitmap, ChunksAroundTheImageDataAreSkippedOrIgnored) {
    const SourceImage image = makeSource(13, 11, 4);
    const Bytes expected = expectedPixels(image);
    const Bytes gamma = chunk("gAMA", {0, 0, 0xB1, 0x8F});
    const Bytes text = chunk("tEXt", {'a', 0, 'b'});
    Bytes before = gamma;
    before.insert(before.end(), text.begin(), text.end());
    // a second IDAT run after another chunk is ignored, even when it is not zlib data at all
    Bytes after = text;
    // The stray chunk carries a correct CRC, so it cannot be refused for that and has to be passed
    // over for its position.
    const Bytes stray = chunk("IDAT", {1, 2, 3, 4});
    after.insert(after.end(), stray.begin(), stray.end());
    // In turn: image data split into up to four chunks, an interlaced file with other chunks ahead
    // of its data, and a plain file with the stray IDAT after the text chunk.
    const Bytes files[] = {writePng(image, false, 4), writePng(image, true, 3, before), writePng(image, false, 2, {}, after)};
    for (const Bytes& file : files) {
        PNGBitmap decoded;
        ASSERT_EQ(decoded.decode(file.data(), file.size()), 0);
        EXPECT_EQ(pixelsOf(decoded), expected);
    }
}

TEST(PNGBitmap, FlippingAnyBitOfAChunkBreaksItsCrc) {
    const Bytes file = writePng(makeSource(4, 4, 3), false, 2);
    for (const ChunkInfo& c : listChunks(file)) {
        // Runs over type, data and CRC, flipping one bit in each byte, bit at % 8. The length
        // field is left out, since a changed length moves the place where the CRC is read and may
        // give another code. Damage to a type or to header data must also give -5, so the CRC has
        // to be checked before the content.
        for (size_t at = c.offset + 4; at < c.offset + 12 + c.length; ++at) {
            Bytes damaged = file;
            damaged[at] ^= static_cast<uint8_t>(1u << (at % 8));
            PNGBitmap bitmap;
            EXPECT_EQ(bitmap.decode(damaged.data(), damaged.size()), -5) << c.type << " byte " << at;
        }
    }
}

struct MalformedCase {
    const char* name;
    Bytes file;
    int code;
};

// Adds the signature and nothing else, so a case can leave out or reorder any chunk.
Bytes withChunks(std::initializer_list<Bytes> chunks) {
    Bytes file = signature();
    for (const Bytes& c : chunks) {
        file.insert(file.end(), c.begin(), c.end());
    }
    return file;
}

TEST(PNGBitmap, MalformedFilesGiveTheirCodes) {
    // Six RGB pixels and a filter byte make 19 bytes per row, 95 for the five rows. The case with
    // a 6 x 6 header needs 114, so the same stream falls short by one row.
    const SourceImage image = makeSource(6, 5, 3);
    const Bytes good = writePng(image, false);
    const Bytes stream = imageStream(image, false);
    const Bytes idat = chunk("IDAT", stream);
    const Bytes iend = chunk("IEND", {});
    const Bytes rgbHeader = headerData(6, 5, 8, 2);
    auto header = [](const Bytes& data) { return chunk("IHDR", data); };
    Bytes longChunk = good;
    longChunk[8 + 3] = 14;  // IHDR length 14: data and CRC run on into the next chunk...
    // Leaves 33 bytes, while the IHDR would now end at 8 + 12 + 14 = 34, one byte past the end.
    longChunk.resize(8 + 12 + 14 - 1);  // ...and past the end
    Bytes wrongAdler = stream;
    // The last four bytes of a zlib stream are its Adler-32. chunk() computes a matching CRC for
    // the changed data, so the error is found while inflating and not as -5.
    wrongAdler.back() ^= 0x01;
    const Bytes noAdler(stream.begin(), stream.end() - 4);
    // The chunks around the fault are otherwise valid, so the code can be traced to one cause. -9
    // stands for pairs of depth and colour type that PNG does not allow, such as RGB of 4 bits,
    // and -15 for pairs that PNG allows but this decoder does not take, such as grey of 4 bits.
    const MalformedCase cases[] = {
        {"7 bytes", Bytes(good.begin(), good.begin() + 7), -2},
        {"chunk header past the end", Bytes(good.begin(), good.begin() + 8 + 11), -2},
        {"no signature", [&] { Bytes f = good; f[1] = 'Q'; return f; }(), -3},
        {"chunk data past the end", longChunk, -4},
        {"first chunk not IHDR", withChunks({chunk("gAMA", {0, 0, 0, 1}), header(rgbHeader), idat, iend}), -6},
        {"IHDR of 12 bytes", withChunks({header(Bytes(rgbHeader.begin(), rgbHeader.end() - 1)), idat, iend}), -7},
        {"width 0", withChunks({header(headerData(0, 5, 8, 2)), idat, iend}), -8},
        {"negative height", withChunks({header(headerData(6, -5, 8, 2)), idat, iend}), -8},
        {"bit depth 3", withChunks({header(headerData(6, 5, 3, 0)), idat, iend}), -9},
        {"colour type 5", withChunks({header(headerData(6, 5, 8, 5)), idat, iend}), -9},
        {"RGB of 4 bits", withChunks({header(headerData(6, 5, 4, 2)), idat, iend}), -9},
        {"palette of 16 bits", withChunks({header(headerData(6, 5, 16, 3)), idat, iend}), -9},
        {"compression 1", withChunks({header(headerData(6, 5, 8, 2, 0, 1)), idat, iend}), -10},
        {"filter method 1", withChunks({header(headerData(6, 5, 8, 2, 0, 0, 1)), idat, iend}), -11},
        {"interlace 2", withChunks({header(headerData(6, 5, 8, 2, 2)), idat, iend}), -12},
        {"no image data", withChunks({header(rgbHeader), iend}), -13},
        {"image data inflating short", withChunks({header(headerData(6, 6, 8, 2)), idat, iend}), -13},
        {"edge above the engine limit", withChunks({header(headerData(20000, 5, 8, 2)), idat, iend}), -14},
        {"huge image from a few bytes", withChunks({header(headerData(0x7FFFFFFF, 0x7FFFFFFF, 8, 6)), idat, iend}), -14},
        {"palette", withChunks({header(headerData(6, 5, 8, 3)), idat, iend}), -15},
        {"16-bit RGB", withChunks({header(headerData(6, 5, 16, 2)), idat, iend}), -15},
        {"grey with alpha", withChunks({header(headerData(6, 5, 8, 4)), idat, iend}), -15},
        {"grey of 4 bits", withChunks({header(headerData(6, 5, 4, 0)), idat, iend}), -15},
        {"image data that is not zlib", withChunks({header(rgbHeader), chunk("IDAT", {1, 2, 3, 4, 5}), iend}), -16},
        {"no IEND", withChunks({header(rgbHeader), idat}), -2},
        {"image data with a wrong Adler-32", withChunks({header(rgbHeader), chunk("IDAT", wrongAdler), iend}), -16},
        {"image data cut before its Adler-32", withChunks({header(rgbHeader), chunk("IDAT", noAdler), iend}), -13},
    };
    for (const auto& c : cases) {
        PNGBitmap bitmap;
        EXPECT_EQ(bitmap.decode(c.file.data(), c.file.size()), c.code) << c.name;
    }
}

TEST(PNGBitmap, EveryTruncationOfAFileIsRefused) {
    const Bytes file = writePng(makeSource(7, 6, 4), true, 3);
    // Goes from no bytes to one byte short of the file. Just the sign is checked, since the code
    // depends on where the cut falls: inside a chunk, or between two.
    for (size_t length = 0; length < file.size(); ++length) {
        PNGBitmap bitmap;
        EXPECT_LT(bitmap.decode(file.data(), length), 0) << length;
    }
}

TEST(PNGBitmap, EncodeReportsEmptyImagesClosedFilesAndFailedWrites) {
    PNGBitmap bitmap;
    vx3d::intern::MemoryFile closed;
    // The image is empty and the file is closed as well. -1 shows that the image is checked first,
    // and once it has pixels the same file gives -2.
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -1);
    fillPattern(bitmap, 30, 30, true);
    EXPECT_EQ(bitmap.encode(&closed, 0, 0), -2);
    // Level 0 stores the rows uncompressed, 30 * (1 + 90) = 2730 bytes, so even the largest budget
    // is less than the file needs.
    for (const size_t budget : {size_t{0}, size_t{8}, size_t{40}, size_t{2000}}) {
        vx3d::test::FailingWriteFile file(budget);
        EXPECT_EQ(bitmap.encode(&file, 0, 0), -3) << budget;
    }
}

} // namespace
