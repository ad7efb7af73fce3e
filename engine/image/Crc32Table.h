#pragma once
#include <cstddef>
#include <cstdint>

namespace vx3d {

// A table-driven CRC-32 over a reflected polynomial; PNG passes 0xEDB88320, the standard CRC-32.
// The running value keeps going between update calls, so a PNG chunk's CRC is reset, update over
// the type, update over the data.
class Crc32Table {
public:
    static constexpr uint32_t kPngPolynomial = 0xEDB88320u;

    void init(uint32_t polynomial);
    void reset() { value = 0xFFFFFFFFu; }
    // The CRC of everything since the last reset.
    uint32_t update(const uint8_t* bytes, size_t count);

private:
    uint32_t entries[256] = {};
    uint32_t value = 0xFFFFFFFFu;  // the register, before the final inversion
    bool standard = false;         // the standard polynomial runs through zlib
};

} // namespace vx3d
