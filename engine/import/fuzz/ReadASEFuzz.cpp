// Arbitrary bytes as an ASE export: reading and building a scene, still and animated, never
// fault.
// Seeds: testdata/ase
#include <string>

#include "engine/import/ReaderASE.h"
#include "engine/import/SceneBuilderASE.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto model = vx3d::readASEText(text);
    if (!model) {
        return 0;
    }
    for (bool animated : {false, true}) {
        VX3DScene* scene = vx3d::buildSceneFromASE("fuzz/model.ase", *model, animated, 1.0f);
        scene->release();
    }
    return 0;
}
