// Arbitrary bytes into the JPEG decoder.
// Seeds: testdata/jpeg
#include "engine/fuzz/ImageDecoderFuzz.h"
#include "engine/image/JPEGBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageDecoder<vx3d::JPEGBitmap>(data, size);
}
