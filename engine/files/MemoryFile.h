#pragma once
#include "engine/files/File.h"

namespace vx3d {

namespace intern {

// A growable read/write buffer: in-memory track snapshots and plug-in hand-over. The contents
// survive closing, so a snapshot is written, closed, opened for reading and read back.
// Reopening for writing overwrites from position 0; the length only grows.
// Invariants: position <= length <= capacity <= kMaxLength; at most one open flag is set.
class MemoryFile : public File {
public:
    // Positions are 32-bit signed, so the contents stop short of 2 GiB.
    static constexpr size_t kMaxLength = 0x7FFFFFFF;

    MemoryFile() = default;
    ~MemoryFile() override;

    const char* getName() const override { return "memory file"; }
    const char* getPath() const override { return "memory file"; }
    uint32_t getSize() override { return static_cast<uint32_t>(length); }
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override { return static_cast<int32_t>(position); }
    bool isEof() override { return atEnd; }
    bool isOpenForRead() const override { return reading; }
    bool close() override;
    std::unique_ptr<File> clone() const override;  // empty: the contents are not copied
    bool canWrite() const override { return true; }
    bool canOpenWrite() const override { return true; }
    bool openWrite() override;
    bool isOpenForWrite() const override { return writing; }
    size_t write(const void* buffer, size_t itemSize, size_t count) override;

    // The contents (length bytes); null while nothing was written.
    const uint8_t* getData() const { return data; }

private:
    bool reserve(size_t need);

    size_t capacity = 0;
    size_t length = 0;
    uint8_t* data = nullptr;  // malloc'ed, so growth can fail without throwing
    size_t position = 0;
    bool writing = false;
    bool reading = false;
    bool atEnd = false;
};

} // namespace intern

// A new, empty memory file. The caller owns it.
std::unique_ptr<File> createMemoryFile();

} // namespace vx3d
