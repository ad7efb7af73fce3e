#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/Adam7Interlace.h"

namespace vx3d {

// Turns PNG's inflated image data, handed over in pieces of any size, into bitmap pixels one
// row at a time: each row (a filter-type byte and the pixel bytes) is unfiltered against the
// row before it and stored at its place, the picture's top row as the bitmap's last row. An
// interlaced image arrives as its seven Adam7 passes, each with its own rows. Only two rows
// are held, so decoding needs no buffer of the whole filtered image.
class PNGScanlineReader {
public:
    // pixels: width x height x 4 bytes; bytesPerPixel 1 (grey), 3 (RGB) or 4 (RGBA).
    PNGScanlineReader(uint8_t* pixels, int width, int height, int bytesPerPixel, bool interlaced);

    bool isComplete() const { return passIndex >= passCount; }
    // Where the next inflated bytes go, and how many the current row still takes.
    uint8_t* space() { return row.data() + filled; }
    size_t spaceLeft() const { return isComplete() ? 0 : rowSize - filled; }
    // count bytes were written at space(); completes the row when it is full.
    void commit(size_t count);

private:
    void startPass(int first);
    void finishRow();
    void storeRow(int y);

    uint8_t* pixels;
    int width;
    int height;
    int bytesPerPixel;
    Adam7Pass passes[kAdam7PassCount];
    int passCount = 0;
    int passIndex = 0;
    int rowInPass = 0;
    size_t rowSize = 0;  // filter byte and pixel bytes of the current pass's rows
    size_t filled = 0;
    std::vector<uint8_t> row;
    std::vector<uint8_t> previous;  // unfiltered row above, without its filter byte
};

} // namespace vx3d
