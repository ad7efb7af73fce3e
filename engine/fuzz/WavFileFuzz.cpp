// Feeds arbitrary bytes to the WAV reader: open must fail cleanly or give a format whose reads
// stay inside the data, never crash, hang or allocate without bound.
// Seeds: testdata/wav
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/platform/Log.h"
#include "engine/sound/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    vx3d::setLogEnabled(false);
    vx3d::sound::WavFile wav(vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(
        data, uint32_t(size), "fuzz.wav", "fuzz.wav"));
    if (!wav.open()) {
        return 0;
    }
    std::vector<uint8_t> buffer(4096);
    for (int i = 0; i < 4 && wav.read(buffer.data(), uint32_t(buffer.size()), i % 2 == 1); ++i) {
    }
    wav.rewind();
    wav.read(buffer.data(), 1000, false);
    wav.close();
    return 0;
}
