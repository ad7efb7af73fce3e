// Feeds arbitrary bytes to the design reader and every check after it. When the first byte is
// odd the rest is given a valid checksum, so the fuzzer gets past the checksum to the unpacking,
// the piece list, the arrangement and the validation.
// Seeds: testdata/designs
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/ErrorText.h"
#include "converter/RCTcoaster.h"
#include "converter/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes = rct2vx::fuzzing::designFileFrom(data, size);
    rct2vx::clearErrorText();
    rct2vx::RCTcoaster coaster("fuzz.td4");
    coaster.readDesignBytes(bytes.data(), bytes.size());
    if (coaster.errorCode == 0) coaster.checkAndArrange();
    return 0;
}
