#pragma once
// The body every image decoder's fuzz target shares: the decoder must succeed or return its
// negative code, never crash, hang, read out of bounds or allocate without bound, and success
// must leave a consistent image: pixels exactly when the size is positive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/Log.h"

template <typename Decoder>
int fuzzImageDecoder(const uint8_t* data, size_t size) {
    vx3d::setLogEnabled(false);
    Decoder bitmap;
    const int code = bitmap.decode(data, size);
    const bool hasSize = bitmap.getWidth() > 0 && bitmap.getHeight() > 0;
    if (code == 0 && (bitmap.getPixels() != nullptr) != hasSize) {
        std::abort();
    }
    return 0;
}
