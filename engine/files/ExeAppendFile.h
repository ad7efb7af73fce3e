#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/files/File.h"

namespace vx3d {

// The last 20 bytes of an executable that carries a file system, all words big-endian:
// marker 0x3DFFFFFF, window offset (from the executable's start), window length, marker
// 0x3DF5F503, and 4 bytes that are not read. Valid when both markers match, offset and length
// are non-zero and the executable's size is exactly offset + length + 20.
struct AppendedFileSystemTrailer {
    static constexpr size_t kSize = 20;
    static constexpr uint32_t kStartMarker = 0x3DFFFFFF;
    static constexpr uint32_t kEndMarker = 0x3DF5F503;

    // The window a trailer describes; false (and a zero window) when it is not valid. The sum
    // is taken in 64 bits, so offset and length near 4 GiB cannot wrap round to a match.
    static bool parse(const uint8_t (&bytes)[kSize], uint64_t executableSize, uint32_t& windowOffset,
                      uint32_t& windowLength);
    static std::array<uint8_t, kSize> encode(uint32_t windowOffset, uint32_t windowLength);
};

namespace intern {

// A read-only window onto the data appended to an executable: positions, sizes and the end
// are those of the window, never of the whole executable.
class ExeAppendFile : public File {
public:
    explicit ExeAppendFile(const std::string& executablePath);
    ~ExeAppendFile() override;

    // Reads the trailer and takes its window when it is valid; once valid, answers true at once.
    bool checkTrailer();

    const char* getName() const override { return path.c_str(); }
    const char* getPath() const override { return path.c_str(); }
    uint32_t getSize() override { return windowLength; }
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override;
    bool isEof() override { return atEnd; }
    bool isOpenForRead() const override { return stream != nullptr; }
    bool close() override;
    std::unique_ptr<File> clone() const override;  // on the same path, already checked

private:
    int64_t windowPosition() const;

    std::string path;
    uint32_t windowOffset = 0;
    uint32_t windowLength = 0;
    bool valid = false;
    std::FILE* stream = nullptr;
    bool atEnd = false;
};

} // namespace intern

// The appended file system of the executable, deciphered with the second scheme, ready to be
// mounted as a package; null when the executable carries no valid trailer.
std::unique_ptr<File> openAppendedFileSystemFile(const std::string& executablePath);

} // namespace vx3d
