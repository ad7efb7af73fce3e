// Arbitrary bytes as a 3D Studio file, read and then built into a scene both ways (animated
// with the file's transforms, and static): neither step may fault, whatever the file holds.
#include "engine/files/MemoryFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    auto file = vx3d::createMemoryFile();
    file->openWrite();
    if (size > 0) {
        file->write(data, 1, size);
    }
    file->close();
    auto model = vx3d::read3DS(file.get());
    if (!model) {
        return 0;
    }
    for (bool animated : {false, true}) {
        vx3d::buildSceneFrom3DS("fuzz/model.3ds", *model, animated, true, 0.0254f, animated)->release();
    }
    return 0;
}
