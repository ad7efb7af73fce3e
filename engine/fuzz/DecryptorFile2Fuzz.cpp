// A package behind the second scheme's deciphering filter, as ".vxpx" packages are read.
// Seeds: testdata/packages
#include "engine/fuzz/CipherPackageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzCipherPackage(vx3d::CipherScheme::Second, data, size);
}
