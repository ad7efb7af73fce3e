/*
 * Turns single bytes, fixed-width numbers, floats and text lines into calls on a File. Number
 * readers fill a small byte array and pass it to a loader; writers store into such an array first
 * and then send it. Floats travel as the bits of a 32-bit integer. readLine and the readers of the
 * remaining bytes also depend on the file's position, so readLine needs a file that can seek back.
 */
#include "engine/files/FileIO.h"

#include <bit>

#include "engine/files/ByteOrder.h"

namespace vx3d {

namespace {

template <size_t N>
bool readBytes(File& file, uint8_t (&bytes)[N]) {
    // One item of N bytes, not N items of one: with 3 bytes left, a 4-byte read counts 0 items and
    // fails instead of passing on a partial number.
    return file.read(bytes, N, 1) == 1;
}

template <size_t N>
bool writeBytes(File& file, const uint8_t (&bytes)[N]) {
    return file.write(bytes, N, 1) == 1;
}

// One item of N bytes put together by load; out is written only when the whole item was read.
template <size_t N, typename Value>
bool readNumber(File& file, Value& out, Value (*load)(const uint8_t*)) {
    uint8_t bytes[N];
    if (!readBytes(file, bytes)) {
        return false;
    }
    out = load(bytes);
    return true;
}

float loadFloat32LE(const uint8_t* p) {
    return std::bit_cast<float>(loadUInt32LE(p));
}

float loadFloat32BE(const uint8_t* p) {
    return std::bit_cast<float>(loadUInt32BE(p));
}

} // namespace

int readByte(File& file) {
    uint8_t byte[1];
    // The byte widens to int unsigned, so 0xFF comes back as 255 and cannot be mistaken for the -1
    // of a failed read.
    return readBytes(file, byte) ? byte[0] : -1;
}

bool readUInt16(File& file, uint16_t& out) {
    return readNumber<2>(file, out, loadUInt16LE);
}

bool readUInt16BE(File& file, uint16_t& out) {
    return readNumber<2>(file, out, loadUInt16BE);
}

bool readUInt32(File& file, uint32_t& out) {
    return readNumber<4>(file, out, loadUInt32LE);
}

bool readUInt32BE(File& file, uint32_t& out) {
    return readNumber<4>(file, out, loadUInt32BE);
}

bool readFloat32(File& file, float& out) {
    return readNumber<4>(file, out, loadFloat32LE);
}

bool readFloat32BE(File& file, float& out) {
    return readNumber<4>(file, out, loadFloat32BE);
}

bool writeByte(File& file, int value) {
    const uint8_t b[1] = {static_cast<uint8_t>(value & 0xFF)};
    return writeBytes(file, b);
}

bool writeUInt16(File& file, uint16_t value) {
    uint8_t b[2];
    storeUInt16LE(b, value);
    return writeBytes(file, b);
}

bool writeUInt32(File& file, uint32_t value) {
    uint8_t b[4];
    storeUInt32LE(b, value);
    return writeBytes(file, b);
}

bool writeUInt32BE(File& file, uint32_t value) {
    uint8_t b[4];
    storeUInt32BE(b, value);
    return writeBytes(file, b);
}

bool writeFloat32BE(File& file, float value) {
    return writeUInt32BE(file, std::bit_cast<uint32_t>(value));
}

void unreadByte(File& file) {
    if (file.tell() > 0) {
        file.seek(-1, File::kSeekCurrent);
    }
}

bool readLine(File& file, std::string& out) {
    out.clear();
    for (bool first = true;; first = false) {
        const int byte = readByte(file);
        if (byte < 0) {
            // Text "ab" with no line end returns true with "ab"; the next call reads nothing at
            // all and returns false.
            return !first;
        }
        if (byte == '\n' || byte == '\r') {
            // A pair of the other end character belongs to this line end.
            const int partner = byte == '\n' ? '\r' : '\n';
            const int next = readByte(file);
            // In "a\n\nb" the second '\n' is no partner, so it is put back and yields an empty
            // line of its own. At the end of the file nothing was consumed, and stepping back
            // would read the line end twice.
            if (next >= 0 && next != partner) {
                unreadByte(file);
            }
            return true;
        }
        out.push_back(static_cast<char>(byte));
    }
}

namespace {

template <class Buffer>
Buffer readRemaining(File& file) {
    const int32_t start = file.tell();
    const uint32_t size = file.getSize();
    Buffer bytes;
    // Rules out a position of -1 and one at or past the end, where the unsigned subtraction below
    // would wrap to a huge size.
    if (start >= 0 && static_cast<uint32_t>(start) < size) {
        bytes.resize(size - static_cast<uint32_t>(start));
        // Items are one byte long, so the count returned is the number of valid bytes and cuts off
        // the unfilled tail.
        bytes.resize(file.read(bytes.data(), 1, bytes.size()));
    }
    return bytes;
}

} // namespace

std::string readRemainingText(File& file) { return readRemaining<std::string>(file); }

std::vector<uint8_t> readRemainingBytes(File& file) { return readRemaining<std::vector<uint8_t>>(file); }

} // namespace vx3d
