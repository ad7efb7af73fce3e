/*
 * Holds a picture as float colours and turns it into the bytes of an image file. Painters write
 * through at(), which wraps coordinates at both edges. encode() then picks a bitmap class by the
 * name's extension, copies the pixels into it as four bytes each, encodes into a memory file and
 * returns that file's contents. Values are clamped only during that copy, so a painter may leave
 * 0..1 in between.
 */
#include "tools/makeassets/ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/files/DecryptorExtensions.h"
#include "engine/files/MemoryFile.h"
#include "engine/image/BMPBitmap.h"
#include "engine/image/JPEGBitmap.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/PathHelpers.h"
#include "tools/makeassets/MemoryBytes.h"

namespace makeassets {

namespace {

// NaN and both infinities become 0, because clamp would let a NaN through to lround. Rounding is
// to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) {
    const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

// The remainder takes the sign of v, so negative coordinates need the extra step: wrap(-1, 32)
// gets -1 and returns 31. n must be positive.
int wrap(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// The extension of the content: ".tga" for a ".tex" name, the name's own otherwise; lower case.
std::string plainExtension(const std::string& name) {
    std::string extension;
    vx3d::system::getExtension(name, extension);
    if (const vx3d::EncipheredExtension* row = vx3d::findEncipheredExtension(extension)) {
        extension = row->plainExtension;
    }
    vx3d::system::toLowerCaseAscii(extension);
    return extension;
}

} // namespace

// t is not clamped: 0 gives a, 1 gives b, and values outside extrapolate. Alpha is blended like
// the colour channels.
Colour mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour scaled(const Colour& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

ImageCanvas::ImageCanvas(int width, int height, const Colour& fill)
    : w(width), h(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("an image needs a positive size");
    }
}

Colour& ImageCanvas::at(int x, int y) {
    return pixels[static_cast<size_t>(wrap(y, h)) * static_cast<size_t>(w) + static_cast<size_t>(wrap(x, w))];
}

const Colour& ImageCanvas::at(int x, int y) const {
    return pixels[static_cast<size_t>(wrap(y, h)) * static_cast<size_t>(w) + static_cast<size_t>(wrap(x, w))];
}

std::string ImageCanvas::encode(const std::string& name, bool withAlpha) const {
    const std::string extension = plainExtension(name);
    std::unique_ptr<vx3d::Bitmap> bitmap;
    int level = 0;
    if (extension == ".tga") {
        bitmap = std::make_unique<vx3d::TargaBitmap>();
    } else if (extension == ".png") {
        bitmap = std::make_unique<vx3d::PNGBitmap>();
        level = 200;  // zlib level 7 with per-row filters
    } else if (extension == ".jpg") {
        bitmap = std::make_unique<vx3d::JPEGBitmap>();
        level = 26;  // quality 89
    } else if (extension == ".bmp") {
        bitmap = std::make_unique<vx3d::BMPBitmap>();
    } else {
        throw std::runtime_error("no image format for the extension \"" + extension + "\"");
    }
    uint8_t* out = bitmap->allocatePixels(w, h, true);
    if (out == nullptr) {
        throw std::runtime_error("no memory for the image");
    }
    // Pixels go over in storage order, row 0 first, without a flip.
    for (size_t i = 0; i < pixels.size(); ++i) {
        out[4 * i + 0] = toByte(pixels[i].r);
        out[4 * i + 1] = toByte(pixels[i].g);
        out[4 * i + 2] = toByte(pixels[i].b);
        // Without alpha the fourth byte is still written, as fully opaque.
        out[4 * i + 3] = withAlpha ? toByte(pixels[i].a) : 255;
    }
    auto file = vx3d::createMemoryFile();
    if (!file->openWrite() || bitmap->encode(file.get(), withAlpha ? 1 : 0, level) != 0) {
        throw std::runtime_error("the image could not be encoded");
    }
    file->close();
    return memoryFileBytes(*file, "the image encoder");
}

} // namespace makeassets
