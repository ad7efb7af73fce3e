// Feeds arbitrary bytes to the design reader and every check after it. When the first byte is
// odd the rest is given a valid checksum, so the fuzzer gets past the checksum to the unpacking,
// the piece list, the arrangement and the validation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/DesignPacking.h"
#include "converter/ErrorText.h"
#include "converter/RCTcoaster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes;
    if (size > 0 && (data[0] & 1) != 0) {
        bytes.assign(data + 1, data + size);
        const uint32_t stored = rct2vx::designChecksum(bytes.data(), bytes.size()) - 108156u;
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(uint8_t(stored >> shift));
        }
    } else {
        bytes.assign(data, data + size);
    }
    rct2vx::clearErrorText();
    rct2vx::RCTcoaster coaster("fuzz.td4");
    coaster.readDesignBytes(bytes.data(), bytes.size());
    int result = coaster.errorCode;
    if (result == 0) result = coaster.checkRideTypeAndMode();
    if (result == 0) result = coaster.readPieces();
    if (result == 0) result = coaster.arrangeStation();
    if (result == 0) coaster.validatePieces();
    return 0;
}
