#pragma once
#include <cstdint>

#include "engine/files/ByteCursor.h"
#include "engine/files/FourLetterTag.h"

namespace terraformer {

// The terrain editor reads its big-endian track and terrain files, and the little-endian
// Terragen files, with the engine's bounded cursor.
using ByteReader = vx3d::ByteCursor;

using vx3d::makeTag;

} // namespace terraformer
