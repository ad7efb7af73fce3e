/*
 * Reads Targa files into a bitmap of four bytes per pixel (red, green, blue, alpha) and writes
 * such a bitmap back. Reading checks the header, loads a colour map if one is declared, refuses
 * data too short for the image, and only then allocates pixels and hands over to decodePixels,
 * which resolves indexes and unpacks runs. Lenient reading leaves this path after the header size
 * check for one with fewer rules but the same pixel loops. Writing sends either whole rows or
 * packets from the run-length packer to an ImageFileWriter, whose finish call decides the result.
 */
#include "engine/image/TargaBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/files/File.h"
#include "engine/image/ImageFileWriter.h"
#include "engine/platform/Log.h"

namespace vx3d {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr int kMaxPacketPixels = 128;

bool isColorMappedType(int imageType) {
    return imageType == 1 || imageType == 9;
}

// One file pixel of 2, 3 or 4 bytes into red, green, blue, alpha.
void convertPixel(const uint8_t* in, int bytesPerPixel, uint8_t* out) {
    switch (bytesPerPixel) {
    case 2: {
        // Red, green and blue take five bits each from bit 14 down, and bit 15 is alpha. Each
        // colour lands in the top five bits of its byte, so 0x7C00 gives red 0xF8, not 255, with
        // green, blue and alpha 0.
        const uint32_t t = loadUInt16LE(in);
        out[0] = static_cast<uint8_t>((t >> 7) & 0xF8);
        out[1] = static_cast<uint8_t>((t >> 2) & 0xF8);
        out[2] = static_cast<uint8_t>((in[0] << 3) & 0xFF);
        out[3] = (t & 0x8000) != 0 ? 255 : 0;
        break;
    }
    case 3:
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 255;
        break;
    default:
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = in[3];
        break;
    }
}

// The bytes written for one bitmap pixel: blue, green, red and, with alpha, alpha.
void toFilePixel(const uint8_t* pixel, int bytesPerPixel, uint8_t* out) {
    out[0] = pixel[2];
    out[1] = pixel[1];
    out[2] = pixel[0];
    if (bytesPerPixel == 4) {
        out[3] = pixel[3];
    }
}

// Run-length packets over the image as one pixel sequence: runs of 2 to 128 equal pixels,
// raw packets of 1 to 128 pixels. Pixels compare by the bytes written for them.
class TargaRunLengthPacker {
public:
    TargaRunLengthPacker(ImageFileWriter& out, const uint8_t* pixels, int bytesPerPixel)
        : out(out), pixels(pixels), bytesPerPixel(bytesPerPixel) {}

    // Pixels must arrive as consecutive indexes, because the pending packet is kept only as a
    // start and a count into the bitmap. A single pixel stays undecided until the next one shows
    // whether a run or a raw packet begins.
    void add(size_t index) {
        switch (state) {
        case State::Empty:
            start = index;
            count = 1;
            state = State::One;
            break;
        case State::One:
            count = 2;
            state = same(index, start) ? State::Run : State::Raw;
            break;
        case State::Run:
            if (same(index, start)) {
                // A packet header cannot count past 128, so a full run goes out at once and the
                // next pixel starts afresh, even if it is equal.
                if (++count == kMaxPacketPixels) {
                    writeRun();
                    state = State::Empty;
                }
            } else {
                writeRun();
                start = index;
                count = 1;
                state = State::One;
            }
            break;
        case State::Raw:
            // An equal neighbour ends the raw packet, and its last pixel is taken back to open the
            // run. For A B C C the count drops from 3 to 2, A B is written, start moves to the
            // first C and the run begins with 2. The raw count is at least 2 here, so a pixel is
            // left to write.
            if (same(index, start + count - 1)) {
                count -= 1;
                writeRaw();
                start += count;
                count = 2;
                state = State::Run;
            } else if (++count == kMaxPacketPixels) {
                writeRaw();
                state = State::Empty;
            }
            break;
        }
    }

    // Must follow the last add, or the pending pixels are lost. A single undecided pixel goes out
    // as a raw packet of one.
    void finish() {
        if (state == State::Run) {
            writeRun();
        } else if (state != State::Empty) {
            writeRaw();
        }
        state = State::Empty;
    }

private:
    enum class State { Empty, One, Run, Raw };

    // When alpha is not written, pixels that differ only in alpha count as equal, which allows
    // longer runs.
    bool same(size_t a, size_t b) const {
        return std::memcmp(pixels + a * 4, pixels + b * 4, 3) == 0 &&
               (bytesPerPixel == 3 || pixels[a * 4 + 3] == pixels[b * 4 + 3]);
    }

    void writeRun() {
        uint8_t packet[5];
        // The top bit marks a run and the low seven bits hold the count less one: 4 pixels give
        // 0x83, 128 give 0xFF.
        packet[0] = static_cast<uint8_t>(0x80 | (count - 1));
        toFilePixel(pixels + start * 4, bytesPerPixel, packet + 1);
        out.put(packet, 1 + static_cast<size_t>(bytesPerPixel));
    }

    void writeRaw() {
        uint8_t packet[1 + kMaxPacketPixels * 4];
        packet[0] = static_cast<uint8_t>(count - 1);
        for (size_t i = 0; i < count; ++i) {
            toFilePixel(pixels + (start + i) * 4, bytesPerPixel, packet + 1 + i * bytesPerPixel);
        }
        out.put(packet, 1 + count * bytesPerPixel);
    }

    ImageFileWriter& out;
    const uint8_t* pixels;
    int bytesPerPixel;
    State state = State::Empty;
    size_t start = 0;
    size_t count = 0;
};

} // namespace

// The old pixels and palette go before any check, so a failing call does not leave the earlier
// picture behind.
int TargaBitmap::decode(const uint8_t* buffer, size_t size) {
    freePixels();
    freePalette();
    if (buffer == nullptr || size < kHeaderSize) {
        return -1;
    }
    const int idLength = buffer[0];
    const int colorMapType = buffer[1];
    const int imageType = buffer[2];
    const uint32_t colorMapFirst = loadUInt16LE(buffer + 3);
    const uint32_t colorMapLength = loadUInt16LE(buffer + 5);
    const int colorMapEntryBits = buffer[7];
    const int imageWidth = static_cast<int>(loadUInt16LE(buffer + 12));
    const int imageHeight = static_cast<int>(loadUInt16LE(buffer + 14));
    int depth = buffer[16];
    const int descriptor = buffer[17];

    if (options.anyTypeAsTrueColour) {
        return decodeAnyTypeAsTrueColour(buffer, size);
    }
    if (imageType != 1 && imageType != 2 && imageType != 9 && imageType != 10) {
        return -2;
    }
    if (colorMapFirst != 0) {
        return -3;
    }
    if (colorMapType != 0 && colorMapEntryBits != 24) {
        return -4;
    }
    const bool depthKnown = depth == 8 || depth == 16 || depth == 24 || depth == 32;
    // Indexes only in colour-mapped images and pixels only in true-colour ones: the other
    // combinations would read indexes as colours or colours as indexes.
    const bool depthFitsType = isColorMappedType(imageType) ? depth == 8 : depth != 8;
    if (!depthKnown || (depth == 8 && colorMapType == 0) || !depthFitsType) {
        logPrintf("Bits Per Pix == %d, Use Pal == %d\n", depth, colorMapType);
        return -5;
    }
    const int alphaBits = descriptor & 0x0F;
    // Together these tests let through only 0, 1, 8 and 0x20, and for 16-bit pixels only 1. The
    // top-row-first bit 0x20 is therefore accepted only without alpha bits: 0x28 is refused.
    const bool descriptorAccepted = descriptor <= 0x20 && (descriptor & 0x10) == 0 &&
                                    (alphaBits == 0 || alphaBits == 1 || alphaBits == 8) &&
                                    (depth != 16 || alphaBits == 1);
    if (!descriptorAccepted) {
        logPrintf("TGA: nBitsPerPix == %d\n", depth);
        logPrintf("TGA: nImgDescFlag == %d\n", descriptor);
        return -6;
    }
    // Has to come before the subtractions of offset from size below: they are unsigned and would
    // wrap for a file that ends inside its image ID.
    if (size < kHeaderSize + static_cast<size_t>(idLength)) {
        return -7;
    }
    // Fails only when colorMapType is 0 but a length is still declared; with any other type the
    // entry size was already checked above.
    if (colorMapLength != 0 && colorMapEntryBits != 24) {
        return -255;
    }
    size_t offset = kHeaderSize + static_cast<size_t>(idLength);
    // A true-colour file may carry a map too. Its pixels do not use it, but offset must still move
    // past it.
    if (colorMapLength != 0) {
        const size_t colorMapBytes = static_cast<size_t>(colorMapLength) * 3;
        if (size - offset < colorMapBytes) {
            return -128;
        }
        allocatePalette(static_cast<int>(colorMapLength));
        for (uint32_t i = 0; i < colorMapLength; ++i) {
            // Entries are stored blue, green, red. The packed value has red in its low byte, the
            // order decodePixels relies on when it copies the four bytes.
            const uint8_t* entry = buffer + offset + i * 3;
            setPaletteEntry(static_cast<int>(i), 0xFF000000u | (static_cast<uint32_t>(entry[0]) << 16) |
                                                     (static_cast<uint32_t>(entry[1]) << 8) | entry[2]);
        }
        offset += colorMapBytes;
    }
    // Such a file is read with four bytes per pixel. The change has to precede bytesPerPixel, on
    // which both the size check and the pixel loops depend.
    if (depth == 24 && alphaBits == 8) {
        depth = 32;
    }
    const int bytesPerPixel = depth / 8;
    if (imageWidth > kMaxImageEdge || imageHeight > kMaxImageEdge) {
        freePalette();
        return -8;
    }
    // Refuse data that cannot cover the image before allocating for it: plain data needs every
    // pixel, run-length data at least one packet of a header and a value per 128 pixels.
    const uint64_t pixelCount = static_cast<uint64_t>(imageWidth) * static_cast<uint64_t>(imageHeight);
    const bool runLength = imageType == 9 || imageType == 10;
    // For 300 run-length pixels of 3 bytes, 427 / 128 gives 3 packets of 4 bytes, so at least 12
    // bytes must remain.
    const uint64_t leastBytes = runLength ? (pixelCount + kMaxPacketPixels - 1) / kMaxPacketPixels * (1 + bytesPerPixel)
                                          : pixelCount * bytesPerPixel;
    // The plain loops in decodePixels do not look at the size, so this check alone keeps them
    // within the buffer.
    if (size - offset < leastBytes) {
        freePalette();
        return -128;
    }
    int result = 0;
    // A zero width or height is no error: the result is 0 and no pixels are allocated.
    if (pixelCount != 0) {
        if (allocatePixels(imageWidth, imageHeight, true) == nullptr) {
            freePalette();
            return -8;
        }
        result = decodePixels(buffer + offset, size - offset, imageType, bytesPerPixel);
    }
    // The palette serves only to turn indexes into colours during decoding; the finished pixels no
    // longer need it.
    freePalette();
    if (result != 0) {
        freePixels();  // a half-decoded picture is no picture: the caller sees an empty bitmap
    }
    // Rows are kept bottom row first, as encode writes them, so a file stored top row first is
    // turned over here.
    if (result == 0 && (descriptor & 0x20) != 0 && !options.rowsAsStored) {
        flipVertical();
    }
    return result;
}

// Relies on decode having freed the old picture and checked that the 18 header bytes are present.
// It never loads a palette, so its error returns have at most pixels to release.
int TargaBitmap::decodeAnyTypeAsTrueColour(const uint8_t* buffer, size_t size) {
    const int idLength = buffer[0];
    // Any type but 10 becomes 2, so indexes are never looked up on this path.
    const int imageType = buffer[2] == 10 ? 10 : 2;
    const uint32_t colorMapLength = loadUInt16LE(buffer + 5);
    const int colorMapEntryBits = buffer[7];
    const int imageWidth = static_cast<int>(loadUInt16LE(buffer + 12));
    const int imageHeight = static_cast<int>(loadUInt16LE(buffer + 14));
    const int depth = buffer[16];
    const int descriptor = buffer[17];
    if (depth != 16 && depth != 24 && depth != 32) {
        logPrintf("Bits Per Pix == %d, Use Pal == %d\n", depth, buffer[1]);
        return -5;
    }
    if (size < kHeaderSize + static_cast<size_t>(idLength)) {
        return -7;
    }
    size_t offset = kHeaderSize + static_cast<size_t>(idLength);
    // A colour map is no part of the pixels: read as pixels it would shift the whole picture.
    const size_t colorMapBytes = static_cast<size_t>(colorMapLength) * static_cast<size_t>((colorMapEntryBits + 7) / 8);
    if (size - offset < colorMapBytes) {
        return -128;
    }
    // Entry sizes round up to whole bytes: 256 entries of 15 bits skip 512 bytes. The length
    // counts even if the colour-map type is 0.
    offset += colorMapBytes;
    if (imageWidth > kMaxImageEdge || imageHeight > kMaxImageEdge) {
        return -8;
    }
    const int bytesPerPixel = depth / 8;
    const uint64_t pixelCount = static_cast<uint64_t>(imageWidth) * static_cast<uint64_t>(imageHeight);
    const uint64_t leastBytes = imageType == 10
                                    ? (pixelCount + kMaxPacketPixels - 1) / kMaxPacketPixels * (1 + bytesPerPixel)
                                    : pixelCount * bytesPerPixel;
    if (size - offset < leastBytes) {
        return -128;
    }
    if (pixelCount == 0) {
        return 0;
    }
    if (allocatePixels(imageWidth, imageHeight, true) == nullptr) {
        return -8;
    }
    const int result = decodePixels(buffer + offset, size - offset, imageType, bytesPerPixel);
    if (result != 0) {
        freePixels();
    } else if ((descriptor & 0x20) != 0 && !options.rowsAsStored) {
        flipVertical();
    }
    return result;
}

// Expects the pixels to be allocated at the final size, and the palette to be loaded for types 1
// and 9. On failure the bitmap may be partly filled; the callers then free it.
int TargaBitmap::decodePixels(const uint8_t* data, size_t size, int imageType, int bytesPerPixel) {
    uint8_t* out = getPixels();
    const size_t pixelCount = static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight());
    const bool colorMapped = isColorMappedType(imageType);
    const int valueBytes = colorMapped ? 1 : bytesPerPixel;
    // One stored value (an index or a pixel) into the bitmap's layout; false for a bad index.
    auto convert = [this, colorMapped, bytesPerPixel](const uint8_t* in, uint8_t* pixel) {
        if (!colorMapped) {
            convertPixel(in, bytesPerPixel, pixel);
            return true;
        }
        if (*in >= getPaletteSize()) {
            return false;
        }
        const uint32_t color = getPaletteEntry(*in);
        // Copies the packed colour in memory order, which on a little-endian machine gives red,
        // green, blue, alpha.
        std::memcpy(pixel, &color, 4);
        return true;
    };

    if (imageType == 2) {
        // The common texture cases get loops without a per-pixel switch.
        if (bytesPerPixel == 4) {
            for (size_t i = 0; i < pixelCount; ++i) {
                const uint8_t* in = data + i * 4;
                uint8_t* pixel = out + i * 4;
                pixel[0] = in[2];
                pixel[1] = in[1];
                pixel[2] = in[0];
                pixel[3] = in[3];
            }
        } else if (bytesPerPixel == 3) {
            for (size_t i = 0; i < pixelCount; ++i) {
                const uint8_t* in = data + i * 3;
                uint8_t* pixel = out + i * 4;
                pixel[0] = in[2];
                pixel[1] = in[1];
                pixel[2] = in[0];
                pixel[3] = 255;
            }
        } else {
            for (size_t i = 0; i < pixelCount; ++i) {
                convertPixel(data + i * 2, 2, out + i * 4);
            }
        }
        return 0;
    }
    if (imageType == 1) {
        for (size_t i = 0; i < pixelCount; ++i) {
            if (!convert(data + i * valueBytes, out + i * 4)) {
                return -9;
            }
        }
        return 0;
    }
    size_t position = 0;
    size_t written = 0;
    // Packets fill the image as one sequence and may cross row ends. Each pass writes at least one
    // pixel, so the loop ends; bytes after the last pixel are ignored.
    while (written < pixelCount) {
        if (position >= size) {
            return -128;
        }
        const uint8_t header = data[position++];
        // The last packet may claim more pixels than are left: with 10 to go, a packet of 16 gives
        // 10. This limit keeps the writes inside the bitmap.
        const size_t count = std::min<size_t>((header & 0x7F) + 1u, pixelCount - written);
        // The checked rules want a literal packet's every value; the lenient ones only those used.
        const size_t storedCount = (header & 0x80) != 0 ? 1 : options.anyTypeAsTrueColour ? count : (header & 0x7F) + 1u;
        // position never exceeds size here, so the subtraction cannot wrap. For a literal packet
        // of 16 with 10 pixels left, the checked rules ask for 16 values and the lenient ones for
        // 10.
        if (size - position < storedCount * valueBytes) {
            return -128;
        }
        if ((header & 0x80) != 0) {
            // A run's value is converted once and then copied, so a bad index is found before any
            // of its pixels is written.
            uint8_t pixel[4];
            if (!convert(data + position, pixel)) {
                return -9;
            }
            for (size_t i = 0; i < count; ++i) {
                std::memcpy(out + (written + i) * 4, pixel, 4);
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                if (!convert(data + position + i * valueBytes, out + (written + i) * 4)) {
                    return -9;
                }
            }
        }
        // Moves by the values stored, not by the pixels written: a run of 128 takes up just one
        // value.
        position += storedCount * valueBytes;
        written += count;
    }
    return 0;
}

int TargaBitmap::encode(File* file, int alphaFlag, int level) {
    const int w = getWidth();
    const int h = getHeight();
    if (const int code = checkEncodeTarget(file); code != 0) {
        return code;
    }
    if (w > 0xFFFF || h > 0xFFFF) {
        return -4;
    }
    // Only exactly 1 keeps alpha; every other flag value writes 24 bits.
    const bool withAlpha = alphaFlag == 1;
    // Only the low byte of level counts, so 256 writes plain data just as 0 does.
    const bool runLength = (level & 0xFF) != 0;
    const int bytesPerPixel = withAlpha ? 4 : 3;

    // Fields left at zero declare no image ID and no colour map, so the pixels follow the header
    // directly.
    uint8_t header[kHeaderSize] = {};
    header[2] = runLength ? 10 : 2;
    header[12] = static_cast<uint8_t>(w);
    header[13] = static_cast<uint8_t>(w >> 8);
    header[14] = static_cast<uint8_t>(h);
    header[15] = static_cast<uint8_t>(h >> 8);
    header[16] = withAlpha ? 32 : 24;
    // The low bits give the number of alpha bits. The origin bit stays clear because rows go out
    // in memory order, bottom row first.
    header[17] = withAlpha ? 8 : 0;
    ImageFileWriter out(file);
    out.put(header, kHeaderSize);

    const uint8_t* pixels = getPixels();
    const size_t pixelCount = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (runLength) {
        TargaRunLengthPacker packer(out, pixels, bytesPerPixel);
        for (size_t i = 0; i < pixelCount; ++i) {
            packer.add(i);
        }
        packer.finish();
    } else {
        std::vector<uint8_t> row(static_cast<size_t>(w) * bytesPerPixel);
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = pixels + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                toFilePixel(in + x * 4, bytesPerPixel, row.data() + static_cast<size_t>(x) * bytesPerPixel);
            }
            out.put(row.data(), row.size());
        }
    }
    // The results of the single put calls are not looked at, so a failed write shows up only here.
    return out.finish() ? 0 : -3;
}

} // namespace vx3d
