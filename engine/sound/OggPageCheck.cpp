/*
 * Measures how much of a file is an unbroken run of Ogg pages from one logical stream.
 * checkOggPages reads each page whole into a single buffer, recomputes its CRC from the table
 * built at compile time, and stops at the first page that fails a check. A page is counted only
 * after passing them all, so the byte count ends on a page boundary.
 */
#include "engine/sound/OggPageCheck.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/files/ByteOrder.h"

namespace vx3d::sound {
namespace {

constexpr uint32_t kHeaderBytes = 27;  // up to and with the segment count
constexpr uint32_t kCrcOffset = 22;
constexpr uint32_t kSerialOffset = 14;

// Ogg's CRC is not the reflected CRC-32 of zip and PNG (the engine's Crc32Table), so it has a
// table of its own.
constexpr std::array<uint32_t, 256> makeOggCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            // For i = 1, seven shifts bring the bit to the top and the eighth pushes it out,
            // leaving 0x04C11DB7 as the entry.
            entry = (entry & 0x80000000u) != 0 ? (entry << 1) ^ 0x04C11DB7u : entry << 1;
        }
        table[i] = entry;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kOggCrcTable = makeOggCrcTable();

bool readWhole(File& file, uint8_t* buffer, uint32_t count) {
    return count == 0 || file.read(buffer, 1, count) == count;
}

} // namespace

// Passing an earlier result as crc continues the sum over a further piece.
uint32_t oggPageCrc(const uint8_t* bytes, uint32_t count, uint32_t crc) {
    for (uint32_t i = 0; i < count; ++i) {
        crc = (crc << 8) ^ kOggCrcTable[((crc >> 24) ^ bytes[i]) & 0xFFu];
    }
    return crc;
}

OggPageCheck checkOggPages(File& file) {
    OggPageCheck result;
    if (!file.seek(0, File::kSeekStart)) {
        return result;
    }
    // A page holds at most 27 + 255 + 255 x 255 bytes.
    std::vector<uint8_t> page(kHeaderBytes + 255 + 255 * 255);
    uint32_t serial = 0;
    for (;;) {
        uint8_t* header = page.data();
        if (!readWhole(file, header, kHeaderBytes) || std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) {
            break;
        }
        const uint32_t segments = header[26];
        uint8_t* table = header + kHeaderBytes;
        if (!readWhole(file, table, segments)) {
            break;
        }
        uint32_t bodyBytes = 0;
        for (uint32_t i = 0; i < segments; ++i) {
            // The body length is the sum of the segment table: 255, 255 and 10 give 520 bytes.
            bodyBytes += table[i];
        }
        if (!readWhole(file, table + segments, bodyBytes)) {
            break;
        }
        const uint32_t pageBytes = kHeaderBytes + segments + bodyBytes;
        const uint32_t storedCrc = loadUInt32LE(header + kCrcOffset);
        // The stored value has to be loaded before this, as the sum counts its field as zeros.
        std::memset(header + kCrcOffset, 0, 4);
        if (oggPageCrc(page.data(), pageBytes) != storedCrc) {
            break;
        }
        const uint32_t pageSerial = loadUInt32LE(header + kSerialOffset);
        if (result.pages == 0) {
            serial = pageSerial;
        } else if (pageSerial != serial) {
            break;
        }
        result.intactBytes += pageBytes;
        ++result.pages;
    }
    // Reached whichever check ended the loop, so the decoder can read from the start.
    file.seek(0, File::kSeekStart);
    return result;
}

} // namespace vx3d::sound
