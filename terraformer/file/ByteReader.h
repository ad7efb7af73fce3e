#pragma once
#include <cstdint>

#include "engine/files/ByteCursor.h"

namespace terraformer {

// The terrain editor reads its big-endian track and terrain files, and the little-endian
// Terragen files, with the engine's bounded cursor.
using ByteReader = vx3d::ByteCursor;

// A tag from its four letters, first letter in the most significant byte.
constexpr uint32_t makeTag(const char (&letters)[5]) {
    return uint32_t{static_cast<uint8_t>(letters[0])} << 24 | uint32_t{static_cast<uint8_t>(letters[1])} << 16 |
           uint32_t{static_cast<uint8_t>(letters[2])} << 8 | uint32_t{static_cast<uint8_t>(letters[3])};
}

} // namespace terraformer
