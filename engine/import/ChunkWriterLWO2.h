#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace vx3d {

// Builds LightWave object data in memory, big-endian: begin() writes a chunk header (U4 length)
// or a sub-chunk header (U2 length) whose length end() fills in, followed by a pad byte when the
// length is odd. Also used by tests to make files with odd or damaged chunks.
class ChunkWriterLWO2 {
public:
    void begin(uint32_t id);     // chunk: U4 length
    void beginSub(uint32_t id);  // sub-chunk: U2 length
    void end();                  // closes the innermost open (sub-)chunk

    void u2(uint16_t value);
    void u4(uint32_t value);
    void f4(float value);
    void vec12(const Vector3& v);
    // Text up to its first zero byte, a zero byte, and a pad byte when that count is odd.
    void s0(const std::string& text);
    // Two bytes below 0xFF00, else FF and 24 bits; values past 24 bits set failed.
    void vx(uint32_t index);
    void bytes(std::initializer_list<uint8_t> values) { out.insert(out.end(), values); }

    // A sub-chunk longer than 65535 bytes or an index past 24 bits was asked for.
    bool failed() const { return failedFlag; }
    const std::vector<uint8_t>& data() const { return out; }
    std::vector<uint8_t>& data() { return out; }

private:
    struct Open {
        size_t start;  // position of the id
        bool shortLength;
    };
    std::vector<uint8_t> out;
    std::vector<Open> open;
    bool failedFlag = false;
};

} // namespace vx3d
