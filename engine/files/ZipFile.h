#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/File.h"
#include "engine/files/ZipEntry.h"

struct z_stream_s;

namespace vx3d {

// One entry of a package, read-only. Stored entries read straight from the package; deflated
// ones inflate with zlib (raw stream, no header). Each ZipFile reads through its own clone of
// the package file, so open entries never disturb one another.
//
// Positions are in the uncompressed data. A backward seek in a deflated entry restarts the
// inflation from the entry's start and a forward one inflates and discards, so readers of
// packaged files should read forward. Any read, positioning or inflate failure makes the entry
// unsupported for the rest of this object's life. A member read from its start to its end is
// checked against the directory's CRC-32: a mismatch fails the read that reached the end.
class ZipFile : public File {
public:
    ZipFile(const ZipEntry& entry, std::unique_ptr<File> packageClone, int openMode);
    ~ZipFile() override;

    const char* getName() const override { return entry.name.c_str(); }
    const char* getPath() const override { return entry.name.c_str(); }
    uint32_t getSize() override { return entry.uncompressedSize; }
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override;
    bool isEof() override { return atEnd; }
    bool isOpenForRead() const override { return isOpen; }
    bool close() override;
    std::unique_ptr<File> clone() const override;

    bool isSupported() const { return supported; }

    static constexpr size_t kInputBufferSize = 262144;  // compressed bytes per package read
    static constexpr size_t kSkipStepSize = 2048;      // bytes discarded per forward-seek step

private:
    bool positionAtData();
    bool inflateInto(uint8_t* output, size_t byteCount);
    bool skipForward(uint32_t byteCount);

    std::unique_ptr<File> package;
    int openMode;
    ZipEntry entry;
    bool supported;
    bool isOpen = false;
    bool atEnd = false;
    bool stored;
    uint32_t dataStart = 0;  // package offset of the entry's first data byte, while open
    uint32_t remainingCompressed = 0;
    uint32_t remainingUncompressed = 0;
    uint32_t runningCrc = 0;             // of the bytes delivered since the start
    bool crcFollowsData = true;          // false once a seek stepped over bytes unsummed
    std::vector<uint8_t> inputBuffer;    // deflated entries, while open
    std::unique_ptr<z_stream_s> stream;  // deflated entries, while open
};

} // namespace vx3d
