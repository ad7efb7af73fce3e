#pragma once
#include <cstdint>

namespace vx3d {

// A chunk tag from its four letters, the first in the most significant byte: the big-endian
// number of the letters' bytes, as the chunked formats (track, scene, PNG, LWO2) store it.
// Header-only and standard-library-only, so the model's chunk-layout table and a library that
// links nothing of the engine (the converter) may include it.
constexpr uint32_t makeTag(const char (&letters)[5]) {
    return uint32_t{static_cast<uint8_t>(letters[0])} << 24 | uint32_t{static_cast<uint8_t>(letters[1])} << 16 |
           uint32_t{static_cast<uint8_t>(letters[2])} << 8 | uint32_t{static_cast<uint8_t>(letters[3])};
}

} // namespace vx3d
