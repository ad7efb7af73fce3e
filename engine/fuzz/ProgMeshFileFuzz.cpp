// Feeds arbitrary bytes to both progressive-mesh readers (the whole object and the scene
// alone): each must load or fail with a text, never crash, hang, index outside a list or
// allocate without bound. GL calls go to a recording backend, so no context is needed.
// Seeds: testdata/models
#include <cstddef>
#include <cstdint>

#include "engine/files/MemCopiedFile.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/scene/VX3DScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) {
        return 0;
    }
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, uint32_t(size),
                                                                    "fuzz.vxpm", "models\\fuzz.vxpm");
    auto* object = new VX3DProgMeshObject(1);
    if (object->load(*file, nullptr, nullptr)) {
        VX3DProgMeshInstance* instance = object->createInstance();
        vx3d::ViewFrustum camera;
        for (float distance : {0.0f, 1e6f, 30.0f}) {
            camera.cameraPosition = instance->sphere.centre;
            camera.cameraPosition.x += distance;
            instance->draw(camera);
            object->setLevel(int(distance));
        }
        instance->release();
    }
    object->release();
    auto* scene = new VX3DScene;
    VX3DSceneFromProgMeshFile(scene).load(*file);
    scene->release();
    vx3d::releaseRenderStatesAndArrays();
    return 0;
}
