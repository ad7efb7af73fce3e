/*
 * Loads, allocates, converts and saves the editor's images. A load picks a decoder by the file's
 * extension, reads the whole file into memory and copies the engine's 4-byte pixels into pixels. A
 * preview bitmap with red and blue swapped is made from them on request, and that bitmap, not
 * pixels, is what the Targa writer saves. Loading and allocating empty the image first, so a
 * failure does not leave old contents behind. The bitmap does not follow later changes to pixels:
 * it has to be deleted before createPreviewBitmap makes a new one.
 */
#include "terraformer/image/TerraImage.h"

#include <algorithm>

#include "engine/image/Bitmap.h"
#include "engine/image/JPEGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/files/MemoryFile.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

// Tested on each edge before any size is multiplied out, so a negative edge never reaches the
// casts to size_t.
bool edgeAllowed(int edge) { return edge > 0 && edge <= vx3d::kMaxImageEdge; }

// The terrain editor's Targa rules: rows as the file stores them, and every type but
// run-length read as plain true colour (see TargaBitmap::ReadOptions).
vx3d::TargaBitmap::ReadOptions terrainEditorTargaRules() {
    vx3d::TargaBitmap::ReadOptions options;
    options.rowsAsStored = true;
    options.anyTypeAsTrueColour = true;
    return options;
}

// The whole file through a decoder; an unreadable file empties the image like a bad one.
bool decodeFile(TerraImage& image, const std::string& path, bool (*decoder)(TerraImage&, const uint8_t*, size_t)) {
    // The decoder gets a pointer into this string, which is gone after the return, so it has to
    // copy what it keeps.
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        freeImage(image);
        return false;
    }
    return decoder(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Frees the old contents and makes width x height black pixels of 3 bytes in the chosen
// buffer (pixels or preview bitmap); false (image left empty) for an edge that is not allowed.
bool allocateBlack(TerraImage& image, int width, int height, std::vector<uint8_t> TerraImage::*buffer) {
    // Emptied before the check: a refused size loses the old contents too.
    freeImage(image);
    if (!edgeAllowed(width) || !edgeAllowed(height)) {
        return false;
    }
    image.width = width;
    image.height = height;
    image.bytesPerPixel = 3;
    (image.*buffer).assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    return true;
}

} // namespace

bool allocateImage(TerraImage& image, int width, int height) {
    return allocateBlack(image, width, height, &TerraImage::pixels);
}

// Assigning a fresh image also zeroes the size fields, so no stale width stays beside empty
// buffers.
void freeImage(TerraImage& image) { image = TerraImage(); }

bool allocatePreviewBitmap(TerraImage& image, int width, int height) {
    return allocateBlack(image, width, height, &TerraImage::previewBitmap);
}

bool createPreviewBitmap(TerraImage& image) {
    // An existing bitmap is not compared with pixels, even if they have changed since it was made.
    if (image.hasPreviewBitmap()) {
        return true;
    }
    // Negative fields count as 0, because -1 cast to size_t would be huge. The product is then 0
    // and cannot match a buffer that has bytes.
    const size_t expected = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) *
                            static_cast<size_t>(std::max(image.bytesPerPixel, 0));
    if (!image.hasPixels() || image.bytesPerPixel < 3 || image.pixels.size() != expected) {
        return false;
    }
    image.previewBitmap = image.pixels;
    // For a 2 x 1 image of 3 bytes per pixel, expected is 6: bytes 0 and 2 change places, then 3
    // and 5. A fourth byte stays where it is, and the test for at least 3 bytes keeps i + 2 inside
    // the buffer.
    for (size_t i = 0; i < expected; i += static_cast<size_t>(image.bytesPerPixel)) {
        std::swap(image.previewBitmap[i], image.previewBitmap[i + 2]);
    }
    return true;
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
void deletePreviewBitmap(TerraImage& image) { std::vector<uint8_t>().swap(image.previewBitmap); }

bool loadImageFile(TerraImage& image, const std::string& path) {
    freeImage(image);
    // The folder is cut off first, so that a dot in a folder name is not taken for the start of an
    // extension.
    const std::string name = path.substr(folderOf(path).size());
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string extension = toLowerAscii(name.substr(dot + 1));
    if (extension == "jpg") {
        return readJPEG(image, path);
    }
    if (extension == "tga") {
        return readTGA(image, path);
    }
    return false;
}

bool readTGA(TerraImage& image, const std::string& path) { return decodeFile(image, path, &decodeTGA); }

bool decodeTGA(TerraImage& image, const uint8_t* data, size_t size) {
    freeImage(image);
    vx3d::TargaBitmap bitmap(terrainEditorTargaRules());
    // This has to succeed before data[16], the depth byte of the Targa header, is read below:
    // decoding fails for a file shorter than its header.
    if (bitmap.decode(data, size) != 0 || bitmap.getPixels() == nullptr) {
        return false;
    }
    // 32-bit files keep their alpha; 16 and 24 bits become RGB.
    const int bytesPerPixel = data[16] == 32 ? 4 : 3;
    const size_t pixelCount = static_cast<size_t>(bitmap.getWidth()) * static_cast<size_t>(bitmap.getHeight());
    image.width = bitmap.getWidth();
    image.height = bitmap.getHeight();
    image.bytesPerPixel = bytesPerPixel;
    image.pixels.resize(pixelCount * static_cast<size_t>(bytesPerPixel));
    const uint8_t* from = bitmap.getPixels();
    for (size_t i = 0; i < pixelCount; ++i) {
        // The source always advances 4 bytes per pixel, the target 3 or 4; with 3 the alpha byte
        // is left behind.
        std::copy_n(from + i * 4, bytesPerPixel, image.pixels.data() + i * static_cast<size_t>(bytesPerPixel));
    }
    return true;
}

bool readJPEG(TerraImage& image, const std::string& path) { return decodeFile(image, path, &decodeJPEG); }

bool decodeJPEG(TerraImage& image, const uint8_t* data, size_t size) {
    freeImage(image);
    vx3d::JPEGBitmap bitmap;
    if (bitmap.decode(data, size) != 0 || bitmap.getPixels() == nullptr) {
        return false;
    }
    // The engine's rows start at the bottom; the editor keeps the file's order, top first.
    const int width = bitmap.getWidth();
    const int height = bitmap.getHeight();
    image.width = width;
    image.height = height;
    image.bytesPerPixel = 3;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int row = 0; row < height; ++row) {
        // With a height of 3, target row 0 comes from source row 2 and target row 2 from source
        // row 0.
        const uint8_t* from = bitmap.getPixels() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
        uint8_t* to = image.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    return true;
}

bool writeTGA(const TerraImage& image, const std::string& path) {
    const size_t expected = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) *
                            static_cast<size_t>(std::max(image.bytesPerPixel, 0));
    // A bitmap whose size disagrees with the fields is refused here, since the loop below trusts
    // expected for its reads.
    if (!image.hasPreviewBitmap() || image.previewBitmap.size() != expected ||
        (image.bytesPerPixel != 3 && image.bytesPerPixel != 4)) {
        return false;
    }
    // The preview bitmap holds blue, green, red (and alpha), bottom row first: the engine's
    // bitmap takes red first in the same row order.
    vx3d::TargaBitmap bitmap;
    uint8_t* pixels = bitmap.allocatePixels(image.width, image.height, true);
    if (pixels == nullptr) {
        return false;
    }
    const size_t stride = static_cast<size_t>(image.bytesPerPixel);
    for (size_t i = 0; i * stride < expected; ++i) {
        const uint8_t* bgr = image.previewBitmap.data() + i * stride;
        uint8_t* rgba = pixels + i * 4;
        rgba[0] = bgr[2];
        rgba[1] = bgr[1];
        rgba[2] = bgr[0];
        // Three-byte bitmaps have no alpha, so the pixel is made opaque.
        rgba[3] = stride == 4 ? bgr[3] : 255;
    }
    // Encoding goes to memory first, so the target path is not touched until the whole file
    // exists. The chain's order matters: open, encode, close, and only then look at the data.
    vx3d::intern::MemoryFile file;
    if (!file.openWrite() || bitmap.encode(&file, stride == 4 ? 1 : 0, 0) != 0 || !file.close() ||
        file.getData() == nullptr) {
        return false;
    }
    return writeFileBytes(path, std::string(reinterpret_cast<const char*>(file.getData()), file.getSize()));
}

} // namespace terraformer
