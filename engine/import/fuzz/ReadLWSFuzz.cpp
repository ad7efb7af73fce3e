// Arbitrary bytes as a LightWave scene: reading and building a scene never fault. The object
// files it names are not found, so the cameras, lights, envelopes and parents are what is
// exercised; the motion of every object item is applied to a node of its own.
// Seeds: testdata/lws
#include <string>

#include "engine/import/ReaderLWS.h"
#include "engine/import/SceneBuilderLWS.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    const std::string text = "LWSC\n3\n" + std::string(reinterpret_cast<const char*>(data), size);
    auto model = vx3d::readLWSText(text, "fuzz.lws");
    if (!model) {
        return 0;
    }
    VX3DScene* scene = vx3d::buildSceneFromLWS(*model, "fuzz-missing-folder", 1.0f);
    scene->release();
    for (const auto& object : model->objects) {
        VX3DMeshNode node;
        vx3d::applyLWSMotion(*object, node);
    }
    return 0;
}
