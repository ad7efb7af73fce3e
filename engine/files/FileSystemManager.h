#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/files/File.h"
#include "engine/files/FileSystem.h"

namespace vx3d {

// The ordered set of mounted file systems that answers lookups of data files by relative
// name. The most recently mounted file system is asked first, so a package overrides a loose
// file of the base folder, a later package an earlier one, and the appended file system (mounted
// first) is asked last. File systems are only ever added; they are deleted with the manager.
class FileSystemManager {
public:
    // openMode 0: names inside packages compare without regard to case and the package list
    // sorts without regard to case; any other value compares exactly.
    explicit FileSystemManager(int openMode);

    bool mountDirectory(const std::string& path);
    // A ZipFileSystem over the file (which it takes); false and a log line when not valid.
    bool mountArchive(std::unique_ptr<File> file);
    // Every ".vxp" and ".vxpx" package of the directory, in the order of listPackages.
    void mountPackages(const std::string& directory);

    // The first file found asking from the last mounted file system to the first; null when
    // none has the name, and null with a log line for a name that would leave its mount
    // (acceptDataName).
    std::unique_ptr<File> open(const std::string& name);

    size_t getMountCount() const { return fileSystems.size(); }

private:
    int openMode;
    std::vector<std::unique_ptr<FileSystem>> fileSystems;  // in mount order
};

// The engine's manager, created by VX3DEngine::init and deleted by VX3DEngine::deinit; null
// outside. setFileSystemManager replaces (and deletes) the current one.
FileSystemManager* getFileSystemManager();
void setFileSystemManager(std::unique_ptr<FileSystemManager> manager);

} // namespace vx3d
