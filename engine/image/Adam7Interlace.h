#pragma once
#include <cstdint>

namespace vx3d {

// One pass of PNG's Adam7 interlace: the pass holds the pixels at (firstX + i stepX,
// firstY + j stepY) for i < columns and j < rows, positions counted from the top-left corner.
struct Adam7Pass {
    int columns = 0;
    int rows = 0;
    int firstX = 0;
    int firstY = 0;
    int stepX = 1;
    int stepY = 1;
};

inline constexpr int kAdam7PassCount = 7;

// Pass 0..6 of a width x height image; a pass with no columns or no rows holds nothing.
Adam7Pass getAdam7Pass(int pass, int width, int height);

} // namespace vx3d
