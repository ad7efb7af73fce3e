#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace terraformer {

// An image of the terrain editor: RGB or RGBA bytes (3 or 4 bytes per pixel), rows one after
// the other in the order of the file they came from (the Targa origin bit is not looked at, so
// a bottom-up Targa file stays bottom-up). The preview bitmap is what the dialogs show and what
// writeTGA writes: the same size, blue, green, red (and alpha) per pixel, the bottom row first.
struct TerraImage {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> previewBitmap;

    bool hasPixels() const { return !pixels.empty(); }
    bool hasPreviewBitmap() const { return !previewBitmap.empty(); }
};

// Frees the old contents and makes width x height black RGB pixels; an edge that is not
// positive or above the engine's kMaxImageEdge leaves the image empty and answers false.
bool allocateImage(TerraImage& image, int width, int height);
// Releases the preview bitmap and the pixels.
void freeImage(TerraImage& image);

// Frees the old contents and makes a black width x height preview bitmap of 3 bytes a pixel
// without pixel data: what the dialogs draw into and save. False (image left empty) for an
// edge allocateImage refuses.
bool allocatePreviewBitmap(TerraImage& image, int width, int height);
// The dialogs' copy of the pixels: when the image has pixels and no preview bitmap yet, a
// bitmap of the same size and bytes per pixel, red and blue swapped, rows in the pixels' order
// (the bitmap holds the bottom row first, so a Targa file stored bottom-up shows upright and a
// JPEG, top row first, upside down). False without pixels or when their count does not match
// the size; an existing bitmap is kept and answers true.
bool createPreviewBitmap(TerraImage& image);
// Releases the preview bitmap; the pixels stay.
void deletePreviewBitmap(TerraImage& image);

// Where the pixel at column x of shown row y (0 = the top row) begins in the preview bitmap,
// which holds the bottom row first.
inline size_t previewBitmapOffset(const TerraImage& image, int x, int y) {
    return (static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
           static_cast<size_t>(image.bytesPerPixel);
}

// By the extension after the last '.', in any case: "jpg" reads a JPEG, "tga" a Targa file.
// Any other extension, none, or a failed read gives false and an empty image.
bool loadImageFile(TerraImage& image, const std::string& path);

// Targa through the engine's codec (vx3d::TargaBitmap) with the terrain editor's read options:
// true colour of 16, 24 or 32 bits, plain or run-length coded (type 10); every other type is
// read as plain, a colour map is skipped, rows stay in file order. False (image emptied) for a file that cannot be read, is shorter than
// its header and pixels, has an edge of 0 or above kMaxImageEdge, or another depth.
bool readTGA(TerraImage& image, const std::string& path);
bool decodeTGA(TerraImage& image, const uint8_t* data, size_t size);

// JPEG through the engine's decoder: RGB rows, top row first; grey files become RGB.
bool readJPEG(TerraImage& image, const std::string& path);
bool decodeJPEG(TerraImage& image, const uint8_t* data, size_t size);

// Writes the preview bitmap through the engine's Targa encoder as an uncompressed file with a
// bottom-left origin (18-byte header, then the pixels as the bitmap holds them; a 4-byte bitmap
// declares its 8 alpha bits), all or nothing. False when the image has
// no preview bitmap of its size, an edge above 65535 or the file cannot be written.
bool writeTGA(const TerraImage& image, const std::string& path);

} // namespace terraformer
