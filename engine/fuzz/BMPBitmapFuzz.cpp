// Arbitrary bytes into the BMP decoder.
// Seeds: testdata/bmp
#include "engine/fuzz/ImageDecoderFuzz.h"
#include "engine/image/BMPBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageDecoder<vx3d::BMPBitmap>(data, size);
}
