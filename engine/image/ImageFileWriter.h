#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx3d {

class File;

// The encoders' output: collects bytes and hands them to the file in large blocks, checking
// every write. The first failed write is remembered and later bytes are dropped, so an encoder
// writes straight through and asks finish() once whether everything reached the file.
class ImageFileWriter {
public:
    explicit ImageFileWriter(File* file);

    void put(const void* bytes, size_t count);
    void putByte(uint8_t value);
    void putUInt16LE(uint32_t value);
    void putUInt32LE(uint32_t value);
    void putUInt32BE(uint32_t value);
    // Writes what is pending; true when every byte was written.
    bool finish();

private:
    void flushPending();

    static constexpr size_t kBlockSize = 64 * 1024;
    File* file;
    std::vector<uint8_t> pending;
    bool failed = false;
};

} // namespace vx3d
