#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace rct2vx {

// The packing of a design file: run-length packed design bytes followed by a 32-bit
// little-endian checksum whose relation to the bytes depends on the file's extension.

// The sum over the packed bytes: each byte is added to the low 8 bits only (the carry is
// dropped), then the 32-bit sum is rotated left by 3.
uint32_t designChecksum(const uint8_t* bytes, size_t count);

// The text from the last "." of the path, in lower case; empty without a ".".
std::string lowerCaseExtension(const std::string& path);

// Whether a stored checksum belongs to the sum for a file of this extension (".td4", ".sv4",
// ".sc4"); any other extension never matches.
bool isChecksumAccepted(const std::string& extension, uint32_t sum, uint32_t stored);

// Result of walking the packed bytes: the unpacked length, or damaged when a run reaches past
// the end of the packed bytes.
struct UnpackedSize {
    uint64_t size = 0;
    bool damaged = false;
};

// A control byte c below 0x80 copies the next c + 1 bytes; one of 0x80 or more repeats the
// next byte 257 - c times. The walk stops counting once the size passes the limit.
UnpackedSize unpackedSize(const uint8_t* packed, size_t count, uint64_t limit);

// Unpacks into a block of the size unpackedSize found (the caller has checked it).
void unpackDesign(const uint8_t* packed, size_t count, uint8_t* out, size_t outSize);

} // namespace rct2vx
