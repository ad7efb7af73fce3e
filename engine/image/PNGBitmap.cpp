/*
 * Converts between PNG files in memory or on disk and the bitmap's four-byte pixels, whose rows
 * run bottom to top. Decoding walks the chunks in file order, checks each CRC, and passes IDAT
 * bytes through zlib into a scanline reader that writes straight into the allocated pixels.
 * Encoding builds the whole filtered image in one buffer, deflates it in one go and then cuts the
 * result into IDAT chunks. Every failure after the pixels are allocated frees them again, so a
 * failed decode leaves no partial picture.
 */
#include "engine/image/PNGBitmap.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/File.h"
#include "engine/files/FourLetterTag.h"
#include "engine/image/Crc32Table.h"
#include "engine/image/ImageFileWriter.h"
#include "engine/image/PNGFilter.h"
#include "engine/image/PNGScanlineReader.h"

namespace vx3d {
namespace {

// Decoding compares all eight bytes and encoding writes them unchanged.
constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
constexpr size_t kHeaderDataSize = 13;

// Chunk types are compared as big-endian numbers, as loadUInt32BE reads them and storeUInt32BE
// writes them.
constexpr uint32_t kIHDR = makeTag("IHDR");
constexpr uint32_t kIDAT = makeTag("IDAT");
constexpr uint32_t kIEND = makeTag("IEND");

constexpr int kColorGrey = 0;
constexpr int kColorRGB = 2;
constexpr int kColorPalette = 3;
constexpr int kColorGreyAlpha = 4;
constexpr int kColorRGBA = 6;

// A view of one chunk: data points into the caller's file buffer, so it is valid only as long as
// that buffer. totalSize is what moves the read position to the next chunk.
struct PNGChunk {
    uint32_t type = 0;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    size_t totalSize = 0;
};

// Reads the chunk at position; 0 or the decoder's code for a chunk past the end or a bad CRC.
int readChunk(const uint8_t* buffer, size_t size, size_t position, Crc32Table& crc, PNGChunk& chunk) {
    // The position is tested first, because size - position would wrap around if it lay past the
    // end.
    if (position > size || size - position < kChunkOverhead) {
        return -2;
    }
    const uint8_t* p = buffer + position;
    const uint32_t length = loadUInt32BE(p);
    // Subtracting from the space left, instead of adding length to position, keeps a huge length
    // from overflowing. With size 40 and position 8, 40 - 8 - 12 leaves 20 bytes, so a length of
    // 21 gives -4.
    if (size - position - kChunkOverhead < length) {
        return -4;
    }
    // The CRC covers the type and the data but not the length field. One Crc32Table serves all
    // chunks, so it has to be reset for each.
    crc.reset();
    crc.update(p + 4, 4);
    const uint32_t computed = crc.update(p + 8, length);
    if (loadUInt32BE(p + 8 + length) != computed) {
        return -5;
    }
    chunk.type = loadUInt32BE(p + 4);
    chunk.data = p + 8;
    chunk.length = length;
    chunk.totalSize = static_cast<size_t>(length) + kChunkOverhead;
    return 0;
}

// Accepts every pairing the PNG format allows, including ones decode turns down later. This keeps
// the codes apart: RGB with 4 bits gives -9, while grey with 16 bits passes here and gives -15.
bool bitDepthFitsColorType(int bitDepth, int colorType) {
    switch (colorType) {
    case kColorGrey:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case kColorRGB:
    case kColorGreyAlpha:
    case kColorRGBA:
        return bitDepth == 8 || bitDepth == 16;
    case kColorPalette:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    default:
        return false;
    }
}

// Feeds IDAT data through zlib into the scanline reader. Once the reader has every row, the
// rest of the stream is still inflated (and dropped) to its end, where zlib checks the
// Adler-32 of the whole image data: damaged data must not decode as a picture.
class ImageDataInflater {
public:
    explicit ImageDataInflater(PNGScanlineReader& reader) : reader(reader) {}
    // inflateEnd runs only if inflateInit succeeded, and covers every return path of decode.
    ~ImageDataInflater() {
        if (started) {
            inflateEnd(&stream);
        }
    }

    bool start() {
        started = inflateInit(&stream) == Z_OK;
        return started;
    }

    // False when zlib reports an error, a wrong checksum included.
    bool add(const uint8_t* data, uint32_t length) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = length;
        // Takes the output that follows the last row; its contents are overwritten and not read.
        uint8_t rest[256];
        while (!ended) {
            // Asked anew in each round, since the commit below may have completed the last row.
            const bool toRows = !reader.isComplete();
            const size_t space = toRows ? reader.spaceLeft() : sizeof(rest);
            stream.next_out = toRows ? reader.space() : rest;
            stream.avail_out = static_cast<uInt>(space);
            const int result = inflate(&stream, Z_SYNC_FLUSH);
            if (toRows) {
                // space - avail_out is the number of bytes zlib wrote. It is committed even if
                // inflate reported an error, which is examined afterwards.
                reader.commit(space - stream.avail_out);
            }
            if (result == Z_STREAM_END) {
                ended = true;
            } else if (result == Z_BUF_ERROR) {
                break;  // nothing more to do until the next chunk
            } else if (result != Z_OK) {
                // Z_OK with a full output buffer falls through all branches and loops, as zlib may
                // hold more output even when the input is used up.
                return false;
            } else if (stream.avail_out != 0) {
                break;  // the chunk is used up: the row continues in the next one
            }
        }
        return true;
    }

    bool hasEnded() const { return ended; }

private:
    z_stream stream{};
    PNGScanlineReader& reader;
    bool started = false;
    bool ended = false;
};

} // namespace

int PNGBitmap::decode(const uint8_t* buffer, size_t size) {
    // An earlier picture is dropped first, so it is gone even when the new data is rejected.
    freePixels();
    if (buffer == nullptr || size < sizeof(kSignature)) {
        return -2;
    }
    if (std::memcmp(buffer, kSignature, sizeof(kSignature)) != 0) {
        return -3;
    }
    Crc32Table crc;
    crc.init(Crc32Table::kPngPolynomial);
    size_t position = sizeof(kSignature);
    PNGChunk chunk;
    if (const int code = readChunk(buffer, size, position, crc, chunk); code != 0) {
        return code;
    }
    if (chunk.type != kIHDR) {
        return -6;
    }
    if (chunk.length < kHeaderDataSize) {
        return -7;
    }
    // Read as signed, so a stored size of 2147483648 or more turns negative and is rejected with
    // the zero sizes below.
    const int32_t width = static_cast<int32_t>(loadUInt32BE(chunk.data));
    const int32_t height = static_cast<int32_t>(loadUInt32BE(chunk.data + 4));
    const int bitDepth = chunk.data[8];
    const int colorType = chunk.data[9];
    if (width <= 0 || height <= 0) {
        return -8;
    }
    if (!bitDepthFitsColorType(bitDepth, colorType)) {
        return -9;
    }
    if (chunk.data[10] != 0) {
        return -10;
    }
    if (chunk.data[11] != 0) {
        return -11;
    }
    const int interlace = chunk.data[12];
    if (interlace > 1) {
        return -12;
    }
    // The remaining kinds have one whole byte per channel, which lets the reader treat pixels as
    // 1, 3 or 4 bytes.
    if (bitDepth != 8 || colorType == kColorPalette || colorType == kColorGreyAlpha) {
        return -15;
    }
    // Must come before allocatePixels, so the header alone cannot demand an image beyond the edge
    // limit.
    if (width > kMaxImageEdge || height > kMaxImageEdge) {
        return -14;
    }
    // Steps over the whole IHDR chunk, including data beyond the 13 bytes used.
    position += chunk.totalSize;
    const bool interlaced = interlace == 1;
    const int bytesPerPixel = colorType == kColorGrey ? 1 : (colorType == kColorRGB ? 3 : 4);
    uint8_t* out = allocatePixels(width, height, true);
    if (out == nullptr) {
        return -14;
    }
    PNGScanlineReader reader(out, width, height, bytesPerPixel, interlaced);
    ImageDataInflater inflater(reader);
    if (!inflater.start()) {
        freePixels();
        return -16;
    }
    bool seenImageData = false;
    bool complete = false;
    for (;;) {
        // The loop ends only at IEND or at an error: a file that stops without IEND runs into -2
        // or -4 here.
        if (const int code = readChunk(buffer, size, position, crc, chunk); code != 0) {
            freePixels();
            return code;
        }
        position += chunk.totalSize;
        if (chunk.type == kIEND) {
            // Without a single IDAT chunk this stays false and the check after the loop returns
            // -13.
            complete = seenImageData;
            break;
        }
        if (chunk.type == kIDAT && !complete) {
            seenImageData = true;
            if (!inflater.add(chunk.data, chunk.length)) {
                freePixels();
                return -16;
            }
        } else if (seenImageData) {
            complete = true;  // a later IDAT run after another chunk is ignored
        }
    }
    // Data that inflates short would leave the rest of the image undefined; a stream cut
    // before its end has lost its checksum.
    if (!complete || !reader.isComplete() || !inflater.hasEnded()) {
        freePixels();
        return -13;
    }
    return 0;
}

namespace {

// Emits length, type, data and CRC in that order. The CRC takes the type in file byte order, hence
// the bytes in typeBytes and not the integer.
void writeChunk(ImageFileWriter& out, Crc32Table& crc, uint32_t type, const uint8_t* data, uint32_t length) {
    uint8_t typeBytes[4];
    storeUInt32BE(typeBytes, type);
    out.putUInt32BE(length);
    out.put(typeBytes, 4);
    out.put(data, length);
    crc.reset();
    crc.update(typeBytes, 4);
    out.putUInt32BE(crc.update(data, length));
}

// Deflates all of raw into one zlib stream; false when zlib fails or memory runs out.
bool compressImageData(const uint8_t* raw, uint64_t rawSize, int zlibLevel, std::vector<uint8_t>& compressed) {
    z_stream stream{};
    if (deflateInit(&stream, zlibLevel) != Z_OK) {
        return false;
    }
    bool ok = true;
    try {
        // deflateBound gives an upper limit for the compressed size, so the output buffer need not
        // grow during the loop.
        compressed.resize(deflateBound(&stream, static_cast<uLong>(rawSize)));
    } catch (const std::bad_alloc&) {
        // The exception is caught here so that deflateEnd below still releases the zlib state.
        ok = false;
    }
    if (ok) {
        stream.next_in = const_cast<Bytef*>(raw);
        stream.next_out = compressed.data();
        uint64_t inLeft = rawSize;
        uint64_t outLeft = compressed.size();
        int result = Z_OK;
        // zlib counts in 32 bits; feed pieces so any size goes through.
        while (result == Z_OK) {
            const uInt inPiece = static_cast<uInt>(std::min<uint64_t>(inLeft, UINT_MAX));
            const uInt outPiece = static_cast<uInt>(std::min<uint64_t>(outLeft, UINT_MAX));
            stream.avail_in = inPiece;
            stream.avail_out = outPiece;
            // Z_FINISH is passed only when this piece holds all the remaining input. 5000000000
            // bytes would start with a piece of 4294967295 and Z_NO_FLUSH, and the last 705032705
            // would go with Z_FINISH.
            result = deflate(&stream, inLeft == inPiece ? Z_FINISH : Z_NO_FLUSH);
            // zlib may take or produce less than it was offered, so the counts drop by what was
            // really used.
            inLeft -= inPiece - stream.avail_in;
            outLeft -= outPiece - stream.avail_out;
        }
        ok = result == Z_STREAM_END;
        // Cuts off the unused tail, since the writer takes the vector's size as the stream length.
        compressed.resize(compressed.size() - outLeft);
    }
    deflateEnd(&stream);
    return ok;
}

} // namespace

int PNGBitmap::encode(File* file, int alphaFlag, int level) {
    const int w = getWidth();
    const int h = getHeight();
    if (const int code = checkEncodeTarget(file); code != 0) {
        return code;
    }
    // Only the low byte counts: level 300 becomes 44, which gives zlib level 44 / 26 = 1. The
    // largest value, 255, gives 9, zlib's highest level.
    const int filterLevel = level & 0xFF;
    const int bytesPerPixel = alphaFlag == 1 ? 4 : 3;
    const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel;
    // Each row has one extra byte for its filter type: 100 x 50 pixels in RGB need (300 + 1) * 50
    // = 15050 bytes.
    const uint64_t rawSize = static_cast<uint64_t>(rowBytes + 1) * static_cast<uint64_t>(h);
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[rawSize]);
    if (!raw) {
        return -4;
    }
    // Rows go out top first, so the bitmap's last row first. Residuals and filters are taken
    // from the unfiltered rows.
    std::vector<uint8_t> current(rowBytes);
    // Zeros stand in for the missing row above the first one.
    std::vector<uint8_t> previous(rowBytes, 0);
    const uint8_t* pixels = getPixels();
    for (int r = 0; r < h; ++r) {
        const uint8_t* in = pixels + static_cast<size_t>(h - 1 - r) * w * 4;
        if (bytesPerPixel == 4) {
            std::memcpy(current.data(), in, rowBytes);
        } else {
            for (int x = 0; x < w; ++x) {
                // Copies red, green and blue and leaves out the fourth byte.
                std::memcpy(current.data() + static_cast<size_t>(x) * 3, in + static_cast<size_t>(x) * 4, 3);
            }
        }
        uint8_t* out = raw.get() + static_cast<size_t>(r) * (rowBytes + 1);
        out[0] = chooseFilterType(filterLevel, r == 0, current.data(), previous.data(), rowBytes, bytesPerPixel);
        filterRow(out[0], current.data(), previous.data(), rowBytes, bytesPerPixel, out + 1);
        // The unfiltered row becomes the previous one without copying; the old buffer is fully
        // overwritten in the next round.
        current.swap(previous);
    }
    std::vector<uint8_t> compressed;
    if (!compressImageData(raw.get(), rawSize, filterLevel / 26, compressed)) {
        return -4;
    }
    // Frees the filtered image before writing, as only the compressed data is needed from here on.
    raw.reset();

    Crc32Table crc;
    crc.init(Crc32Table::kPngPolynomial);
    ImageFileWriter out(file);
    out.put(kSignature, sizeof(kSignature));
    // Zero-filled, so the compression, filter and interlace bytes at 10 to 12 are already right.
    uint8_t header[kHeaderDataSize] = {};
    storeUInt32BE(header, static_cast<uint32_t>(w));
    storeUInt32BE(header + 4, static_cast<uint32_t>(h));
    header[8] = 8;
    header[9] = static_cast<uint8_t>(bytesPerPixel == 4 ? kColorRGBA : kColorRGB);
    writeChunk(out, crc, kIHDR, header, kHeaderDataSize);
    // 20000 compressed bytes become chunks of 8192, 8192 and 3616 bytes.
    for (size_t offset = 0; offset < compressed.size(); offset += kMaxIdatDataBytes) {
        const size_t length = std::min(kMaxIdatDataBytes, compressed.size() - offset);
        writeChunk(out, crc, kIDAT, compressed.data() + offset, static_cast<uint32_t>(length));
    }
    writeChunk(out, crc, kIEND, nullptr, 0);
    // The single puts are not checked; finish tells whether the writing worked.
    return out.finish() ? 0 : -3;
}

} // namespace vx3d
