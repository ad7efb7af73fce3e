#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx3d::sound {

// The bytes of a plain RIFF/WAVE file of 16-bit PCM: a "fmt " chunk and a "data" chunk, all
// little-endian, the form WavFile reads. samples holds the frames with their channels
// interleaved; channels is 1 or 2.
std::string encodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate);

} // namespace vx3d::sound
