#pragma once
#include <cstdio>
#include <string>

#include "engine/files/File.h"

namespace vx3d {

namespace intern {

// A file on disk through C stdio. The path is a system path ('\' separators); it is found
// without regard to case when the exact name is missing, so data made on Windows opens here.
// Closed after construction; opening either way first closes what is open.
class NormalFile : public File {
public:
    explicit NormalFile(const std::string& path);
    ~NormalFile() override;

    const char* getName() const override { return name.c_str(); }
    const char* getPath() const override { return path.c_str(); }
    uint32_t getSize() override;
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override;
    bool isEof() override;
    bool isOpenForRead() const override { return openForRead; }
    bool close() override;
    void flush() override;
    std::unique_ptr<File> clone() const override;
    bool canWrite() const override { return true; }
    bool canOpenWrite() const override { return true; }
    bool openWrite() override;
    bool isOpenForWrite() const override { return openForWrite; }
    size_t write(const void* buffer, size_t itemSize, size_t count) override;

private:
    bool open(const char* mode);

    std::string path;
    std::string name;
    std::FILE* stream = nullptr;
    bool openForRead = false;
    bool openForWrite = false;
};

} // namespace intern

// A disk file on the path, not yet open. The caller owns it.
std::unique_ptr<File> createNormalFile(const std::string& path);

} // namespace vx3d
