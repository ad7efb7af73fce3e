// A package behind the first scheme's deciphering filter.
// Seeds: testdata/packages
#include "engine/fuzz/CipherPackageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzCipherPackage(vx3d::CipherScheme::First, data, size);
}
