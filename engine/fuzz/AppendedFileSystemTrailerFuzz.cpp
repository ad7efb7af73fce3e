// Arbitrary bytes as an executable with a file system appended: the trailer in its last 20
// bytes must only ever describe a window inside the file, and encoding that window gives the
// trailer's words back. A valid window is then read as the package it carries (deciphered by
// the second scheme, as the engine mounts it).
// Seeds: testdata/appended
#include <cstdlib>
#include <cstring>

#include "engine/files/DecryptorExtensions.h"
#include "engine/files/ExeAppendFile.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/fuzz/PackageWalkFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vx3d::AppendedFileSystemTrailer;
    if (size < AppendedFileSystemTrailer::kSize || size > (1u << 20)) {
        return 0;
    }
    uint8_t trailer[AppendedFileSystemTrailer::kSize];
    std::memcpy(trailer, data + size - sizeof trailer, sizeof trailer);
    uint32_t offset = 1;
    uint32_t length = 1;
    if (!AppendedFileSystemTrailer::parse(trailer, size, offset, length)) {
        if (offset != 0 || length != 0) {
            std::abort();
        }
        return 0;
    }
    if (offset == 0 || length == 0 || uint64_t{offset} + length + sizeof trailer != size) {
        std::abort();
    }
    const auto encoded = AppendedFileSystemTrailer::encode(offset, length);
    if (std::memcmp(encoded.data(), trailer, 16) != 0) {
        std::abort();
    }
    walkPackage(vx3d::createDecryptorFile(
        vx3d::CipherScheme::Second,
        vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data + offset, length, "fuzz.exe", "fuzz.exe")));
    return 0;
}
