#include "engine/image/Crc32Table.h"

namespace vx3d {

void Crc32Table::init(uint32_t polynomial) {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int step = 0; step < 8; ++step) {
            entry = (entry & 1u) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;
        }
        entries[i] = entry;
    }
    reset();
}

uint32_t Crc32Table::update(const uint8_t* bytes, size_t count) {
    uint32_t v = value;
    for (size_t i = 0; i < count; ++i) {
        v = (v >> 8) ^ entries[(v ^ bytes[i]) & 0xFFu];
    }
    value = v;
    return ~v;
}

} // namespace vx3d
