#pragma once
#include <cstdint>
#include <string>

namespace terraformer {

// Files larger than this are not read into memory: no track, terrain or image of the editor
// comes near it, and a larger file would only exhaust memory.
inline constexpr uint64_t kMaxReadFileSize = uint64_t{1} << 30;

// The whole file at path (found without regard to case); false when it cannot be opened or
// read, is a folder or is larger than kMaxReadFileSize.
bool readFileBytes(const std::string& path, std::string& out);

// Replaces the file at path all or nothing (a temporary file in the same folder, flushed, then
// renamed over it): a failed write leaves the old file as it was. An existing file is found
// without regard to case and replaced under its own name.
bool writeFileBytes(const std::string& path, const std::string& bytes);

} // namespace terraformer
