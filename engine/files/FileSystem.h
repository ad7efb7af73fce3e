#pragma once
#include <memory>
#include <string>

#include "engine/files/File.h"

namespace vx3d {

// A source of data files found by relative name: a plain directory or a ZIP package. The
// open mode says how names compare inside packages (0: without regard to case, else exactly).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool isValid() = 0;
    // A new, closed file for the name, or null when the name is not there.
    virtual std::unique_ptr<File> open(const std::string& name, int openMode) = 0;

protected:
    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
};

} // namespace vx3d
