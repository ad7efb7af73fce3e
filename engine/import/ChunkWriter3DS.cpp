/*
 * Appends little-endian values to a byte buffer and keeps a stack of open chunk positions, so that
 * each end call can fill in the length of the innermost chunk.
 */
#include "engine/import/ChunkWriter3DS.h"

#include <cstring>

namespace vx3d {

void ChunkWriter3DS::begin(uint16_t id) {
    // An offset, not a pointer, because the buffer may move as it grows.
    open.push_back(bytes.size());
    u16(id);
    u32(0);
}

void ChunkWriter3DS::end() {
    if (open.empty()) return;
    size_t start = open.back();
    open.pop_back();
    uint32_t length = static_cast<uint32_t>(bytes.size() - start);
    // The length includes the 6-byte header: a chunk holding one u16 gets 8.
    for (int i = 0; i < 4; ++i) bytes[start + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
}

void ChunkWriter3DS::u16(uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void ChunkWriter3DS::u32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ChunkWriter3DS::f32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void ChunkWriter3DS::name(const std::string& text, size_t maxChars) {
    size_t n = std::min(text.size(), maxChars);
    for (size_t i = 0; i < n && text[i] != 0; ++i) u8(static_cast<uint8_t>(text[i]));
    u8(0);
}

} // namespace vx3d
