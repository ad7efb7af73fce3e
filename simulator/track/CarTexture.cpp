/*
 * Loads a car texture blended with a colour, trying the wanted name first and then a fallback in
 * the same folder.
 */
#include "simulator/track/CarTexture.h"

#include "engine/platform/PathHelpers.h"
#include "engine/render/OpenGLTools.h"

namespace {

vx3d::Texture* blendTexture(const std::string& folder, const std::string& name, uint32_t colour, int flags) {
    // Copied because appendPath changes its argument in place.
    std::string path = folder;
    vx3d::system::appendPath(path, name);
    return vx3d::opengltools::getBlendTexture(path, colour, flags, 0);
}

} // namespace

vx3d::Texture* loadCarTexture(const std::string& folder, const std::string& name, const std::string& fallback,
                              uint32_t colour, int flags) {
    if (!name.empty()) {
        if (vx3d::Texture* texture = blendTexture(folder, name, colour, flags)) {
            return texture;
        }
    }
    // Reached with an empty name as well as after a failed load.
    if (fallback.empty()) {
        return nullptr;
    }
    return blendTexture(folder, fallback, colour, flags);
}
