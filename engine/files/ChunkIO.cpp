#include "engine/files/ChunkIO.h"

#include <cstring>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "engine/files/FileIOException.h"

namespace vx3d::chunkedfile {

namespace {

constexpr const char* kWriteFailed = "Could not write data to file";
constexpr const char* kByteReadFailed = "Could not read from file (getChar8)";

int readChunkByte(File& file) {
    const int byte = readByte(file);
    if (byte < 0) {
        throwFileIOException(kByteReadFailed);
    }
    return byte;
}

} // namespace

uint32_t readChunkUInt32(File& file) {
    uint32_t value = 0;
    if (!readUInt32BE(file, value)) {
        throwFileIOException("Could not read data from file");
    }
    return value;
}

void writeChunkUInt32(File& file, uint32_t value) {
    if (!writeUInt32BE(file, value)) {
        throwFileIOException(kWriteFailed);
    }
}

uint16_t readChunkUInt16(File& file) {
    const int high = readChunkByte(file);
    const int low = readChunkByte(file);
    return static_cast<uint16_t>(high << 8 | low);
}

void writeChunkUInt16(File& file, uint16_t value) {
    if (!writeByte(file, value >> 8) || !writeByte(file, value & 0xFF)) {
        throwFileIOException(kWriteFailed);
    }
}

void readChunkString(File& file, std::string& out) {
    out.clear();
    for (int byte = readChunkByte(file); byte != 0; byte = readChunkByte(file)) {
        out.push_back(static_cast<char>(byte));
    }
}

void writeChunkString(File& file, const char* text) {
    const size_t length = text ? std::strlen(text) + 1 : 1;
    if (file.write(text ? text : "", 1, length) != length) {
        throwFileIOException(kWriteFailed);
    }
}

void writeChunkZeros(File& file, uint32_t count) {
    static const char zeros[256] = {};
    while (count > 0) {
        const uint32_t n = count < sizeof zeros ? count : uint32_t(sizeof zeros);
        if (file.write(zeros, 1, n) != n) {
            throwFileIOException(kWriteFailed);
        }
        count -= n;
    }
}

} // namespace vx3d::chunkedfile
