// Arbitrary bytes as a LightWave object: reading and building a scene never fault, and whatever
// model comes out can be written, read back and re-written to the same bytes. The bytes are also read with the form length set
// to match their size, so mutations that change the size still reach the chunks.
// Seeds: testdata/lwo2
#include <cstdlib>
#include <vector>

#include "engine/files/ByteOrder.h"
#include "engine/import/ReaderLWO2.h"
#include "engine/import/SceneBuilderLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/scene/VX3DScene.h"

namespace {

void readBuildWrite(const std::vector<uint8_t>& bytes) {
    auto model = vx3d::readLWO2Bytes(bytes, "fuzz");
    if (!model) {
        return;
    }
    VX3DScene* scene = vx3d::buildSceneFromLWO2(*model, "", -1, 1.0f);
    scene->release();
    std::vector<uint8_t> written = vx3d::writeLWO2Bytes(*model);
    if (written.empty()) {
        return;
    }
    auto back = vx3d::readLWO2Bytes(written, "fuzz");
    if (!back || vx3d::writeLWO2Bytes(*back) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<uint8_t> bytes(data, data + size);
    readBuildWrite(bytes);
    if (size >= 8) {
        vx3d::storeUInt32BE(bytes.data() + 4, static_cast<uint32_t>(size - 8));
        readBuildWrite(bytes);
    }
    return 0;
}
