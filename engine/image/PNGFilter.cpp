/*
 * Applies and removes the byte-wise PNG row filters and picks one for each row being encoded.
 * Filters work on bytes one whole pixel apart, so the same loops serve 1, 3 and 4 bytes per pixel.
 * All results wrap modulo 256, which makes removal the exact inverse of filtering.
 */
#include "engine/image/PNGFilter.h"

#include <cstdlib>
#include <cstring>

namespace vx3d {

void unfilterRow(uint8_t filterType, uint8_t* row, const uint8_t* previous, size_t rowBytes,
                 int bytesPerPixel) {
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    switch (filterType) {
    case kPNGFilterSub:
        // Runs left to right because row[i - bpp] must already be restored. The first pixel has no
        // left neighbour and stays as it is.
        for (size_t i = bpp; i < rowBytes; ++i) {
            row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
        }
        break;
    case kPNGFilterUp:
        for (size_t i = 0; i < rowBytes; ++i) {
            row[i] = static_cast<uint8_t>(row[i] + previous[i]);
        }
        break;
    case kPNGFilterAverage:
        for (size_t i = 0; i < rowBytes && i < bpp; ++i) {
            row[i] = static_cast<uint8_t>(row[i] + previous[i] / 2);
        }
        for (size_t i = bpp; i < rowBytes; ++i) {
            // The sum is formed as int before halving: 200 and 100 average to 150, whereas an
            // 8-bit sum would wrap to 44.
            row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] + previous[i]) / 2);
        }
        break;
    case kPNGFilterPaeth:
        for (size_t i = 0; i < rowBytes && i < bpp; ++i) {
            row[i] = static_cast<uint8_t>(row[i] + previous[i]);  // a = c = 0 predicts b
        }
        for (size_t i = bpp; i < rowBytes; ++i) {
            row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - bpp], previous[i], previous[i - bpp]));
        }
        break;
    default:
        break;
    }
}

void filterRow(uint8_t filterType, const uint8_t* row, const uint8_t* previous, size_t rowBytes,
               int bytesPerPixel, uint8_t* out) {
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    switch (filterType) {
    case kPNGFilterSub:
        for (size_t i = 0; i < rowBytes; ++i) {
            // 10 - 250 wraps to 16, and on decoding 16 + 250 wraps back to 10.
            out[i] = static_cast<uint8_t>(row[i] - (i >= bpp ? row[i - bpp] : 0));
        }
        break;
    case kPNGFilterUp:
        for (size_t i = 0; i < rowBytes; ++i) {
            out[i] = static_cast<uint8_t>(row[i] - previous[i]);
        }
        break;
    default:
        std::memcpy(out, row, rowBytes);
        break;
    }
}

uint8_t chooseFilterType(int level, bool firstRow, const uint8_t* row, const uint8_t* previous,
                         size_t rowBytes, int bytesPerPixel) {
    if (level == 0) {
        return kPNGFilterNone;
    }
    if (level < 10 || firstRow) {
        return kPNGFilterSub;
    }
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    uint64_t subSum = 0;
    for (size_t i = bpp; i < rowBytes; ++i) {
        // These are plain distances, not wrapped residuals: 10 against 250 counts as 240.
        subSum += static_cast<uint64_t>(std::abs(row[i] - row[i - bpp]));
    }
    uint64_t upSum = 0;
    for (size_t i = 0; i < rowBytes; ++i) {
        upSum += static_cast<uint64_t>(std::abs(row[i] - previous[i]));
    }
    // Means are compared because Sub skips the first pixel. A row of one pixel has rowBytes == bpp
    // and a zero sum, so the test also avoids dividing by zero.
    const double subMean = subSum == 0 ? 0.0 : static_cast<double>(subSum) / static_cast<double>(rowBytes - bpp);
    const double upMean = upSum == 0 ? 0.0 : static_cast<double>(upSum) / static_cast<double>(rowBytes);
    return subMean < upMean ? kPNGFilterSub : kPNGFilterUp;
}

} // namespace vx3d
