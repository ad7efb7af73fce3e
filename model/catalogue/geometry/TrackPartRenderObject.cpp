#include "model/catalogue/geometry/TrackPartRenderObject.h"

#include <cfloat>

#include "engine/files/ModelLoader.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DScene.h"
#include "model/services/ColorScheme.h"

VX3DRenderObject* createTrackPartRenderObject(const std::string& path, const vx3d::Matrix4& frame,
                                              const uint32_t colours[9], bool overrideSupport,
                                              uint32_t supportColour) {
    VX3DScene* scene = vx3d::loadModel(path, false, true, 1.0f, true);
    if (scene == nullptr) {
        return nullptr;
    }
    scene->transformMeshes(frame);
    ColorScheme scheme;
    for (int i = 0; i < kTrackColorCount; ++i) {
        scheme.colors[static_cast<size_t>(i)] = colours[i];
    }
    if (overrideSupport) {
        scheme.colors[kColorSupports] = supportColour;
    }
    applyColorScheme(*scene, scheme, false);
    auto* object = new VX3DRenderObject(false);
    object->build(2, *scene, nullptr, false, FLT_MAX);
    scene->release();
    return object;
}
