/*
 * Reads and writes the big-endian values of chunked files and throws a file exception when bytes
 * cannot be read or written in full. Callers can therefore chain calls without checking results,
 * but a call that throws part-way leaves the file wherever the bytes already handled put it.
 * Vectors and matrices are built from the single-float functions and share their checks. Floats
 * must be finite when read, while the writers store whatever they are given.
 */
#include "engine/files/ChunkIO.h"

#include <cmath>
#include <cstring>

#include "engine/files/ByteOrder.h"
#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "engine/files/FileIOException.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d::chunkedfile {

namespace {

constexpr const char* kWriteFailed = "Could not write data to file";
constexpr const char* kByteReadFailed = kChunkByteReadFailed;
constexpr const char* kFloatReadFailed = kChunkFloatReadFailed;
constexpr const char* kFloatWriteFailed = "Could not write to file (writeFloat32)";

int readChunkByte(File& file) {
    const int byte = readByte(file);
    // The result is tested as an int before it is narrowed; as a uint8_t, a negative end marker
    // such as -1 would look like the valid byte 255.
    if (byte < 0) {
        throwFileIOException(kByteReadFailed);
    }
    return byte;
}

// Shared by the file and the buffer reader, so both accept the same values.
float refuseNonFinite(float value) {
    if (!std::isfinite(value)) {
        throwFileIOException("Invalid chunk format");
    }
    return value;
}

} // namespace

uint8_t readChunkUInt8(File& file) {
    return static_cast<uint8_t>(readChunkByte(file));
}

void writeChunkUInt8(File& file, uint8_t value) {
    if (!writeByte(file, value)) {
        throwFileIOException(kWriteFailed);
    }
}

// Positions and transforms feed the renderer's arithmetic; an infinity or NaN read from a
// damaged file would spread through every bound and matrix it touches.
float readChunkFloat32(File& file) {
    float value = 0.0f;
    if (!readFloat32BE(file, value)) {
        throwFileIOException(kFloatReadFailed);
    }
    return refuseNonFinite(value);
}

void writeChunkFloat32(File& file, float value) {
    if (!writeFloat32BE(file, value)) {
        throwFileIOException(kFloatWriteFailed);
    }
}

// The buffer form of readChunkFloat32; p must have 4 readable bytes, as no length is checked here.
// Bytes 3F 80 00 00 give 1.0.
float loadChunkFloat32(const uint8_t* p) {
    const uint32_t bits = loadUInt32BE(p);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return refuseNonFinite(value);
}

// Writes exactly 4 bytes at p. A NaN or infinity is stored without complaint, but loadChunkFloat32
// will refuse it.
void storeChunkFloat32(uint8_t* p, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    storeUInt32BE(p, bits);
}

void readChunkBytes(File& file, void* buffer, size_t count, const char* readFailText) {
    // An item size of 1 makes the result a byte count. A zero count does not touch the file, and
    // after a short read the buffer may be partly filled.
    if (count > 0 && file.read(buffer, 1, count) != count) {
        throwFileIOException(readFailText);
    }
}

void writeChunkBytes(File& file, const void* buffer, size_t count) {
    if (count > 0 && file.write(buffer, 1, count) != count) {
        throwFileIOException(kWriteFailed);
    }
}

void skipChunkBytes(File& file, uint32_t count) {
    // Held in 64 bits so that adding a large count cannot wrap. At position 90 of a 100-byte file
    // a count of 10 passes and 11 throws.
    const int64_t position = file.tell();
    // A disk file seeks past its end without complaint: test against the size first.
    if (position < 0 || position + count > int64_t{file.getSize()} ||
        !file.seek(static_cast<int32_t>(count), File::kSeekCurrent)) {
        throwFileIOException("Could not read from file (readEmpty)");
    }
}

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
    // Two statements fix the order of the reads, which the operands of one '|' expression would
    // not. Bytes 01 02 give 258.
    const int high = readChunkByte(file);
    const int low = readChunkByte(file);
    return static_cast<uint16_t>(high << 8 | low);
}

void writeChunkUInt16(File& file, uint16_t value) {
    if (!writeByte(file, value >> 8) || !writeByte(file, value & 0xFF)) {
        throwFileIOException(kWriteFailed);
    }
}

// The closing zero is consumed but not stored. A file that ends before it throws, with the
// characters read so far left in out.
void readChunkString(File& file, std::string& out) {
    out.clear();
    for (int byte = readChunkByte(file); byte != 0; byte = readChunkByte(file)) {
        out.push_back(static_cast<char>(byte));
    }
}

void writeChunkString(File& file, const char* text) {
    // The length includes the closing zero that readChunkString looks for: "abc" takes 4 bytes,
    // and a null text is written as an empty one, 1 byte.
    const size_t length = text ? std::strlen(text) + 1 : 1;
    if (file.write(text ? text : "", 1, length) != length) {
        throwFileIOException(kWriteFailed);
    }
}

void writeChunkZeros(File& file, uint32_t count) {
    static const char zeros[256] = {};
    while (count > 0) {
        // Writes blocks of at most 256 bytes: a count of 600 goes out as 256, 256 and 88.
        const uint32_t n = count < sizeof zeros ? count : uint32_t(sizeof zeros);
        if (file.write(zeros, 1, n) != n) {
            throwFileIOException(kWriteFailed);
        }
        count -= n;
    }
}

Vector3 readChunkVector3(File& file) {
    Vector3 vector;
    vector.x = readChunkFloat32(file);
    vector.y = readChunkFloat32(file);
    vector.z = readChunkFloat32(file);
    return vector;
}

void writeChunkVector3(File& file, const Vector3& vector) {
    writeChunkFloat32(file, vector.x);
    writeChunkFloat32(file, vector.y);
    writeChunkFloat32(file, vector.z);
}

Matrix4 readChunkMatrix4(File& file) {
    Matrix4 matrix;
    // Takes 64 bytes in the matrix's own index order, without transposing. writeChunkMatrix4 uses
    // the same order, so both must change together.
    for (int i = 0; i < 16; ++i) {
        matrix[i] = readChunkFloat32(file);
    }
    return matrix;
}

void writeChunkMatrix4(File& file, const Matrix4& matrix) {
    for (int i = 0; i < 16; ++i) {
        writeChunkFloat32(file, matrix[i]);
    }
}

} // namespace vx3d::chunkedfile
