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

uint8_t readChunkUInt8(File& file);
void writeChunkUInt8(File& file, uint8_t value);
uint32_t readChunkUInt32(File& file);
void writeChunkUInt32(File& file, uint32_t value);
uint16_t readChunkUInt16(File& file);
void writeChunkUInt16(File& file, uint16_t value);
// The bytes up to the terminating 0 byte, which is consumed but not kept.
void readChunkString(File& file, std::string& out);
// The text and a 0 byte; a null text is written as the 0 byte alone.
void writeChunkString(File& file, const char* text);
void writeChunkZeros(File& file, uint32_t count);
// Skips count bytes that must all be there ("Could not read from file (readEmpty)").
void skipChunkBytes(File& file, uint32_t count);
// One float. Non-finite values are refused as a damaged file.
float readChunkFloat32(File& file);
void writeChunkFloat32(File& file, float value);
// Blocks of values: count bytes in one read or write. A short read throws readFailText, the
// text of the helper that reads the block's values one by one.
void readChunkBytes(File& file, void* buffer, size_t count, const char* readFailText);
void writeChunkBytes(File& file, const void* buffer, size_t count);
// A float of a block read whole: the big-endian pattern at p, refused when not finite.
float loadChunkFloat32(const uint8_t* p);
void storeChunkFloat32(uint8_t* p, float value);

inline constexpr const char* kChunkByteReadFailed = "Could not read from file (getChar8)";
inline constexpr const char* kChunkUInt32ReadFailed = "Could not read data from file";
inline constexpr const char* kChunkFloatReadFailed = "Could not read from file (readFloat32)";
// Three floats x, y, z. Non-finite values are refused as a damaged file.
Vector3 readChunkVector3(File& file);
void writeChunkVector3(File& file, const Vector3& vector);
// Sixteen floats in the matrix's element order. Non-finite values are refused as a damaged file.
Matrix4 readChunkMatrix4(File& file);
void writeChunkMatrix4(File& file, const Matrix4& matrix);

} // namespace vx3d::chunkedfile
