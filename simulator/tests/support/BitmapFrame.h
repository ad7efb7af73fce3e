#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"

// A screenshot read back: the pixels of a 24-bit uncompressed BMP file, row 0 at the bottom
// as the file and GL keep them.
struct BitmapFrame {
    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
    };
    size_t width = 0;
    size_t height = 0;
    std::vector<Rgb> pixels;  // width x height, row 0 at the bottom

    const Rgb& at(size_t x, size_t y) const { return pixels[y * width + x]; }
    bool empty() const { return pixels.empty(); }
};

// The file's pixels; an empty frame when the file is missing or not such a BMP.
inline BitmapFrame readBitmapFrame(const std::filesystem::path& file) {
    const std::string text = readTestFile(file);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    BitmapFrame frame;
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        return frame;
    }
    const auto word = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
               static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    const size_t offset = word(10);
    const size_t width = word(18);
    const size_t height = word(22);
    const size_t stride = (width * 3 + 3) / 4 * 4;
    if (bytes[28] != 24 || width == 0 || height == 0 || offset + stride * height > bytes.size()) {
        return frame;
    }
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(width * height);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[offset + y * stride + x * 3];
            frame.pixels[y * width + x] = {p[2], p[1], p[0]};
        }
    }
    return frame;
}
