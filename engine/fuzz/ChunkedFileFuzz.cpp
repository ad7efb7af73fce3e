// Feeds arbitrary bytes to the chunked-file reader: it must fail cleanly, never crash, hang or
// allocate without bound.
// Seeds: testdata/chunked
#include <cstddef>
#include <cstdint>

#include "engine/files/MemCopiedFile.h"
#include "engine/tests/SampleChunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, uint32_t(size),
                                                                    "fuzz.vxm", "fuzz.vxm");
    sample_chunks::SampleFile sample;
    sample.load(*file);
    return 0;
}
