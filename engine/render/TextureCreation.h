#pragma once
#include <cstdint>

namespace vx3d {

class Bitmap;
class Texture;

// Texture creation flags (bits).
enum TextureFlag : int {
    kTextureMipmaps = 1,
    kTextureKeepSize = 2,  // no size divisor, no minimum edge
    kTextureDxt1 = 4,      // S3TC DXT1 for RGB
    kTextureDxt3 = 8,      // DXT3 for RGBA
    kTextureDxt5 = 16,     // DXT5 for RGBA
    kTextureNearest = 32,  // nearest-texel filtering instead of linear
};

// What the pixels become.
enum TexturePixelKind : int {
    kPixelsRgb = 1,
    kPixelsRgba = 2,
    kPixelsLuminance = 3,
    kPixelsLuminanceAlpha = 4,
    kPixelsAutomatic = 5,  // RGBA when some alpha is below 255, else RGB
};

struct TextureSize {
    int width = 0;
    int height = 0;
};

// The uploaded size of a source image: unless kTextureKeepSize, each edge divided by the
// divisor (halved for RGBA when it is 4 or more) and raised to the minimum edge, never above
// the source's; then rounded down to a power of two (at least 1) and capped at the largest
// texture the renderer takes.
TextureSize computeTextureSize(int sourceWidth, int sourceHeight, bool rgba, int flags, int divisor,
                               int minimumEdge, int maxTextureSize);

// The GL internal format for a kind and its flags: S3TC when the renderer has it and both
// edges are multiples of 4; otherwise by kind at the texture colour depth (16 or 32 bits), or
// the plain component count below GL 1.1.
int chooseTextureFormat(int kind, int flags, int width, int height, bool hasS3tc, int colorDepth, int glVersion);

// A new GL texture (count 1, not registered) from RGBA pixels, row by row, bottom row first,
// sized by computeTextureSize with the engine's texture values and scaled with gluScaleImage
// when that size differs. Null for an empty size or a failed scaling. Leaves the texture bound
// to GL_TEXTURE_2D; the bindTexture cache is not told.
Texture* createTextureFromPixels(const uint8_t* pixels, int width, int height, int flags, int kind);
Texture* createTextureFromBitmap(const Bitmap& bitmap, int flags, int kind);

} // namespace vx3d
