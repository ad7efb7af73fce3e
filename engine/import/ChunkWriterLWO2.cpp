/*
 * Appends big-endian values to a byte buffer and keeps a stack of open chunks, each remembering
 * whether its length field has two or four bytes. Lengths are written as zero and filled in by
 * end, so calls must nest. Values that do not fit set a lasting flag instead of stopping the
 * output.
 */
#include "engine/import/ChunkWriterLWO2.h"

#include <cstring>

#include "engine/import/ChunksLWO2.h"

namespace vx3d {

void ChunkWriterLWO2::begin(uint32_t id) {
    open.push_back(Open{out.size(), false});
    u4(id);
    u4(0);
}

void ChunkWriterLWO2::beginSub(uint32_t id) {
    open.push_back(Open{out.size(), true});
    u4(id);
    u2(0);
}

void ChunkWriterLWO2::end() {
    if (open.empty()) return;
    Open chunk = open.back();
    open.pop_back();
    size_t header = chunk.shortLength ? 6 : 8;
    size_t length = out.size() - chunk.start - header;
    uint8_t* p = out.data() + chunk.start + 4;
    if (chunk.shortLength) {
        if (length > 0xFFFF) failedFlag = true;
        p[0] = static_cast<uint8_t>(length >> 8);
        p[1] = static_cast<uint8_t>(length);
    } else {
        if (length > 0xFFFFFFFFu) failedFlag = true;
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    }
    // The pad comes after the length is stored, so it is missing from this chunk's length but
    // counts in that of the enclosing one.
    if (length % 2 != 0) out.push_back(0);
}

void ChunkWriterLWO2::u2(uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void ChunkWriterLWO2::u4(uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (24 - 8 * i)));
}

void ChunkWriterLWO2::f4(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    u4(bits);
}

void ChunkWriterLWO2::vec12(const Vector3& v) {
    f4(v.x);
    f4(v.y);
    f4(v.z);
}

void ChunkWriterLWO2::s0(const std::string& text) {
    size_t n = 0;
    while (n < text.size() && text[n] != 0) out.push_back(static_cast<uint8_t>(text[n++]));
    out.push_back(0);
    // n + 1 counts the text and its zero: "ab" makes 3 bytes and gets a pad.
    if ((n + 1) % 2 != 0) out.push_back(0);
}

void ChunkWriterLWO2::vx(uint32_t index) {
    if (index > lwo2::kMaxIndex) failedFlag = true;
    if (index < lwo2::kShortIndexLimit) {
        u2(static_cast<uint16_t>(index));
        return;
    }
    // Index 0x12345 becomes FF 01 23 45.
    u2(static_cast<uint16_t>(0xFF00 | (index >> 16 & 0xFF)));
    u2(static_cast<uint16_t>(index));
}

} // namespace vx3d
