#pragma once
#include <string>

namespace vx3d {
class Texture;
}

// Textures of the ride equipment, named by global properties.

// The texture of the path the property holds, shared under name (loadTexture); null when the
// property is missing or empty or the image does not load. The caller owns the reference.
vx3d::Texture* loadPropertyTexture(const char* key, const std::string& name, int kind, int flags);

// Binds the texture, or GL texture 0 when there is none (the bind cache forgets its record).
void bindTextureOrNone(const vx3d::Texture* texture);

// Releases the texture and clears the slot.
void releaseTexture(vx3d::Texture*& texture);
