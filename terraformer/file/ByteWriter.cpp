/*
 * Appends big-endian numbers and length-prefixed text to the byte string; floats pass through
 * writeInt32 as their bit pattern, so 1.0f becomes 3F 80 00 00.
 */
#include "terraformer/file/ByteWriter.h"

#include <bit>

#include "engine/files/ByteOrder.h"

namespace terraformer {

void ByteWriter::writeInt32(int32_t value) {
    uint8_t word[4];
    vx3d::storeUInt32BE(word, static_cast<uint32_t>(value));
    bytes.append(reinterpret_cast<const char*>(word), 4);
}

void ByteWriter::writeFloat(float value) { writeInt32(std::bit_cast<int32_t>(value)); }

void ByteWriter::writeString(const std::string& text) {
    writeInt32(static_cast<int32_t>(text.size()));
    writeChars(text);
}

} // namespace terraformer
