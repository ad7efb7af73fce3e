#pragma once
#include <cstdint>
#include <string>

namespace terraformer {

// Appends the terrain editor's big-endian numbers to a byte buffer held as a string.
class ByteWriter {
public:
    void writeInt32(int32_t value);
    void writeFloat(float value);
    void writeByte(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    // 0xFF for true, 0x00 for false.
    void writeBool(bool value) { writeByte(value ? 0xFF : 0x00); }
    void writeZeros(size_t count) { bytes.append(count, '\0'); }
    // The characters alone, without length or terminator.
    void writeChars(const std::string& text) { bytes += text; }
    // An int32 length, then the characters.
    void writeString(const std::string& text);
    void writeTag(uint32_t tag) { writeInt32(static_cast<int32_t>(tag)); }
    void reserve(size_t count) { bytes.reserve(count); }

    std::string bytes;
};

} // namespace terraformer
