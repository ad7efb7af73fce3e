#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx3d {

// The ZIP records a package is read from. All fields are little-endian, as the ZIP format
// defines them (loadUInt16LE, loadUInt32LE); sizes count the bytes after the 4-byte signature.
namespace zip {
inline constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
inline constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
inline constexpr uint32_t kEndOfDirectorySignature = 0x06054B50;
inline constexpr size_t kLocalHeaderSize = 26;
inline constexpr size_t kCentralHeaderSize = 42;
inline constexpr size_t kEndOfDirectorySize = 18;
// Deflate's largest expansion: a stream of any input never inflates to more than this many
// bytes per compressed byte.
inline constexpr uint64_t kMaxDeflateRatio = 1032;
} // namespace zip

// One record of a package's central directory. The name carries '/' as separator (every '\'
// of the stored name is turned into '/'); sizes and the offset are the 32-bit fields of the
// record as stored.
struct ZipEntry {
    static constexpr uint16_t kMethodStored = 0;
    static constexpr uint16_t kMethodDeflated = 8;
    static constexpr uint16_t kFlagEncrypted = 1u << 0;
    static constexpr uint16_t kFlagDataDescriptor = 1u << 3;

    // Stored or deflated, not encrypted, sizes in the headers (no data descriptor) and no flag
    // bit above bit 3. Other entries can be opened as objects but never read.
    bool isSupported() const {
        return (method == kMethodStored || method == kMethodDeflated) &&
               (flags & (kFlagEncrypted | kFlagDataDescriptor)) == 0 && flags <= 8;
    }

    std::string name;
    uint32_t localHeaderOffset = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t crc32 = 0;  // checked when a member is read through to its end
    uint16_t flags = 0;
    uint16_t method = 0;
};

// The name as stored inside the system's packages: every '\' becomes '/'.
inline void toPackageSeparators(std::string& name) {
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
}

// Package names compare without regard to ASCII case under open mode 0, exactly otherwise.
bool packageNamesEqual(const std::string& a, const std::string& b, int openMode);

} // namespace vx3d
