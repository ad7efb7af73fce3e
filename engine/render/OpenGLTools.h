#pragma once
#include <cstdint>

namespace vx3d::opengltools {

// Uploads level 0 and the mipmap chain of the texture bound to target. S3TC formats make
// their levels with gluScaleImage down to edges of 4 and set GL_TEXTURE_BASE_LEVEL and
// GL_TEXTURE_MAX_LEVEL (on GL_TEXTURE_2D); other formats go through gluBuild2DMipmaps.
void uploadTexture(uint32_t target, int internalFormat, int width, int height, const uint8_t* pixels);

} // namespace vx3d::opengltools
