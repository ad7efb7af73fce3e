#pragma once
#include <cstdint>
#include <string>

namespace vx3d {
class File;
struct Matrix4;
struct Vector3;
}

namespace vx3d::chunkedfile {

// Typed values of chunk data, big-endian. Each throws FileIOException with its own text when
// the underlying read or write fails; the texts tell which helper failed.

uint32_t readChunkUInt32(File& file);
void writeChunkUInt32(File& file, uint32_t value);
uint16_t readChunkUInt16(File& file);
void writeChunkUInt16(File& file, uint16_t value);
// The bytes up to the terminating 0 byte, which is consumed but not kept.
void readChunkString(File& file, std::string& out);
// The text and a 0 byte; a null text is written as the 0 byte alone.
void writeChunkString(File& file, const char* text);
void writeChunkZeros(File& file, uint32_t count);
// Three floats x, y, z. Non-finite values are refused as a damaged file.
Vector3 readChunkVector3(File& file);
void writeChunkVector3(File& file, const Vector3& vector);
// Sixteen floats in the matrix's element order. Non-finite values are refused as a damaged file.
Matrix4 readChunkMatrix4(File& file);
void writeChunkMatrix4(File& file, const Matrix4& matrix);

} // namespace vx3d::chunkedfile
