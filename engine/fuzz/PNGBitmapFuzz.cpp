// Arbitrary bytes into the PNG decoder.
#include "engine/fuzz/ImageDecoderFuzz.h"
#include "engine/image/PNGBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageDecoder<vx3d::PNGBitmap>(data, size);
}
