// Feeds arbitrary bytes to the package reader as a mounted package: the directory walk, every
// entry's open, whole and piecewise reads, and seeks both ways must stay inside the data.
// Seeds: testdata/packages
#include "engine/files/MemCopiedFile.h"
#include "engine/fuzz/PackageWalkFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    walkPackage(vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.vxp",
                                                                     "fuzz.vxp"));
    return 0;
}
