#pragma once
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

inline Bytes contentsOf(vx3d::intern::MemoryFile& file) {
    return file.getData() == nullptr ? Bytes() : Bytes(file.getData(), file.getData() + file.getSize());
}
