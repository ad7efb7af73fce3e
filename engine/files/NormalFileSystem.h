#pragma once
#include <string>

#include "engine/files/FileSystem.h"

namespace vx3d {

// A plain directory on disk. Names are joined below the directory and found without regard
// to case when the exact name is missing; the open mode is not used.
class NormalFileSystem : public FileSystem {
public:
    explicit NormalFileSystem(const std::string& directoryPath);

    // Whether the directory exists as a folder. Tested without changing the process's working
    // directory: another thread may rely on it, and a failed change back would leave it moved.
    bool isValid() override;
    // A disk file for the joined path when a file exists there; null otherwise (folders too,
    // and names that would leave the directory: isSafeDataName).
    std::unique_ptr<File> open(const std::string& name, int openMode) override;

private:
    std::string directoryPath;
};

} // namespace vx3d
