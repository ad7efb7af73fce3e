/*
 * Builds a WAV file in memory as one string: a 44-byte header, then the samples. Every number goes
 * through putLE, so the bytes come out the same whatever the byte order of the machine.
 */
#include "engine/sound/WavWriter.h"

namespace vx3d::sound {

namespace {

void putLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

std::string encodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate) {
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2u;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2u);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLE(out, 36u + dataBytes, 4);  // everything after this field
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);  // PCM
    putLE(out, static_cast<uint32_t>(channels), 2);
    putLE(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    putLE(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
    putLE(out, blockAlign, 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, dataBytes, 4);
    for (const int16_t sample : samples) {
        // The cast keeps the bit pattern, so -2 becomes 0xFFFE and is written as FE FF.
        putLE(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

} // namespace vx3d::sound
