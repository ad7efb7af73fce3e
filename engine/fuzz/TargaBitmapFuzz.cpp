// Arbitrary bytes into the Targa decoder.
// Seeds: testdata/tga
#include "engine/fuzz/ImageDecoderFuzz.h"
#include "engine/image/TargaBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageDecoder<vx3d::TargaBitmap>(data, size);
}
