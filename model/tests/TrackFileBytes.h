#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"

// File images for the track file tests: bytes in, a closed memory file out, and back.
using Bytes = std::vector<uint8_t>;

inline std::unique_ptr<vx3d::File> memoryFileWith(const Bytes& bytes) {
    auto file = vx3d::createMemoryFile();
    file->openWrite();
    if (!bytes.empty()) {
        file->write(bytes.data(), bytes.size(), 1);
    }
    file->close();
    return file;
}

// A big-endian word, as every number of the track file is stored.
inline void put32(Bytes& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

inline uint32_t get32(const Bytes& in, size_t at) {
    return uint32_t{in[at]} << 24 | uint32_t{in[at + 1]} << 16 | uint32_t{in[at + 2]} << 8 | in[at + 3];
}

inline Bytes contentsOf(vx3d::intern::MemoryFile& file) {
    return file.getData() == nullptr ? Bytes() : Bytes(file.getData(), file.getData() + file.getSize());
}
