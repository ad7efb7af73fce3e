#pragma once
#include <cstdint>
#include <memory>

#include "engine/files/MemCopiedFile.h"

namespace vx3d {

// A file over a copy of the caller's block (a track image handed over in memory), with an
// empty name and path; the caller's buffer is not kept.
inline std::unique_ptr<intern::MemCopiedFile> openMemCopiedFile(const void* data, uint32_t size) {
    return intern::MemCopiedFile::MemCopiedFileFromMemory(data, size, std::string(), std::string());
}

} // namespace vx3d
