// The terrain editor's Targa reader over arbitrary bytes. Seed with testdata/tga.
// Seeds: testdata/tga
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terraformer/image/TerraImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    terraformer::TerraImage image;
    if (terraformer::decodeTGA(image, data, size)) {
        const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                static_cast<size_t>(image.bytesPerPixel);
        if (image.pixels.size() != expected) {
            std::abort();
        }
    }
    return 0;
}
