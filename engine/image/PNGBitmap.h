#pragma once
#include "engine/image/Bitmap.h"

namespace vx3d {

// PNG images: decodes 8-bit greyscale, RGB and RGBA, plain or Adam7-interlaced, every filter
// type; encodes 8-bit RGB or RGBA, not interlaced. The low byte of the encode level picks the
// zlib level (level / 26) and the row filters (0 None, 1 to 9 Sub, 10 and up Sub or Up per row).
//
// decode codes: -2 fewer than 8 bytes or a chunk header past the end; -3 no PNG signature;
// -4 a chunk's data and CRC past the end; -5 a chunk CRC mismatch; -6 first chunk not IHDR;
// -7 IHDR shorter than 13 bytes; -8 width or height not above 0; -9 bit depth or colour type
// not allowed; -10 compression method not 0; -11 filter method not 0; -12 interlace method not
// 0 or 1; -13 no complete image data before IEND, or less data than the image needs;
// -14 an edge above kMaxImageEdge or no memory; -15 a valid kind that is not decoded (bit
// depth other than 8, palette, grey with alpha); -16 zlib refused to start or reported an error.
// encode codes: -1 empty bitmap; -2 file not open for writing; -3 a write failed; -4 no memory
// or zlib failed.
class PNGBitmap : public Bitmap {
public:
    int decode(const uint8_t* buffer, size_t size) override;
    const char* getFormatName() const override { return "png"; }
    int encode(File* file, int alphaFlag, int level) override;

    static constexpr size_t kMaxIdatDataBytes = 8192;  // the encoder's IDAT chunk size
};

} // namespace vx3d
