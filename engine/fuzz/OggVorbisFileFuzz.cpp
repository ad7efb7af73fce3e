// Arbitrary bytes as an Ogg Vorbis file through libvorbisfile: open must fail cleanly or give
// a format whose reads (of whole frames and of pieces that split frames), rewinds and reads
// after a stream error end, never crash or hang.
// Seeds: testdata/ogg
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/platform/Log.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/VorbisLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool bound = vx3d::sound::loadVorbisLibrary();
    if (!bound) {
        std::abort();  // nothing would be fuzzed
    }
    if (size > (1u << 20)) {
        return 0;
    }
    vx3d::setLogEnabled(false);
    vx3d::sound::OggVorbisFile ogg(
        vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.ogg", "fuzz.ogg"));
    if (!ogg.open()) {
        return 0;
    }
    if (ogg.getChannels() < 1 || ogg.getChannels() > 2 || ogg.getSampleRate() <= 0) {
        std::abort();
    }
    std::vector<uint8_t> buffer(8192);
    // Bounded: a stream may claim hours of sound.
    for (int i = 0; i < 64 && ogg.read(buffer.data(), static_cast<uint32_t>(buffer.size()), i % 2 == 1); ++i) {
    }
    ogg.rewind();
    for (int i = 0; i < 16; ++i) {
        ogg.read(buffer.data(), 999, false);
    }
    ogg.close();
    return 0;
}
