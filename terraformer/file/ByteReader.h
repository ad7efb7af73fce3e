#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace terraformer {

// Reads the terrain editor's big-endian numbers from a memory buffer with a position that
// advances. Every read is bounded by the buffer: a read that would pass its end reads nothing,
// returns zero (or an empty text) and marks the reader failed, which stays so; callers check
// failed() once after a run of reads. Sizes are compared in 64-bit arithmetic.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    int32_t readInt32();
    // The little-endian int32 of the Terragen files.
    int32_t readInt32LE();
    float readFloat();
    uint8_t readByte();
    bool readBool() { return readByte() != 0; }
    // length bytes as a text; a negative length or one beyond the end fails.
    std::string readChars(int64_t length);
    // An int32 length, then that many bytes.
    std::string readString() { return readChars(readInt32()); }
    // The four characters of a tag, first letter in the most significant byte.
    uint32_t readTag() { return static_cast<uint32_t>(readInt32()); }
    // Moves past count bytes; beyond the end (or negative) fails.
    void skip(int64_t count);

    // Whether count more bytes are left; never fails the reader.
    bool has(int64_t count) const { return count >= 0 && static_cast<uint64_t>(count) <= remaining(); }
    uint64_t remaining() const { return failedRead ? 0 : size - position; }
    size_t tell() const { return position; }
    const uint8_t* current() const { return data + position; }
    bool failed() const { return failedRead; }
    void fail() { failedRead = true; }

private:
    // The position of count bytes to read, or null (and the reader failed) when they are not there.
    const uint8_t* take(int64_t count);

    const uint8_t* data;
    size_t size;
    size_t position = 0;
    bool failedRead = false;
};

// A tag from its four letters, first letter in the most significant byte.
constexpr uint32_t makeTag(const char (&letters)[5]) {
    return uint32_t{static_cast<uint8_t>(letters[0])} << 24 | uint32_t{static_cast<uint8_t>(letters[1])} << 16 |
           uint32_t{static_cast<uint8_t>(letters[2])} << 8 | uint32_t{static_cast<uint8_t>(letters[3])};
}

} // namespace terraformer
