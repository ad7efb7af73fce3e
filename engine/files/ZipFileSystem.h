#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/files/File.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ZipEntry.h"

namespace vx3d {

// A ZIP package mounted as a file system: ".vxp" files, the same enciphered (".vxpx") and the
// package appended to the executable, all reached through their own File. The directory is
// read once, by a forward walk from offset 0: the package must begin with its first local
// header, the entries must follow one another without gaps, the central directory must follow
// the last entry's data, and no entry may put its sizes in a data descriptor.
class ZipFileSystem : public FileSystem {
public:
    // Takes the package file, opens it and reads the directory.
    explicit ZipFileSystem(std::unique_ptr<File> packageFile);

    bool isValid() override { return valid; }
    // The first entry in directory order whose name equals the name ('\' read as '/'), as a
    // ZipFile over its own clone of the package file; null when none matches.
    std::unique_ptr<File> open(const std::string& name, int openMode) override;

    const std::vector<ZipEntry>& getEntries() const { return entries; }

private:
    bool readDirectory();

    std::unique_ptr<File> packageFile;
    std::vector<ZipEntry> entries;
    bool valid = false;
};

} // namespace vx3d
