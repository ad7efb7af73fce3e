/*
 * Owns a tightly packed buffer of four bytes per pixel, alpha last, and a separate palette of
 * 32-bit entries. Pixel buffers are made by allocatePixels and installed by setPixels, which frees
 * the old buffer and sets the size to 0 with a null one. Operations that resize or read
 * neighbouring pixels build a second buffer and install it at the end, so running out of memory
 * there leaves the picture as it was. Loading reads a whole file into memory and passes it to the
 * virtual decode.
 */
#include "engine/image/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "engine/files/File.h"
#include "engine/image/ScaleImage.h"

namespace vx3d {

Bitmap::~Bitmap() {
    freePixels();
    freePalette();
}

// The result for a type without an encoder: 1 differs from success, 0, and from the negative codes
// of checkEncodeTarget.
int Bitmap::encode(File* /*file*/, int /*alphaFlag*/, int /*level*/) {
    return 1;
}

// The bitmap is checked before the file, so an empty bitmap gives -1 even when the file is not
// open either.
int Bitmap::checkEncodeTarget(File* file) const {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return -1;
    }
    if (file == nullptr || !file->isOpenForWrite()) {
        return -2;
    }
    return 0;
}

// With `install` the bitmap owns the result, and a failure empties it. Without it the bitmap is
// untouched and the caller must delete the buffer or hand it to setPixels. The bytes are not
// initialised.
uint8_t* Bitmap::allocatePixels(int newWidth, int newHeight, bool install) {
    uint8_t* buffer = nullptr;
    // Out of memory refuses the image instead of ending the program: sizes come from files.
    if (newWidth > 0 && newHeight > 0 && newWidth <= kMaxImageEdge && newHeight <= kMaxImageEdge) {
        buffer = new (std::nothrow) uint8_t[pixelBytes(newWidth, newHeight)];
    }
    if (install) {
        if (buffer != nullptr) {
            setPixels(newWidth, newHeight, buffer);
        } else {
            setPixels(0, 0, nullptr);
        }
    }
    return buffer;
}

void Bitmap::setPixels(int newWidth, int newHeight, uint8_t* buffer) {
    // Passing the current buffer again only changes the size; deleting it here would leave
    // `pixels` dangling.
    if (buffer != pixels) {
        delete[] pixels;
    }
    pixels = buffer;
    width = buffer != nullptr ? newWidth : 0;
    height = buffer != nullptr ? newHeight : 0;
}

void Bitmap::freePixels() {
    // A zero size allocates nothing, so this installs a null buffer and deletes the old one.
    allocatePixels(0, 0, true);
}

void Bitmap::allocatePalette(int count) {
    delete[] palette;
    // Reset before the allocation, so a failed or zero request leaves an empty palette. New
    // entries hold no defined value until they are set.
    palette = nullptr;
    paletteSize = 0;
    if (count > 0) {
        palette = new (std::nothrow) uint32_t[count];
        paletteSize = palette != nullptr ? count : 0;
    }
}

void Bitmap::freePalette() {
    allocatePalette(0);
}

void Bitmap::setPaletteEntry(int index, uint32_t value) {
    if (index >= 0 && index < paletteSize) {
        palette[index] = value;
    }
}

uint32_t Bitmap::getPaletteEntry(int index) const {
    // An index out of range reads as 0, which cannot be told from a stored 0.
    return index >= 0 && index < paletteSize ? palette[index] : 0;
}

void Bitmap::flipVertical() {
    if (pixels == nullptr) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With a height of 5, rows 0 and 4 and then 1 and 3 change places; row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels + top * rowBytes, pixels + (top + 1) * rowBytes, pixels + bottom * rowBytes);
    }
}

void Bitmap::setFromRGB(const uint8_t* data, int newWidth, int newHeight) {
    if (data == nullptr || newWidth <= 0 || newHeight <= 0) {
        freePixels();
        return;
    }
    // The old pixels are freed here, before the copy, so `data` must not point into them.
    uint8_t* out = allocatePixels(newWidth, newHeight, true);
    if (out == nullptr) {
        return;
    }
    const size_t count = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    for (size_t i = 0; i < count; ++i) {
        out[i * 4 + 0] = data[i * 3 + 0];
        out[i * 4 + 1] = data[i * 3 + 1];
        out[i * 4 + 2] = data[i * 3 + 2];
        out[i * 4 + 3] = 255;
    }
}

void Bitmap::mergeAlphaIntoColor(uint32_t color, int mode) {
    if (pixels == nullptr || mode < 0 || mode > 2) {
        return;
    }
    // The lowest byte of the colour pairs with a pixel's first byte. The highest byte is used in
    // mode 2 only.
    const int key[4] = {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                        static_cast<int>((color >> 16) & 0xFF), static_cast<int>(color >> 24)};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        const int alpha = p[3];
        switch (mode) {
        case 0:
            // Blends towards the colour by alpha: 200 over 0 with alpha 128 gives 25600 / 255 =
            // 100. Alpha 255 keeps the pixel and alpha 0 yields the colour.
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>((p[c] * alpha + key[c] * (255 - alpha)) / 255);
            }
            p[3] = 255;
            break;
        case 1:
            // The pixel's own colour is dropped and its alpha becomes a brightness offset around
            // 128: colour 100 with alpha 150 gives 122.
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(std::clamp(key[c] + alpha - 128, 0, 255));
            }
            p[3] = 255;
            break;
        default:
            // Adds the colour as a signed offset to all four channels; a byte of 128 changes
            // nothing.
            for (int c = 0; c < 4; ++c) {
                p[c] = static_cast<uint8_t>(std::clamp(p[c] + key[c] - 128, 0, 255));
            }
            break;
        }
    }
}

void Bitmap::scaleChannels(float redFactor, float greenFactor, float blueFactor, float alphaFactor) {
    if (pixels == nullptr) {
        return;
    }
    const float factors[4] = {redFactor, greenFactor, blueFactor, alphaFactor};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) {
            // The comparison form also sends NaN to 0.
            const float value = pixels[i * 4 + c] * factors[c];
            pixels[i * 4 + c] = static_cast<uint8_t>(value >= 255.0f ? 255.0f : (value > 0.0f ? value : 0.0f));
        }
    }
}

void Bitmap::scale(int newWidth, int newHeight, uint8_t* destination) {
    if (pixels == nullptr || newWidth <= 0 || newHeight <= 0) {
        return;
    }
    // The bitmap itself stays unchanged on this path; the caller's buffer must have room for the
    // scaled pixels.
    if (destination != nullptr) {
        scaleImage(width, height, pixels, newWidth, newHeight, destination);
        return;
    }
    uint8_t* scaled = allocatePixels(newWidth, newHeight, false);
    if (scaled == nullptr) {
        return;
    }
    scaleImage(width, height, pixels, newWidth, newHeight, scaled);
    setPixels(newWidth, newHeight, scaled);
}

void Bitmap::makeNormalMap(float heightScale, bool wrap) {
    if (pixels == nullptr) {
        return;
    }
    uint8_t* normals = allocatePixels(width, height, false);
    if (normals == nullptr) {
        return;
    }
    // Heights are read from the old buffer throughout, because writing in place would spoil the
    // neighbours of pixels still to come.
    const uint8_t* source = pixels;
    const int w = width;
    const int h = height;
    auto heightAt = [source, w, heightScale](int x, int y) {
        const uint8_t* p = source + (static_cast<size_t>(y) * w + x) * 4;
        // 765 is 3 * 255, so white has the height heightScale and black has 0.
        return heightScale * static_cast<float>(p[0] + p[1] + p[2]) / 765.0f;
    };
    auto neighbour = [wrap](int i, int step, int count) {
        const int n = i + step;
        if (n >= 0 && n < count) {
            return n;
        }
        // At i = 0 with step -1 and count 4, wrapping gives (-1 + 4) % 4 = 3. Without wrapping the
        // edge pixel stands in for its missing neighbour.
        return wrap ? (n + count) % count : i;
    };
    auto toByte = [](float component) {
        // Maps -1..1 to 0..255. A flat area has the normal (0, 0, 1) and is stored as 127, 127,
        // 255, since 127.5 is cut off.
        const float value = (component * 0.5f + 0.5f) * 255.0f;
        return static_cast<uint8_t>(value >= 255.0f ? 255.0f : (value > 0.0f ? value : 0.0f));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Lower neighbour minus higher one, so a height that rises with x gives a negative x
            // component.
            const float nx = heightAt(neighbour(x, -1, w), y) - heightAt(neighbour(x, 1, w), y);
            const float ny = heightAt(x, neighbour(y, -1, h)) - heightAt(x, neighbour(y, 1, h));
            const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
            uint8_t* out = normals + (static_cast<size_t>(y) * w + x) * 4;
            out[0] = toByte(nx / length);
            out[1] = toByte(ny / length);
            out[2] = toByte(1.0f / length);
            out[3] = source[(static_cast<size_t>(y) * w + x) * 4 + 3];
        }
    }
    // Frees the buffer `source` points to, so it has to come after the last read.
    setPixels(w, h, normals);
}

void Bitmap::copyRegionWrapped(int x, int y, int blockWidth, int blockHeight, uint8_t* destination) const {
    if (pixels == nullptr || destination == nullptr || blockWidth <= 0 || blockHeight <= 0) {
        return;
    }
    // The remainder keeps the sign of x in C++: for x = -1 and width 4, -1 + 4 = 3 is the last
    // column. The second remainder brings values that were not negative back into range.
    const int startX = ((x % width) + width) % width;
    const int startY = ((y % height) + height) % height;
    for (int row = 0; row < blockHeight; ++row) {
        // The remainder repeats the picture when the block is larger than the bitmap.
        const size_t sourceRow = static_cast<size_t>((startY + row) % height) * width;
        uint8_t* out = destination + static_cast<size_t>(row) * blockWidth * 4;
        for (int column = 0; column < blockWidth; ++column) {
            const size_t sourceColumn = static_cast<size_t>((startX + column) % width);
            std::memcpy(out + static_cast<size_t>(column) * 4, pixels + (sourceRow + sourceColumn) * 4, 4);
        }
    }
}

void Bitmap::copyRegionTo(int sourceX, int sourceY, int blockWidth, int blockHeight, int destinationX,
                          int destinationY, int destinationRowLength, uint8_t* destination) const {
    if (pixels == nullptr || destination == nullptr || blockWidth <= 0 || blockHeight <= 0) {
        return;
    }
    // Added in 64 bits, so a large position plus the block size cannot overflow and pass the test.
    const bool insideSource = sourceX >= 0 && sourceY >= 0 && int64_t{sourceX} + blockWidth <= width &&
                              int64_t{sourceY} + blockHeight <= height;
    // Only the row length of the destination is known here. The caller must provide at least
    // destinationY + blockHeight rows. A block that does not fit is refused whole, not cut.
    const bool insideDestination = destinationX >= 0 && destinationY >= 0 &&
                                   int64_t{destinationX} + blockWidth <= destinationRowLength;
    if (!insideSource || !insideDestination) {
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        const uint8_t* from = pixels + (static_cast<size_t>(sourceY + row) * width + sourceX) * 4;
        uint8_t* to = destination +
                      (static_cast<size_t>(destinationY + row) * destinationRowLength + destinationX) * 4;
        std::memcpy(to, from, static_cast<size_t>(blockWidth) * 4);
    }
}

int Bitmap::loadFromFile(File* file) {
    if (file == nullptr || !file->openRead()) {
        return -1;
    }
    const uint32_t size = file->getSize();
    // Stays -1 for an empty file, a lack of memory or a short read; otherwise the result is the
    // code from decode, which may use -1 too.
    int result = -1;
    if (size != 0) {
        // A file too large for memory fails the load instead of ending the program.
        uint8_t* buffer = new (std::nothrow) uint8_t[size];
        if (buffer != nullptr) {
            if (file->read(buffer, 1, size) == size) {
                result = decode(buffer, size);
            }
            delete[] buffer;
        }
    }
    // Reached on each path after a successful open, whatever decode returned.
    file->close();
    return result;
}

// Gives 0 when each alpha is 255, 1 when 0 occurs but nothing in between, and 2 when a value from
// 1 to 254 occurs. No pixels count as 0.
int classifyAlpha(const uint8_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    int result = 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t alpha = pixels[i * 4 + 3];
        if (alpha == 0) {
            // The scan goes on, since a later pixel may still be partly transparent; only that
            // result is final at once.
            result = 1;
        } else if (alpha != 255) {
            return 2;
        }
    }
    return result;
}

} // namespace vx3d
