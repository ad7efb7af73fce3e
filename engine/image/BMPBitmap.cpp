/*
 * Converts between the bytes of a BMP file and the four-byte pixels held by the base class.
 * Decoding drops the old pixels, checks the header fields and the data length, and only then
 * allocates and expands the rows. Encoding writes the same fields in file order, then one padded
 * row after another. Both use one row-length rule and keep the rows in stored order, without
 * flipping them.
 */
#include "engine/image/BMPBitmap.h"

#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/File.h"
#include "engine/image/ImageFileWriter.h"

namespace vx3d {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr uint32_t kPixelsPerMetre = 2834;  // 72 dots per inch

// Bytes of one stored row: padded to a multiple of 4.
uint64_t rowLength(int64_t width, int bitsPerPixel) {
    // Five 24-bit pixels take 15 bytes: 15 + 3 = 18, rounded down to 16. The sum is done in 64
    // bits because a large width times 3 overflows 32.
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel / 8) + 3) & ~uint64_t{3};
}

} // namespace

int BMPBitmap::decode(const uint8_t* buffer, size_t size) {
    // Freed first, so each failing return leaves an empty bitmap.
    freePixels();
    // This bound also covers the fixed header reads below, the last of which ends at byte 37.
    if (buffer == nullptr || size <= kHeadersSize) {
        return -1;
    }
    if (buffer[0] != 'B' || buffer[1] != 'M') {
        return -2;
    }
    const uint32_t fileSize = loadUInt32LE(buffer + 2);
    const uint32_t dataOffset = loadUInt32LE(buffer + 10);
    if (fileSize != size || dataOffset < kHeadersSize) {
        return -3;
    }
    const uint32_t headerSize = loadUInt32LE(buffer + 14);
    const int32_t width = static_cast<int32_t>(loadUInt32LE(buffer + 18));
    const int32_t height = static_cast<int32_t>(loadUInt32LE(buffer + 22));
    const uint32_t planes = loadUInt16LE(buffer + 26);
    const int bitsPerPixel = static_cast<int>(loadUInt16LE(buffer + 28));
    const uint32_t compression = loadUInt32LE(buffer + 30);
    const uint32_t imageSize = loadUInt32LE(buffer + 34);
    if (headerSize != kInfoHeaderSize || planes != 1 || (bitsPerPixel != 24 && bitsPerPixel != 8) ||
        compression != 0) {
        return -4;
    }
    // A negative width would give a negative row length and reads before the data.
    if (width < 0) {
        return -5;
    }
    const uint64_t row = rowLength(width, bitsPerPixel);
    if (height < 0 || dataOffset > size) {
        return -3;
    }
    // A height below 2^31 times a row below 2^33 bytes cannot overflow 64 bits.
    const uint64_t dataSize = static_cast<uint64_t>(height) * row;
    // Subtracting is possible only because dataOffset > size was refused above; otherwise the
    // difference would wrap to a huge value.
    if (size - dataOffset < dataSize) {
        return -3;
    }
    if (imageSize != 0 && imageSize != dataSize) {
        return -4;
    }
    if (width == 0 && height == 0) {
        return -5;
    }
    if (width > kMaxImageEdge || height > kMaxImageEdge) {
        return -6;
    }
    // One zero edge counts as success and leaves the bitmap empty, while two zero edges were
    // refused above.
    if (width == 0 || height == 0) {
        return 0;
    }
    uint8_t* out = allocatePixels(width, height, true);
    if (out == nullptr) {
        return -6;
    }
    for (int32_t y = 0; y < height; ++y) {
        // Each row starts from its own offset, which skips the padding of the row before.
        const uint8_t* in = buffer + dataOffset + static_cast<size_t>(y) * row;
        uint8_t* pixel = out + static_cast<size_t>(y) * width * 4;
        if (bitsPerPixel == 24) {
            for (int32_t x = 0; x < width; ++x, in += 3, pixel += 4) {
                // The file stores blue, green, red; the bitmap wants red first.
                pixel[0] = in[2];
                pixel[1] = in[1];
                pixel[2] = in[0];
                pixel[3] = 255;
            }
        } else {
            for (int32_t x = 0; x < width; ++x, ++in, pixel += 4) {
                pixel[0] = pixel[1] = pixel[2] = *in;
                pixel[3] = 255;
            }
        }
    }
    return 0;
}

int BMPBitmap::encode(File* file, int /*alphaFlag*/, int /*level*/) {
    const int w = getWidth();
    const int h = getHeight();
    if (const int code = checkEncodeTarget(file); code != 0) {
        return code;
    }
    const uint64_t row = rowLength(w, 24);
    const uint64_t dataSize = row * static_cast<uint64_t>(h);
    // Leaves room for the headers, so the total file size written below fits in 32 bits as well.
    if (dataSize > 0xFFFFFFFFu - kHeadersSize) {
        return -4;
    }
    ImageFileWriter out(file);
    // The fields land where decode reads them: file size at byte 2, data offset at 10, info header
    // from 14.
    out.putByte('B');
    out.putByte('M');
    out.putUInt32LE(static_cast<uint32_t>(kHeadersSize + dataSize));
    out.putUInt32LE(0);
    out.putUInt32LE(kHeadersSize);
    out.putUInt32LE(kInfoHeaderSize);
    out.putUInt32LE(static_cast<uint32_t>(w));
    out.putUInt32LE(static_cast<uint32_t>(h));
    out.putUInt16LE(1);
    out.putUInt16LE(24);
    out.putUInt32LE(0);
    out.putUInt32LE(static_cast<uint32_t>(dataSize));
    out.putUInt32LE(kPixelsPerMetre);
    out.putUInt32LE(kPixelsPerMetre);
    out.putUInt32LE(0);
    out.putUInt32LE(0);

    // The padding of a 3-byte pixel row to a multiple of 4 is exactly width mod 4 bytes.
    std::vector<uint8_t> line(row, 0);
    const uint8_t* pixels = getPixels();
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = pixels + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // Only the first width * 3 bytes are overwritten for each row, so the padding stays
            // zero. Alpha is not stored.
            line[x * 3 + 0] = in[x * 4 + 2];
            line[x * 3 + 1] = in[x * 4 + 1];
            line[x * 3 + 2] = in[x * 4 + 0];
        }
        out.put(line.data(), line.size());
    }
    return out.finish() ? 0 : -3;
}

} // namespace vx3d
