/*
 * Shared helpers for the sound tests. The byte helpers nest from integers to chunks to a whole
 * RIFF file, so a test can build odd or broken layouts by hand, while wav16 makes an ordinary file
 * with the engine's own encoder. Both sample writers use testSample, so a test can compute the
 * value it expects at any frame and channel. mixLeft runs a mixer and separates its stereo output.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/files/NormalFile.h"
#include "engine/sound/WavFile.h"
#include "engine/sound/WavWriter.h"

// Little WAV files built byte by byte, so each test shows the layout it feeds the reader.
namespace soundtest {

// Each char keeps the low 8 bits of the shifted value, lowest byte first: 0x01020304 gives 04 03
// 02 01.
inline std::string le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

inline std::string le16(uint32_t v) {
    return std::string{char(v), char(v >> 8)};
}

// The size field counts the payload alone, without the 8 bytes of tag and size.
inline std::string chunk(const std::string& tag, const std::string& payload) {
    return tag + le32(uint32_t(payload.size())) + payload;
}

inline std::string fmtChunk(int channels, int rate, int bits, const std::string& extra = "", int formatTag = 1) {
    // Bytes per frame: 2 channels of 16 bits give 4, and at 44100 Hz a byte rate of 176400.
    const int align = channels * bits / 8;
    return chunk("fmt ", le16(formatTag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) +
                             le16(bits) + extra);
}

inline std::string riff(const std::string& chunks) {
    // The extra 4 are the bytes of "WAVE", which the RIFF size includes.
    return "RIFF" + le32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks;
}

// 16-bit samples, never 0 so that silence stands out: frame i of channel c.
inline int16_t testSample(uint32_t frame, int channel = 0) {
    // Values run from 100 to 20099 and so fit 16 bits. Channel 0 starts 100, 107, 114; channel 1
    // starts at 3100.
    return int16_t(100 + (frame * 7 + uint32_t(channel) * 3000) % 20000);
}

inline std::string pcm16(uint32_t frames, int channels) {
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            data += le16(uint16_t(testSample(i, c)));
        }
    }
    return data;
}

inline std::string wav16(uint32_t frames, int channels = 1, int rate = 44100) {
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples.push_back(testSample(i, c));
        }
    }
    return vx3d::sound::encodeWav16(samples, channels, rate);
}

inline std::unique_ptr<vx3d::sound::WavFile> wavFileAt(const std::filesystem::path& path, const std::string& bytes) {
    writeTestFile(path, bytes);
    // The file is written first, but the reader is returned unopened; calling open() is left to
    // the test.
    return std::make_unique<vx3d::sound::WavFile>(vx3d::createNormalFile(path.string()));
}

// Mixes frameCount frames; answers the left channel.
template <typename Mixer>
std::vector<int16_t> mixLeft(Mixer& mixer, uint32_t frameCount, std::vector<int16_t>* right = nullptr) {
    // The mixer writes left and right alternately, so two samples are needed per frame.
    std::vector<int16_t> out(size_t(frameCount) * 2);
    mixer.mix(out.data(), frameCount);
    std::vector<int16_t> left(frameCount);
    if (right) {
        right->resize(frameCount);
    }
    for (uint32_t i = 0; i < frameCount; ++i) {
        left[i] = out[2 * i];
        if (right) {
            (*right)[i] = out[2 * i + 1];
        }
    }
    return left;
}

} // namespace soundtest
