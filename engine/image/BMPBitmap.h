#pragma once
#include "engine/image/Bitmap.h"

namespace vx3d {

// Windows BMP images: reads uncompressed 24-bit and 8-bit (taken as grey levels, the colour
// table unused) bottom-up images; writes 24-bit images.
//
// decode codes, in the order checked: -1 54 bytes or fewer; -2 no "BM"; -3 file-size field not
// the buffer size, or data offset below 54; -4 header size, planes, bit count or compression not
// accepted; -5 a negative width; -3 a negative height, or less pixel data than the size needs;
// -4 a non-zero image-size field that is not the data size; -5 width and height both 0; -6 an
// edge above kMaxImageEdge or no memory for the pixels.
// encode codes: -1 empty bitmap; -2 file not open for writing; -3 a write failed; -4 an image
// whose data would not fit the format's 32-bit sizes.
class BMPBitmap : public Bitmap {
public:
    int decode(const uint8_t* buffer, size_t size) override;
    const char* getFormatName() const override { return "bmp"; }
    int encode(File* file, int alphaFlag, int level) override;
};

} // namespace vx3d
