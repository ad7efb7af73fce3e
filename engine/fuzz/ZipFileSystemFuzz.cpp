// Feeds arbitrary bytes to the package reader as a mounted package: the directory walk, every
// entry's open, whole and piecewise reads, and seeks both ways must stay inside the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/ZipFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    vx3d::ZipFileSystem package(
        vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.vxp", "fuzz.vxp"));
    if (!package.isValid()) {
        return 0;
    }
    const std::vector<vx3d::ZipEntry> entries = package.getEntries();
    for (const vx3d::ZipEntry& entry : entries) {
        for (int openMode : {0, 1}) {
            std::unique_ptr<vx3d::File> file = package.open(entry.name, openMode);
            if (!file || !file->openRead()) {
                continue;
            }
            // Entry sizes come from the input; read in pieces rather than trusting them.
            uint8_t buffer[4096];
            size_t total = 0;
            while (total < (1u << 22)) {
                const size_t n = file->read(buffer, 1, sizeof buffer);
                if (n == 0) {
                    break;
                }
                total += n;
            }
            file->seek(static_cast<int32_t>(total / 2), 0);
            file->read(buffer, 3, 7);
            file->seek(-1, 2);
            file->read(buffer, 1, 1);
            std::unique_ptr<vx3d::File> copy = file->clone();
            if (copy && copy->openRead()) {
                copy->read(buffer, 1, 100);
            }
        }
    }
    return 0;
}
