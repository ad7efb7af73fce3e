#pragma once
// The body of the two deciphering-filter targets: the fuzzer's bytes are the package as it
// reads once deciphered; they are enciphered with the scheme and read back through its filter,
// so the mutations reach the package reader and every read and seek of the filter runs over
// them (the first scheme replays from the start on a backward seek).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/DecryptorExtensions.h"
#include "engine/files/Encipher.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/fuzz/PackageWalkFuzz.h"

inline int fuzzCipherPackage(vx3d::CipherScheme scheme, const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<uint8_t> enciphered(data, data + size);
    if (!vx3d::encipherBuffer(scheme, enciphered.data(), enciphered.size())) {
        return 0;
    }
    walkPackage(vx3d::createDecryptorFile(
        scheme, vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(
                    enciphered.data(), static_cast<uint32_t>(enciphered.size()), "fuzz.vxpx", "fuzz.vxpx")));
    return 0;
}
