/*
 * Looks up the start and step of one Adam7 pass in fixed tables and counts its columns and rows
 * from the image size.
 */
#include "engine/image/Adam7Interlace.h"

namespace vx3d {

Adam7Pass getAdam7Pass(int pass, int width, int height) {
    static constexpr int kFirstX[kAdam7PassCount] = {0, 4, 0, 2, 0, 1, 0};
    static constexpr int kFirstY[kAdam7PassCount] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int kStepX[kAdam7PassCount] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int kStepY[kAdam7PassCount] = {8, 8, 8, 4, 4, 2, 2};
    Adam7Pass p;
    if (pass < 0 || pass >= kAdam7PassCount || width <= 0 || height <= 0) {
        p.columns = 0;
        p.rows = 0;
        return p;
    }
    p.firstX = kFirstX[pass];
    p.firstY = kFirstY[pass];
    p.stepX = kStepX[pass];
    p.stepY = kStepY[pass];
    // Ceiling of the pixels at or after the first position, counted with the step.
    p.columns = width > p.firstX ? (width - p.firstX + p.stepX - 1) / p.stepX : 0;
    // Pass 2 starts at row 4 with step 8: height 5 gives (5 - 4 + 7) / 8 = 1 row, and height 4
    // gives none.
    p.rows = height > p.firstY ? (height - p.firstY + p.stepY - 1) / p.stepY : 0;
    return p;
}

} // namespace vx3d
