// Arbitrary bytes as a 3D Studio file: reading never faults, whatever scene comes out builds
// into an engine scene both ways (static, and animated with the file's transforms), and it can
// be written and read back.
// Seeds: testdata/3ds
#include <cstdlib>

#include "engine/files/MemoryFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/import/SceneBuilder3DS.h"
#include "engine/import/Writer3DS.h"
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
    auto scene = vx3d::read3DS(file.get());
    if (!scene) {
        return 0;
    }
    for (bool animated : {false, true}) {
        vx3d::buildSceneFrom3DS("fuzz/model.3ds", *scene, animated, true, 0.0254f, animated)->release();
    }
    auto copy = vx3d::createMemoryFile();
    if (vx3d::write3DS(*scene, *copy) && !vx3d::read3DS(copy.get())) {
        std::abort();  // a written scene always passes the header check
    }
    return 0;
}
