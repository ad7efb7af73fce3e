#include "engine/files/ChunkIO.h"

#include <cmath>
#include <cstring>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "engine/files/FileIOException.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d::chunkedfile {

namespace {

constexpr const char* kWriteFailed = "Could not write data to file";
constexpr const char* kByteReadFailed = "Could not read from file (getChar8)";
constexpr const char* kFloatReadFailed = "Could not read from file (readFloat32)";
constexpr const char* kFloatWriteFailed = "Could not write to file (writeFloat32)";

int readChunkByte(File& file) {
    const int byte = readByte(file);
    if (byte < 0) {
        throwFileIOException(kByteReadFailed);
    }
    return byte;
}

// Positions and transforms feed the renderer's arithmetic; an infinity or NaN read from a
// damaged file would spread through every bound and matrix it touches.
float readChunkFloat(File& file) {
    float value = 0.0f;
    if (!readFloat32BE(file, value)) {
        throwFileIOException(kFloatReadFailed);
    }
    if (!std::isfinite(value)) {
        throwFileIOException("Invalid chunk format");
    }
    return value;
}

void writeChunkFloat(File& file, float value) {
    if (!writeFloat32BE(file, value)) {
        throwFileIOException(kFloatWriteFailed);
    }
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

Vector3 readChunkVector3(File& file) {
    Vector3 vector;
    vector.x = readChunkFloat(file);
    vector.y = readChunkFloat(file);
    vector.z = readChunkFloat(file);
    return vector;
}

void writeChunkVector3(File& file, const Vector3& vector) {
    writeChunkFloat(file, vector.x);
    writeChunkFloat(file, vector.y);
    writeChunkFloat(file, vector.z);
}

Matrix4 readChunkMatrix4(File& file) {
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) {
        matrix[i] = readChunkFloat(file);
    }
    return matrix;
}

void writeChunkMatrix4(File& file, const Matrix4& matrix) {
    for (int i = 0; i < 16; ++i) {
        writeChunkFloat(file, matrix[i]);
    }
}

} // namespace vx3d::chunkedfile
