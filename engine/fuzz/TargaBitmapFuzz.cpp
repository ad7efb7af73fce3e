// Feeds arbitrary bytes to the Targa decoder: it must succeed or return its negative code,
// never crash, hang, read out of bounds or allocate without bound. Success must leave a
// consistent image: pixels exactly when the size is positive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vx3d::setLogEnabled(false);
    vx3d::TargaBitmap bitmap;
    const int code = bitmap.decode(data, size);
    const bool hasSize = bitmap.getWidth() > 0 && bitmap.getHeight() > 0;
    if (code == 0 && (bitmap.getPixels() != nullptr) != hasSize) {
        std::abort();
    }
    return 0;
}
