/*
 * Shares textures by name through the resource registry and remembers the last bound GL name.
 * loadTexture asks the registry first and reads the image only on a miss, then registers the new
 * texture so the next load of that name finds it. bindTexture works on separate state, one static
 * name, and skips the GL call when the same name is bound again.
 */
#include "engine/render/TextureLoading.h"

#include <memory>

#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/BitmapLoader.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"

namespace vx3d {
namespace {

uint32_t& boundTextureName() {
    static uint32_t name = 0;
    return name;
}

} // namespace

std::string getTextureKey(const std::string& name) { return ">>vx3d::Texture*>vx3d::Texture(" + name; }

Texture* findRegisteredTexture(const std::string& key) {
    SharedResourceObject* found = findSharedResource(key);
    if (found == nullptr) {
        return nullptr;
    }
    if (auto* texture = dynamic_cast<Texture*>(found)) {
        return texture;
    }
    // findSharedResource has raised the object's count, so one of the wrong type is released here;
    // otherwise that extra reference would keep it alive.
    found->release();
    return nullptr;
}

Texture* findTexture(const std::string& name) { return findRegisteredTexture(getTextureKey(name)); }

void registerTexture(const std::string& name, Texture* texture) {
    if (texture != nullptr) {
        registerSharedResource(texture, getTextureKey(name));
    }
}

Texture* loadTexture(const std::string& name, int kind, int flags, const std::string& path) {
    // An empty name skips both the lookup and the registration, so such a texture is loaded anew
    // on each call.
    if (!name.empty()) {
        if (Texture* found = findTexture(name)) {
            return found;
        }
    }
    if (path.empty()) {
        return nullptr;
    }
    std::unique_ptr<Bitmap> image = loadBitmap(path);
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        return nullptr;
    }
    Texture* texture = createTextureFromPixels(image->getPixels(), image->getWidth(), image->getHeight(), flags, kind);
    if (texture != nullptr && !name.empty()) {
        registerTexture(name, texture);
    }
    return texture;
}

void bindTexture(uint32_t glName) {
    uint32_t& bound = boundTextureName();
    if (glName == bound) {
        return;
    }
    bound = glName;
    if (glName != 0) {
        glBindTexture(GL_TEXTURE_2D, glName);
    }
}

} // namespace vx3d
