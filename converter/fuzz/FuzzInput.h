#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/DesignPacking.h"

namespace rct2vx::fuzzing {

// The fuzzer's bytes as a design file. When the first byte is odd, the rest is followed by the
// checksum a ".td4" file needs, so that the input reaches past the checksum check.
inline std::vector<uint8_t> designFileFrom(const uint8_t* data, size_t size) {
    if (size == 0 || (data[0] & 1) == 0) {
        return std::vector<uint8_t>(data, data + size);
    }
    std::vector<uint8_t> bytes(data + 1, data + size);
    const uint32_t stored = designChecksum(bytes.data(), bytes.size()) - 108156u;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(uint8_t(stored >> shift));
    }
    return bytes;
}

} // namespace rct2vx::fuzzing
