#pragma once
#include <cstdint>

namespace vx3d {

// Resamples 32-bit pixels from one size to another:
// - either size empty: nothing; the same size: a copy;
// - both edges grow: bilinear interpolation between the four nearest source pixels;
// - otherwise a weighted box filter per axis: a shrinking (or kept) axis weighs every source
//   pixel by the part of it that the destination pixel covers, a growing axis takes the two
//   nearest source pixels with equal weight. Results round to nearest, 254.5 and up to 255.
void scaleImage(int sourceWidth, int sourceHeight, const uint8_t* sourcePixels, int destinationWidth,
                int destinationHeight, uint8_t* destinationPixels);

} // namespace vx3d
