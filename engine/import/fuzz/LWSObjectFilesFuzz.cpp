// Arbitrary bytes as the object file a LightWave scene names: the scene loads two layers of it
// and the first layer twice more (shared, parented, one by a name with a '\'), so the object
// reader, the layer builder and the scene's sharing and parenting all run over what the file
// holds. Seed with testdata/lwo2. Every node of what builds is then evaluated.
// Seeds: testdata/lwo2
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fuzz/PrivateTempFolder.h"
#include "engine/import/ReaderLWS.h"
#include "engine/import/SceneBuilderLWS.h"
#include "engine/platform/Log.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"

namespace {

const char kScene[] =
    "LWSC\n3\n\n"
    "LoadObjectLayer 1 objects/fuzz.lwo\n"
    "PivotPosition 0.5 0 0\n"
    "LoadObjectLayer 2 objects/fuzz.lwo\n"
    "ParentItem 10000000\n"
    "LoadObjectLayer 1 objects/fuzz.lwo\n"
    "ParentItem 10000001\n"
    "LoadObjectLayer 1 objects\\fuzz.lwo\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    vx3d::setLogEnabled(false);
    writePrivateTempFile("objects/fuzz.lwo", data, size);
    static const auto model = vx3d::readLWSText(kScene, "fuzz.lws");
    if (!model) {
        __builtin_trap();  // the fixed scene must read
    }
    VX3DScene* scene = vx3d::buildSceneFromLWS(*model, privateTempFolder(), 1.0f);
    for (int i = 0; i < scene->getNodeCount(); ++i) {
        VX3DNode* node = scene->getNode(i);
        VX3DNodeMatrixCache cache;
        node->getWorldMatrix(0, cache);
        node->release();
    }
    scene->release();
    return 0;
}
