/*
 * Turns data names and the "sim.tree" properties into textures and tree kinds for the scene.
 * readTreeTypes walks the numbered kinds and loads both textures of each through loadSceneTexture,
 * the second under the name that topTexturePath builds. A texture that does not load leaves its
 * slot empty and does not drop the kind.
 */
#include "editor/scene/SceneTextures.h"

#include "engine/files/DataName.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/core/Properties.h"

vx3d::Texture* loadSceneTexture(const std::string& name, bool withAlpha) {
    if (name.empty() || !vx3d::acceptDataName(name)) {
        return nullptr;
    }
    return vx3d::loadTexture(name, withAlpha ? vx3d::kPixelsRgba : vx3d::kPixelsRgb, vx3d::kTextureMipmaps, name);
}

std::string topTexturePath(const std::string& path) {
    // "trees/oak.png" gives "trees/oak_TOP.png". In "a.b/oak" the last dot stands before the
    // separator and belongs to the folder, so the result is "a.b/oak_TOP".
    const size_t dot = path.rfind('.');
    const size_t separator = path.find_last_of("/\\");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        return path + "_TOP";
    }
    return path.substr(0, dot) + "_TOP" + path.substr(dot);
}

std::vector<TreeType> readTreeTypes(const Properties& properties) {
    std::vector<TreeType> types;
    for (int kind = 1;; ++kind) {
        const std::string prefix = "sim.tree" + std::to_string(kind) + ".";
        const char* path = properties.getString(prefix + "texture.path");
        if (path == nullptr || path[0] == '\0') {
            break;
        }
        TreeType type;
        if (!properties.getFloat(prefix + "sizex", type.width) || !properties.getFloat(prefix + "sizey", type.height)) {
            continue;
        }
        type.topSize = 1.0f;
        type.topHeight = 1.0f;
        properties.getFloat(prefix + "topsize", type.topSize);
        properties.getFloat(prefix + "topheight", type.topHeight);
        // The load hands over one reference, given back once the kind's own reference holds the
        // texture.
        if (vx3d::Texture* texture = loadSceneTexture(path, true)) {
            type.texture.assign(texture);
            texture->release();
        }
        if (vx3d::Texture* top = loadSceneTexture(topTexturePath(path), true)) {
            type.topTexture.assign(top);
            top->release();
        }
        types.push_back(std::move(type));
    }
    return types;
}
