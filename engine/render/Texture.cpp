/*
 * Deletes the GL texture along with its owner, which needs the texture's context to be current.
 */
#include "engine/render/Texture.h"

#include "engine/render/GL.h"

namespace vx3d {

Texture::~Texture() {
    glDeleteTextures(1, &name);
}

} // namespace vx3d
