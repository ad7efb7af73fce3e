#pragma once
// Helpers shared by the image tests: pixel patterns, encoding into memory, a file whose writes
// fail after a byte budget.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/File.h"
#include "engine/files/MemoryFile.h"
#include "engine/image/Bitmap.h"

namespace vx3d::test {

// A bitmap with no file format, for the pixel operations.
class PlainBitmap : public Bitmap {
public:
    int decode(const uint8_t*, size_t) override { return -1; }
    const char* getFormatName() const override { return "plain"; }
};

inline uint32_t pixelAt(const Bitmap& bitmap, int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, bitmap.getPixels() + (static_cast<size_t>(y) * bitmap.getWidth() + x) * 4, 4);
    return value;
}

inline void setPixel(Bitmap& bitmap, int x, int y, uint32_t value) {
    std::memcpy(bitmap.getPixels() + (static_cast<size_t>(y) * bitmap.getWidth() + x) * 4, &value, 4);
}

// A deterministic pattern with every channel varying, alpha included unless opaque.
inline void fillPattern(Bitmap& bitmap, int width, int height, bool opaque, uint32_t seed = 1) {
    uint8_t* p = bitmap.allocatePixels(width, height, true);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const int x = static_cast<int>(i % width);
        const int y = static_cast<int>(i / width);
        state = state * 1664525u + 1013904223u;
        p[i * 4 + 0] = static_cast<uint8_t>(x * 7 + y * 3);
        p[i * 4 + 1] = static_cast<uint8_t>(y * 11);
        p[i * 4 + 2] = static_cast<uint8_t>((state >> 24) & 0xF0);  // some noise, some runs
        p[i * 4 + 3] = opaque ? 255 : static_cast<uint8_t>(x * 13 + y);
    }
}

inline std::vector<uint8_t> pixelsOf(const Bitmap& bitmap) {
    const uint8_t* p = bitmap.getPixels();
    return p == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(p, p + pixelBytes(bitmap.getWidth(), bitmap.getHeight()));
}

// The bytes an encoder writes into a memory file; code receives the encoder's result.
inline std::vector<uint8_t> encodeToBytes(Bitmap& bitmap, int alphaFlag, int level, int* code = nullptr) {
    intern::MemoryFile file;
    file.openWrite();
    const int result = bitmap.encode(&file, alphaFlag, level);
    if (code != nullptr) {
        *code = result;
    }
    file.close();
    const uint8_t* data = file.getData();
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + file.getSize());
}

// Open for writing; accepts writes until budget bytes have gone in, then every write fails.
class FailingWriteFile : public File {
public:
    explicit FailingWriteFile(size_t budget) : budget(budget) {}
    const char* getName() const override { return "failing"; }
    const char* getPath() const override { return "failing"; }
    uint32_t getSize() override { return static_cast<uint32_t>(written); }
    bool openRead() override { return false; }
    size_t read(void*, size_t, size_t) override { return 0; }
    bool seek(int32_t, int) override { return false; }
    int32_t tell() override { return static_cast<int32_t>(written); }
    bool isEof() override { return false; }
    bool isOpenForRead() const override { return false; }
    bool close() override { return true; }
    std::unique_ptr<File> clone() const override { return std::make_unique<FailingWriteFile>(budget); }
    bool canWrite() const override { return true; }
    bool isOpenForWrite() const override { return true; }
    size_t write(const void*, size_t itemSize, size_t count) override {
        const size_t bytes = itemSize * count;
        if (written + bytes > budget) {
            return 0;
        }
        written += bytes;
        return count;
    }

private:
    size_t budget;
    size_t written = 0;
};

inline void putUInt16LE(std::vector<uint8_t>& v, size_t at, uint32_t value) {
    v[at] = static_cast<uint8_t>(value);
    v[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void putUInt32LE(std::vector<uint8_t>& v, size_t at, uint32_t value) {
    putUInt16LE(v, at, value);
    putUInt16LE(v, at + 2, value >> 16);
}

} // namespace vx3d::test
