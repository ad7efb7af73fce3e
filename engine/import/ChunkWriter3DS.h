#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx3d {

// Builds 3D Studio chunk data in memory: begin() writes a chunk header whose length end()
// fills in once the content (and any nested chunks) is known. Also used by tests to make
// files with odd or damaged chunks.
class ChunkWriter3DS {
public:
    void begin(uint16_t id);
    void end();  // closes the innermost open chunk

    void u8(uint8_t value) { bytes.push_back(value); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    void f32(float value);
    // The text cut to maxChars characters, then a zero byte.
    void name(const std::string& text, size_t maxChars);

    const std::vector<uint8_t>& data() const { return bytes; }
    std::vector<uint8_t>& data() { return bytes; }

private:
    std::vector<uint8_t> bytes;
    std::vector<size_t> open;  // start of every chunk not yet ended
};

} // namespace vx3d
