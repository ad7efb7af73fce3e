// Arbitrary bytes into the PNG decoder. Every chunk that fits gets its CRC recomputed first,
// so that mutations get past the checksums into the header checks, the inflater and the
// scanline filters instead of stopping at the first chunk.
// Seeds: testdata/png
#include <zlib.h>

#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/fuzz/ImageDecoderFuzz.h"
#include "engine/image/PNGBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint64_t length = vx3d::loadUInt32BE(file.data() + at);
        if (at + 12 + length > file.size()) {
            break;
        }
        const uLong crc = crc32(0, file.data() + at + 4, static_cast<uInt>(length + 4));
        vx3d::storeUInt32BE(file.data() + at + 8 + length, static_cast<uint32_t>(crc));
        at += 12 + length;
    }
    return fuzzImageDecoder<vx3d::PNGBitmap>(file.data(), file.size());
}
