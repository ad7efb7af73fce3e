/*
 * Loads, binds and releases optional textures, with a null pointer standing for no texture
 * throughout.
 */
#include "simulator/scenery/EquipmentTextures.h"

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "model/services/GlobalServices.h"

vx3d::Texture* loadPropertyTexture(const char* key, const std::string& name, int kind, int flags) {
    const Properties* properties = getGlobalProperties();
    const char* path = properties != nullptr ? properties->getString(key) : nullptr;
    // A missing property and an empty one both end here, before the loader is asked.
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return vx3d::loadTexture(name, kind, flags, path);
}

void bindTextureOrNone(const vx3d::Texture* texture) {
    if (texture != nullptr) {
        vx3d::bindTexture(texture->name);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    vx3d::bindTexture(0);
}

void releaseTexture(vx3d::Texture*& texture) {
    if (texture != nullptr) {
        texture->release();
        // Clearing the caller's pointer makes a second call do nothing instead of releasing twice.
        texture = nullptr;
    }
}
