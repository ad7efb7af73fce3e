#include "model/catalogue/geometry/TrackPartRenderObject.h"

#include <cfloat>

#include "engine/core/TypedObjectCache.h"
#include "engine/files/DataFile.h"
#include "engine/files/ModelLoader.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DScene.h"
#include "model/services/ColorScheme.h"

namespace {

// The part as read and coloured, one per path and colours, held by the named-object cache
// (a reference for the caller); null when the file does not load. A track places the same
// few parts at every rail connector, so each file is read once; the cached scene is never
// changed afterwards: every connector's object is built from it through its own frame.
VX3DScene* loadColouredPart(const std::string& path, const ColorScheme& scheme) {
    std::string key = ">>VX3DScene>createTrackPartRenderObject>>" + path + ">>";
    for (uint32_t colour : scheme.colors) {
        key += std::to_string(colour);
        key += '>';
    }
    if (VX3DScene* cached = vx3d::findCachedObjectOf<VX3DScene>(key)) {
        return cached;
    }
    // A part a track style does without (a connector variant not installed) is simply not
    // drawn; the model loader would log its absence once for every connector.
    if (!vx3d::openDataFile(path)) {
        return nullptr;
    }
    VX3DScene* scene = vx3d::loadModel(path, false, true, 1.0f, true);
    if (scene == nullptr) {
        return nullptr;
    }
    applyColorScheme(*scene, scheme, false);
    vx3d::addCachedObject(key, scene);
    return scene;
}

} // namespace

VX3DRenderObject* createTrackPartRenderObject(const std::string& path, const vx3d::Matrix4& frame,
                                              const uint32_t colours[9], bool overrideSupport,
                                              uint32_t supportColour) {
    ColorScheme scheme;
    for (int i = 0; i < kTrackColorCount; ++i) {
        scheme.colors[static_cast<size_t>(i)] = colours[i];
    }
    if (overrideSupport) {
        scheme.colors[kColorSupports] = supportColour;
    }
    VX3DScene* scene = loadColouredPart(path, scheme);
    if (scene == nullptr) {
        return nullptr;
    }
    auto* object = new VX3DRenderObject(false);
    object->build(2, *scene, &frame, false, FLT_MAX);
    scene->release();
    return object;
}
