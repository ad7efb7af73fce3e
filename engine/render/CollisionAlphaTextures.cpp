/*
 * Shares alpha-bit textures through one map keyed by image path: a lookup answers from the map or
 * loads the bitmap and records the outcome.
 */
#include "engine/render/CollisionAlphaTextures.h"

#include <map>
#include <memory>

#include "engine/files/BitmapLoader.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"

namespace vx3d {
namespace {

// Path to texture, or null for a path that failed; one reference held on each texture.
std::map<std::string, VX3DCollisionAlphaBitTexture*>& alphaTextureCache() {
    static std::map<std::string, VX3DCollisionAlphaBitTexture*> cache;
    return cache;
}

} // namespace

VX3DCollisionAlphaBitTexture* findCollisionAlphaTexture(const std::string& path) {
    auto& cache = alphaTextureCache();
    // The key is the path as spelled, so two spellings of one file are loaded and cached apart.
    const auto found = cache.find(path);
    if (found != cache.end()) {
        if (found->second != nullptr) {
            ++found->second->refCount;
        }
        return found->second;
    }
    VX3DCollisionAlphaBitTexture* texture = nullptr;
    std::unique_ptr<Bitmap> bitmap = loadBitmap(path);
    if (bitmap) {
        texture = new VX3DCollisionAlphaBitTexture(bitmap->getWidth(), bitmap->getHeight(), bitmap->getPixels());
        ++texture->refCount;  // the cache's
    }
    cache.emplace(path, texture);
    return texture;
}

// Textures held elsewhere outlive this call, but a later lookup of the same path then makes a
// second, separate texture.
void clearCollisionAlphaTextures() {
    auto& cache = alphaTextureCache();
    for (auto& [path, texture] : cache) {
        if (texture != nullptr) {
            texture->release();
        }
    }
    cache.clear();
}

} // namespace vx3d
