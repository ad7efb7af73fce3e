// The Terragen import over arbitrary bytes: a file it takes gives 128 x 128 heights of at least
// -10 and below 218 (the largest sample's value less 48).
// Seeds: testdata/terragen
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "terraformer/terrain/TerragenImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace terraformer;
    std::vector<float> heights;
    if (parseTerragenFile(data, size, heights) != TerragenParse::Ok) {
        return 0;
    }
    if (heights.size() != size_t{kTerragenSide} * kTerragenSide) {
        std::abort();
    }
    for (float height : heights) {
        if (!(height >= -10.0f && height < 218.0f)) {
            std::abort();
        }
    }
    return 0;
}
