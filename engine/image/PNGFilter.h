#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

// PNG scanline filters (filter method 0). A row is the bytes after its filter-type byte;
// "a" is the byte one pixel to the left, "b" the byte above, "c" above and to the left, each 0
// outside the row or above the first row of the image (or of an interlace pass).
enum PNGFilterType : uint8_t {
    kPNGFilterNone = 0,
    kPNGFilterSub = 1,
    kPNGFilterUp = 2,
    kPNGFilterAverage = 3,
    kPNGFilterPaeth = 4,
};

// The PNG predictor with its tie-breaks: a, then b, then c.
inline int paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; previous holds the row above, already unfiltered (all zero
// for the first row). Unknown filter types leave the row as it is.
void unfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* previous, size_t rowBytes,
                 int bytesPerPixel);

// Writes row filtered with Sub, Up or None into out (rowBytes bytes, no filter-type byte).
void filterRow(uint8_t filterType, const uint8_t* row, const uint8_t* previous, size_t rowBytes,
               int bytesPerPixel, uint8_t* out);

// The encoder's choice for one row: None at level 0; Sub at levels 1 to 9 and for the first row;
// from level 10 on, Sub or Up, whichever has the smaller mean absolute residual (Up on a tie).
uint8_t chooseFilterType(int level, bool firstRow, const uint8_t* row, const uint8_t* previous,
                         size_t rowBytes, int bytesPerPixel);

} // namespace vx3d
