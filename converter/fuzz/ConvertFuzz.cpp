// Feeds arbitrary bytes through the library's public conversion, as a design file on disk.
// When the first byte is odd the rest gets a valid checksum, so the fuzzer reaches the
// conversion itself; the result, if any, is fetched and the library reset. The file is removed
// after each input, so a run leaves nothing in the temporary folder.
// Seeds: testdata/designs
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "converter/RCT2VX.h"
#include "converter/fuzz/FuzzInput.h"

namespace {

const std::string& designPath() {
    static const std::string path = [] {
        std::random_device random;
        return (std::filesystem::temp_directory_path() /
                ("rct2vx-fuzz-" + std::to_string(random()) + std::to_string(random()) + ".td4"))
            .string();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes = rct2vx::fuzzing::designFileFrom(data, size);
    {
        std::ofstream out(designPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const int32_t result = convertRCT2VX(designPath().c_str());
    std::error_code ignored;
    std::filesystem::remove(designPath(), ignored);
    if (result > 0) {
        std::vector<unsigned char> track(static_cast<size_t>(result));
        if (getVXTrack(track.data()) != result) {
            __builtin_trap();
        }
    } else if (getErrorText() == nullptr) {
        __builtin_trap();
    }
    initialize();
    return 0;
}
