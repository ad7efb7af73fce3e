#pragma once
#include "engine/image/Bitmap.h"

namespace vx3d {

// Truevision Targa images: colour-mapped (types 1 and 9, 8-bit indexes into a 24-bit colour
// map) and true colour (types 2 and 10, 16, 24 or 32 bits), plain or run-length encoded.
// Writes 24 or 32 bits, plain (type 2) or run-length (type 10), bottom-left origin.
//
// decode codes, in the order checked: -1 fewer than 18 bytes; -2 image type not 1, 2, 9, 10;
// -3 first colour-map index not 0; -4 colour map with entries other than 24 bits; -5 pixel depth
// not allowed or not matching the image type; -6 image descriptor not accepted; -7 shorter than
// header and image ID; -255 colour-map length with entries other than 24 bits; -128 colour map
// or image data past the end; -8 an edge above kMaxImageEdge or no memory for the pixels;
// -9 a colour index outside the colour map.
// encode codes: -1 empty bitmap; -2 file not open for writing; -3 a write failed; -4 an edge
// above 65535, which the format cannot hold.
class TargaBitmap : public Bitmap {
public:
    // How decode reads a file. The defaults are the engine's rules for textures above.
    struct ReadOptions {
        // Row 0 is the file's first stored row: the origin bit is not looked at.
        bool rowsAsStored = false;
        // Every image type but 10 (run-length) is read as plain true colour of 16, 24 or 32
        // bits; the image descriptor and the colour-map fields are not checked (a colour map is
        // skipped by its length and entry size) and 24 bits stay 24 bits. A literal packet cut
        // at the last pixel needs only the bytes of the pixels it gives. Failures keep the
        // codes above (-5 for another depth). The terrain editor reads its images so.
        bool anyTypeAsTrueColour = false;
    };

    TargaBitmap() = default;
    explicit TargaBitmap(const ReadOptions& options) : options(options) {}

    int decode(const uint8_t* buffer, size_t size) override;
    const char* getFormatName() const override { return "tga"; }
    int encode(File* file, int alphaFlag, int level) override;

private:
    int decodeAnyTypeAsTrueColour(const uint8_t* buffer, size_t size);
    int decodePixels(const uint8_t* data, size_t size, int imageType, int bytesPerPixel);

    ReadOptions options;
};

} // namespace vx3d
