#pragma once
#include <cstdint>
#include <string>

namespace vx3d {

class Texture;

// Textures shared by name. A name's registry key is ">>vx3d::Texture*>vx3d::Texture(" followed
// by the name exactly as given (no closing parenthesis; case and separators untouched), so
// every loader that names a texture the same way shares one GL texture. Main thread, GL
// context current.

// The registry key of a texture name.
std::string getTextureKey(const std::string& name);

// The texture registered under key with its count raised, or null. An object of another kind
// under that key is given back and ignored.
Texture* findRegisteredTexture(const std::string& key);

// findRegisteredTexture of the name's texture key.
Texture* findTexture(const std::string& name);
// Registers the texture under the name's key (the first registration wins); null is ignored.
void registerTexture(const std::string& name, Texture* texture);

// The texture registered under name; otherwise, when a path is given, the image at path
// (loadBitmap) made into a texture with flags and kind (createTextureFromPixels) and, when a
// name is given, registered under it. Null when there is no path, the image does not load or
// is empty, or no texture results. The caller owns one reference in every case, so loading
// one name twice reads the file once and leaves the texture with count 2.
Texture* loadTexture(const std::string& name, int kind, int flags, const std::string& path);

// Binds a GL name to GL_TEXTURE_2D unless it is the one remembered as bound. Binding 0 only
// forgets the remembered name (the GL binding stays); bindTexture(0) at renderer start-up
// clears it. Textures made by createTextureFromPixels leave their own name bound without
// telling this cache.
void bindTexture(uint32_t glName);

} // namespace vx3d
