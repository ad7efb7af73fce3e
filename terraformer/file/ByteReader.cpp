/*
 * Hands out bytes from a bounded buffer in order, with take as the one place that checks the
 * bounds and moves the position. A failed take marks the reader failed, so later reads fail too
 * and give zero or an empty string.
 */
#include "terraformer/file/ByteReader.h"

#include <bit>

#include "engine/files/ByteOrder.h"

namespace terraformer {

const uint8_t* ByteReader::take(int64_t count) {
    if (failedRead || !has(count)) {
        failedRead = true;
        return nullptr;
    }
    const uint8_t* at = data + position;
    position += static_cast<size_t>(count);
    return at;
}

int32_t ByteReader::readInt32() {
    const uint8_t* at = take(4);
    return at == nullptr ? 0 : static_cast<int32_t>(vx3d::loadUInt32BE(at));
}

int32_t ByteReader::readInt32LE() {
    const uint8_t* at = take(4);
    return at == nullptr ? 0 : static_cast<int32_t>(vx3d::loadUInt32LE(at));
}

// Built on the big-endian integer, so a failed read gives 0.0f.
float ByteReader::readFloat() { return std::bit_cast<float>(readInt32()); }

uint8_t ByteReader::readByte() {
    const uint8_t* at = take(1);
    return at == nullptr ? 0 : *at;
}

std::string ByteReader::readChars(int64_t length) {
    const uint8_t* at = take(length);
    return at == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
}

void ByteReader::skip(int64_t count) { take(count); }

} // namespace terraformer
