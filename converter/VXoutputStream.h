#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rct2vx {

// The growable byte buffer a converted track is written into. Multi-byte values are
// big-endian, as in every track file.
class VXoutputStream {
public:
    void writeByte(uint8_t value) { bytes.push_back(value); }
    void writeUint32(uint32_t value);
    void writeBytes(const uint8_t* data, size_t count);
    void writeZeros(size_t count);

    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

} // namespace rct2vx
