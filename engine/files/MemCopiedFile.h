#pragma once
#include <string>

#include "engine/files/File.h"

namespace vx3d {

namespace intern {

// A read-only copy of another file's whole contents, made once at construction. A source that
// cannot be opened or read whole (an empty one included) leaves the copy incomplete: openRead
// fails and reads deliver nothing. Reading may be opened and closed any number of times.
class MemCopiedFile : public File {
public:
    // Copies the source and deletes it, whatever the outcome.
    explicit MemCopiedFile(std::unique_ptr<File> source);
    // A complete copy of size bytes at data.
    static std::unique_ptr<MemCopiedFile> MemCopiedFileFromMemory(const void* data, uint32_t size,
                                                                  const std::string& name,
                                                                  const std::string& path);

    const char* getName() const override { return name.c_str(); }
    const char* getPath() const override { return path.c_str(); }
    uint32_t getSize() override { return size; }
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override { return static_cast<int32_t>(position); }
    bool isEof() override { return atEnd; }
    bool isOpenForRead() const override { return reading; }
    bool close() override;
    std::unique_ptr<File> clone() const override;

private:
    MemCopiedFile() = default;

    std::string path;
    std::string name;
    std::unique_ptr<uint8_t[]> data;  // null for size 0
    uint32_t size = 0;
    uint32_t position = 0;
    bool complete = false;
    bool atEnd = false;
    bool reading = false;
};

} // namespace intern

// A complete in-memory copy of the file, which is consumed; null when file is null.
std::unique_ptr<File> createMemCopiedFile(std::unique_ptr<File> file);

} // namespace vx3d
