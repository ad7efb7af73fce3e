#include "engine/files/FileIO.h"

#include <bit>

#include "engine/files/ByteOrder.h"

namespace vx3d {

namespace {

template <size_t N>
bool readBytes(File& file, uint8_t (&bytes)[N]) {
    return file.read(bytes, N, 1) == 1;
}

template <size_t N>
bool writeBytes(File& file, const uint8_t (&bytes)[N]) {
    return file.write(bytes, N, 1) == 1;
}

} // namespace

int readByte(File& file) {
    uint8_t byte[1];
    return readBytes(file, byte) ? byte[0] : -1;
}

bool readUInt16(File& file, uint16_t& out) {
    uint8_t b[2];
    if (!readBytes(file, b)) {
        return false;
    }
    out = loadUInt16LE(b);
    return true;
}

bool readUInt16BE(File& file, uint16_t& out) {
    uint8_t b[2];
    if (!readBytes(file, b)) {
        return false;
    }
    out = loadUInt16BE(b);
    return true;
}

bool readUInt32(File& file, uint32_t& out) {
    uint8_t b[4];
    if (!readBytes(file, b)) {
        return false;
    }
    out = loadUInt32LE(b);
    return true;
}

bool readUInt32BE(File& file, uint32_t& out) {
    uint8_t b[4];
    if (!readBytes(file, b)) {
        return false;
    }
    out = loadUInt32BE(b);
    return true;
}

bool readFloat32(File& file, float& out) {
    uint32_t bits = 0;
    if (!readUInt32(file, bits)) {
        return false;
    }
    out = std::bit_cast<float>(bits);
    return true;
}

bool readFloat32BE(File& file, float& out) {
    uint32_t bits = 0;
    if (!readUInt32BE(file, bits)) {
        return false;
    }
    out = std::bit_cast<float>(bits);
    return true;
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
            return !first;
        }
        if (byte == '\n' || byte == '\r') {
            // A pair of the other end character belongs to this line end.
            const int partner = byte == '\n' ? '\r' : '\n';
            const int next = readByte(file);
            if (next >= 0 && next != partner) {
                unreadByte(file);
            }
            return true;
        }
        out.push_back(static_cast<char>(byte));
    }
}

} // namespace vx3d
