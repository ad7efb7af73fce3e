/*
 * Turns named images into pictures for dialog previews. Both loaders fetch a bitmap through
 * loadNamed, which answers null for one that cannot be used, then either convert it with
 * fromPixels or fall back to makeWhitePreview. Only fromPixels sets the loaded flag.
 */
#include "editor/dialogs/PreviewImage.h"

#include <memory>

#include "engine/files/BitmapLoader.h"

namespace {

constexpr int kStylePreviewWidth = 120;
constexpr int kStylePreviewHeight = 90;

// RGBA rows bottom first into RGB rows top first.
PreviewImage fromPixels(const uint8_t* pixels, int width, int height) {
    PreviewImage image;
    image.width = width;
    image.height = height;
    image.loaded = true;
    // Widening before multiplying keeps the product out of int arithmetic.
    image.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // Flips the rows: at height 90, target row 0 reads source row 89 and target row 89 reads
        // source row 0.
        const uint8_t* source = pixels + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        uint8_t* target = image.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            // Steps of 4 in the source and 3 in the target leave out the alpha byte.
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    return image;
}

std::unique_ptr<vx3d::Bitmap> loadNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    std::unique_ptr<vx3d::Bitmap> bitmap = vx3d::loadBitmap(name);
    if (bitmap == nullptr || bitmap->getPixels() == nullptr || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) {
        return nullptr;
    }
    return bitmap;
}

} // namespace

PreviewImage makeWhitePreview(int width, int height) {
    PreviewImage image;
    // Clamped first, since a negative size cast to size_t would become a huge count.
    image.width = width > 0 ? width : 0;
    image.height = height > 0 ? height : 0;
    image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 255);
    return image;
}

PreviewImage loadStylePreview(const std::string& name) {
    std::unique_ptr<vx3d::Bitmap> bitmap = loadNamed(name);
    if (bitmap == nullptr) {
        return makeWhitePreview(kStylePreviewWidth, kStylePreviewHeight);
    }
    // The pixels are copied, so the picture outlives the bitmap released on return.
    return fromPixels(bitmap->getPixels(), bitmap->getWidth(), bitmap->getHeight());
}

PreviewImage loadTexturePreview(const std::string& name, int width, int height) {
    std::unique_ptr<vx3d::Bitmap> bitmap = loadNamed(name);
    // A size of zero or less is caught before the buffer is sized and gives an empty picture.
    if (bitmap == nullptr || width <= 0 || height <= 0) {
        return makeWhitePreview(width, height);
    }
    std::vector<uint8_t> scaled(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    bitmap->scale(width, height, scaled.data());
    return fromPixels(scaled.data(), width, height);
}
