#pragma once
#include <string>

class VX3DCollisionAlphaBitTexture;

namespace vx3d {

// The alpha-bit texture of the image at path, with a reference for the caller, or null when
// the image does not load. Every path is loaded once: the result (a texture or the failure) is
// cached until clearCollisionAlphaTextures, so a missing image is not looked for again.
VX3DCollisionAlphaBitTexture* findCollisionAlphaTexture(const std::string& path);

// Gives back the cache's reference on every texture and forgets every path.
void clearCollisionAlphaTextures();

} // namespace vx3d
