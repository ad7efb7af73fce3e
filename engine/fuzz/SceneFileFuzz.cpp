// Feeds arbitrary bytes to the scene-file reader: it must load or fail with a text, never
// crash, hang, read outside a list or allocate without bound. Every node of what loads is then
// evaluated, so hostile parent chains and key tracks are walked too. No GL context is needed.
// Seeds: testdata/models
#include <cstddef>
#include <cstdint>

#include "engine/files/MemCopiedFile.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, uint32_t(size),
                                                                    "fuzz.vxm", "models\\fuzz.vxm");
    auto* scene = new VX3DScene;
    scene->load(file.get());
    const uint32_t length = scene->getAnimationLength();
    for (int i = 0; i < scene->getNodeCount(); ++i) {
        VX3DNode* node = scene->getNode(i);
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(0, cache);
        node->getWorldMatrix(length / 2, cache);
        node->getWorldMatrix(length, cache);
        node->release();
    }
    scene->release();
    return 0;
}
