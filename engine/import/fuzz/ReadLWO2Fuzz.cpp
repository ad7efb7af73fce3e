// Arbitrary bytes as a LightWave object: reading and building a scene never fault, and whatever
// model comes out can be written and read back.
#include <cstdlib>

#include "engine/import/ReaderLWO2.h"
#include "engine/import/SceneBuilderLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<uint8_t> bytes(data, data + size);
    auto model = vx3d::readLWO2Bytes(bytes, "fuzz");
    if (!model) {
        return 0;
    }
    VX3DScene* scene = vx3d::buildSceneFromLWO2(*model, "", -1, 1.0f);
    scene->release();
    std::vector<uint8_t> written = vx3d::writeLWO2Bytes(*model);
    if (!written.empty() && !vx3d::readLWO2Bytes(written, "fuzz")) {
        std::abort();  // a written model always reads back
    }
    return 0;
}
