#pragma once
#include <cstddef>
#include <cstdint>

namespace terraformer {

struct TerraScene;

// The selection name of everything that is no grid point (the terrain itself, nothing hit).
inline constexpr int kNoPick = 9999999;

// The grid index (row x width + column) of the marker pyramid under a client pixel (y
// downwards), or kNoPick: the scene's picking pass through a 5 x 5 pixel pick window, nearest
// hit first, so terrain in front of a pyramid hides it.
int pickTerrainCell(TerraScene& state, float x, float y);

// The name of the hit with the smallest minimum depth (unsigned; the first wins ties) among
// hitCount records of a selection buffer of bufferSize entries. A negative count (the buffer
// overflowed) or none gives kNoPick; records are read only within the count and the buffer.
int nearestHitName(const uint32_t* buffer, size_t bufferSize, int hitCount);

} // namespace terraformer
