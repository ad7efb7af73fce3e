// The terrain editor's JPEG path over arbitrary bytes: the decode, then the dialogs' preview
// bitmap of what it gave. Seed with testdata/jpeg.
// Seeds: testdata/jpeg
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terraformer/image/TerraImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace terraformer;
    TerraImage image;
    if (!decodeJPEG(image, data, size)) {
        if (image.hasPixels()) {
            std::abort();  // a refused file leaves the image empty
        }
        return 0;
    }
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3;
    if (image.width <= 0 || image.height <= 0 || image.bytesPerPixel != 3 || image.pixels.size() != expected ||
        !createPreviewBitmap(image) || image.previewBitmap.size() != expected) {
        std::abort();
    }
    return 0;
}
