#include "engine/image/Crc32Table.h"

#include <zlib.h>

namespace vx3d {

void Crc32Table::init(uint32_t polynomial) {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int step = 0; step < 8; ++step) {
            entry = (entry & 1u) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;
        }
        entries[i] = entry;
    }
    standard = polynomial == kPngPolynomial;
    reset();
}

uint32_t Crc32Table::update(const uint8_t* bytes, size_t count) {
    if (standard && count > 0) {  // zlib answers a null buffer with its initial value
        // zlib's CRC-32 is the same sum, several bytes a step: a byte-at-a-time table was a
        // sixth of a PNG decode. zlib takes and gives the finished value, not the register.
        value = ~static_cast<uint32_t>(crc32_z(~value, bytes, count));
        return ~value;
    }
    uint32_t v = value;
    for (size_t i = 0; i < count; ++i) {
        v = (v >> 8) ^ entries[(v ^ bytes[i]) & 0xFFu];
    }
    value = v;
    return ~v;
}

} // namespace vx3d
