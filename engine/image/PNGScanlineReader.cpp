/*
 * Collects inflated bytes until a row is full, removes its filter, writes its pixels and moves on
 * to the next row or pass. The caller writes at most spaceLeft() bytes at space() and then reports
 * them with commit, so a commit never runs past a row's end. Plain images are treated as a single
 * pass with step 1.
 */
#include "engine/image/PNGScanlineReader.h"

#include <algorithm>
#include <cstring>

#include "engine/image/PNGFilter.h"

namespace vx3d {

PNGScanlineReader::PNGScanlineReader(uint8_t* pixels, int width, int height, int bytesPerPixel, bool interlaced)
    : pixels(pixels), width(width), height(height), bytesPerPixel(bytesPerPixel) {
    if (!interlaced) {
        passes[passCount++] = Adam7Pass{width, height, 0, 0, 1, 1};
    } else {
        for (int pass = 0; pass < kAdam7PassCount; ++pass) {
            const Adam7Pass p = getAdam7Pass(pass, width, height);
            // Small images leave some passes empty, and those have no bytes in the stream. A 1 x 1
            // image has only the first pass.
            if (p.columns > 0 && p.rows > 0) {
                passes[passCount++] = p;
            }
        }
    }
    // No pass is wider than the image, so both buffers fit all passes.
    const size_t widest = static_cast<size_t>(width) * bytesPerPixel;
    row.resize(widest + 1);
    previous.resize(widest);
    startPass(0);
}

void PNGScanlineReader::startPass(int first) {
    passIndex = first;
    rowInPass = 0;
    filled = 0;
    if (!isComplete()) {
        rowSize = 1 + static_cast<size_t>(passes[passIndex].columns) * bytesPerPixel;
        // The first row of each pass is filtered against zeros, not against the last row of the
        // pass before.
        std::fill(previous.begin(), previous.end(), uint8_t{0});
    }
}

void PNGScanlineReader::commit(size_t count) {
    filled += count;
    if (filled == rowSize && !isComplete()) {
        finishRow();
    }
}

void PNGScanlineReader::finishRow() {
    const Adam7Pass& pass = passes[passIndex];
    const size_t rowBytes = rowSize - 1;
    unfilterRow(row[0], row.data() + 1, previous.data(), rowBytes, bytesPerPixel);
    storeRow(pass.firstY + rowInPass * pass.stepY);
    std::memcpy(previous.data(), row.data() + 1, rowBytes);
    filled = 0;
    // Comes after the copy into previous, because startPass clears that buffer for the new pass.
    if (++rowInPass == pass.rows) {
        startPass(passIndex + 1);
    }
}

void PNGScanlineReader::storeRow(int y) {
    const Adam7Pass& pass = passes[passIndex];
    const uint8_t* in = row.data() + 1;
    // The picture's top row is the bitmap's last.
    uint8_t* out = pixels + (static_cast<size_t>(height - 1 - y) * width + pass.firstX) * 4;
    // Neighbouring pixels of an interlaced pass lie stepX pixels apart in the picture.
    const size_t stride = static_cast<size_t>(pass.stepX) * 4;
    switch (bytesPerPixel) {
    case 1:
        for (int i = 0; i < pass.columns; ++i, out += stride) {
            out[0] = out[1] = out[2] = in[i];
            out[3] = 255;
        }
        break;
    case 3:
        for (int i = 0; i < pass.columns; ++i, out += stride, in += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
        break;
    default:
        // With step 1 the row is contiguous in the bitmap and can be copied whole.
        if (pass.stepX == 1) {
            std::memcpy(out, in, static_cast<size_t>(pass.columns) * 4);
            break;
        }
        for (int i = 0; i < pass.columns; ++i, out += stride, in += 4) {
            std::memcpy(out, in, 4);
        }
        break;
    }
}

} // namespace vx3d
