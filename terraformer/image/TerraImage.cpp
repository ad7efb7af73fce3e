#include "terraformer/image/TerraImage.h"

#include <algorithm>

#include "engine/files/ByteOrder.h"
#include "engine/image/Bitmap.h"
#include "engine/image/JPEGBitmap.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr int kTgaRunLengthType = 10;
constexpr uint64_t kMaxRunLength = 128;

bool edgeAllowed(int edge) { return edge > 0 && edge <= vx3d::kMaxImageEdge; }

// One file pixel (blue, green, red[, alpha] or a 16-bit 5-5-5 word) as RGB(A).
void convertPixel(const uint8_t* from, int fileBytes, uint8_t* to) {
    if (fileBytes == 2) {
        const unsigned v = vx3d::loadUInt16LE(from);
        to[0] = static_cast<uint8_t>((v >> 7) & 0xF8);
        to[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
        to[2] = static_cast<uint8_t>((v << 3) & 0xF8);
        return;
    }
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    if (fileBytes == 4) {
        to[3] = from[3];
    }
}

bool decodeRunLength(const uint8_t* data, size_t size, int fileBytes, TerraImage& image) {
    const size_t pixelCount = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const size_t outBytes = static_cast<size_t>(image.bytesPerPixel);
    size_t at = 0;
    size_t done = 0;
    while (done < pixelCount) {
        if (at >= size) {
            return false;
        }
        const uint8_t header = data[at++];
        const bool repeated = (header & 0x80) != 0;
        // A packet never writes past the last pixel, whatever its count says.
        const size_t count = std::min<size_t>(repeated ? header - 127u : header + 1u, pixelCount - done);
        const size_t sourceBytes = (repeated ? 1 : count) * static_cast<size_t>(fileBytes);
        if (size - at < sourceBytes) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* from = data + at + (repeated ? 0 : i * static_cast<size_t>(fileBytes));
            convertPixel(from, fileBytes, image.pixels.data() + (done + i) * outBytes);
        }
        at += sourceBytes;
        done += count;
    }
    return true;
}

bool decodePlain(const uint8_t* data, size_t size, int fileBytes, TerraImage& image) {
    const size_t pixelCount = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    if (size / static_cast<size_t>(fileBytes) < pixelCount) {
        return false;
    }
    for (size_t i = 0; i < pixelCount; ++i) {
        convertPixel(data + i * static_cast<size_t>(fileBytes), fileBytes,
                     image.pixels.data() + i * static_cast<size_t>(image.bytesPerPixel));
    }
    return true;
}

// The whole file through a decoder; an unreadable file empties the image like a bad one.
bool decodeFile(TerraImage& image, const std::string& path, bool (*decoder)(TerraImage&, const uint8_t*, size_t)) {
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

void freeImage(TerraImage& image) { image = TerraImage(); }

bool allocatePreviewBitmap(TerraImage& image, int width, int height) {
    return allocateBlack(image, width, height, &TerraImage::previewBitmap);
}

bool createPreviewBitmap(TerraImage& image) {
    if (image.hasPreviewBitmap()) {
        return true;
    }
    const size_t expected = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) *
                            static_cast<size_t>(std::max(image.bytesPerPixel, 0));
    if (!image.hasPixels() || image.bytesPerPixel < 3 || image.pixels.size() != expected) {
        return false;
    }
    image.previewBitmap = image.pixels;
    for (size_t i = 0; i < expected; i += static_cast<size_t>(image.bytesPerPixel)) {
        std::swap(image.previewBitmap[i], image.previewBitmap[i + 2]);
    }
    return true;
}

void deletePreviewBitmap(TerraImage& image) { std::vector<uint8_t>().swap(image.previewBitmap); }

bool loadImageFile(TerraImage& image, const std::string& path) {
    freeImage(image);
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
    if (size < kTgaHeaderSize) {
        return false;
    }
    const size_t pixelsAt = kTgaHeaderSize + data[0];
    const int imageType = data[2];
    const int width = vx3d::loadUInt16LE(data + 12);
    const int height = vx3d::loadUInt16LE(data + 14);
    const int bits = data[16];
    if (pixelsAt > size || !edgeAllowed(width) || !edgeAllowed(height) || (bits != 16 && bits != 24 && bits != 32)) {
        return false;
    }
    // Refuse before allocating what the bytes cannot describe: a plain file holds every pixel, a
    // run-length packet of at least a header and one pixel stands for at most 128 of them.
    const uint64_t pixelCount = uint64_t(width) * uint64_t(height);
    const uint64_t available = size - pixelsAt;
    const uint64_t fileBytes = static_cast<uint64_t>(bits / 8);
    const uint64_t describable =
        imageType == kTgaRunLengthType ? available / (1 + fileBytes) * kMaxRunLength : available / fileBytes;
    if (pixelCount > describable) {
        return false;
    }
    TerraImage decoded;
    decoded.width = width;
    decoded.height = height;
    decoded.bytesPerPixel = bits == 32 ? 4 : 3;
    decoded.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) *
                          static_cast<size_t>(decoded.bytesPerPixel));
    const bool ok = imageType == kTgaRunLengthType
                        ? decodeRunLength(data + pixelsAt, size - pixelsAt, bits / 8, decoded)
                        : decodePlain(data + pixelsAt, size - pixelsAt, bits / 8, decoded);
    if (ok) {
        image = std::move(decoded);
    }
    return ok;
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
    if (!image.hasPreviewBitmap() || image.previewBitmap.size() != expected || image.width > 0xFFFF ||
        image.height > 0xFFFF || (image.bytesPerPixel != 3 && image.bytesPerPixel != 4)) {
        return false;
    }
    std::string bytes(kTgaHeaderSize, '\0');
    bytes[2] = 2;  // uncompressed true colour
    vx3d::storeUInt16LE(reinterpret_cast<uint8_t*>(bytes.data()) + 12, static_cast<uint16_t>(image.width));
    vx3d::storeUInt16LE(reinterpret_cast<uint8_t*>(bytes.data()) + 14, static_cast<uint16_t>(image.height));
    // The depth of the pixels that follow: a 4-byte bitmap written as "24 bits" would shear.
    bytes[16] = static_cast<char>(8 * image.bytesPerPixel);
    bytes.append(reinterpret_cast<const char*>(image.previewBitmap.data()), image.previewBitmap.size());
    return writeFileBytes(path, bytes);
}

} // namespace terraformer
