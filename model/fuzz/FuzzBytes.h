#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/files/MemoryFile.h"

// The fuzzer's bytes as a file in memory, read back from its start as the readers take a file.
inline void writeFuzzBytes(vx3d::intern::MemoryFile& file, const uint8_t* data, size_t size) {
    file.openWrite();
    if (size > 0) {
        file.write(data, size, 1);
    }
    file.close();
}
