// Feeds arbitrary bytes to the scene-file reader: it must load or fail with a text, never
// crash, hang, read outside a list or allocate without bound. No GL context is needed.
#include <cstddef>
#include <cstdint>

#include "engine/files/MemCopiedFile.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, uint32_t(size),
                                                                    "fuzz.vxm", "models\\fuzz.vxm");
    auto* scene = new VX3DScene;
    scene->load(file.get());
    scene->release();
    return 0;
}
