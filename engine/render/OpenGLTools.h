#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"

namespace vx3d {
class Texture;
class VertexProgram;
class FragmentProgram;
} // namespace vx3d

// The engine's GL helpers beside the renderer: a planar shadow matrix, textures made from
// images, from a per-texel function or blank, the mipmap upload of texture creation, normal
// maps, and ARB programs loaded from text files. Objects made from a file are shared: they are
// registered under a key spelling the function and its arguments, and a second request with
// the same arguments returns the first object with its count raised. Every function hands the
// caller one reference and needs the GL context current.
namespace vx3d::opengltools {

// Flattens geometry onto the plane p0 x + p1 y + p2 z + p3 = 0 as seen from the light (a point
// when light[3] is 1, a direction when 0). Column-major: element (row r, column c) is
// s - light[r] plane[c] on the diagonal and -light[r] plane[c] elsewhere, s = plane . light.
void buildShadowMatrix(Matrix4& out, const float plane[4], const float light[4]);

// The image with its alpha folded into colour (Bitmap::mergeAlphaIntoColor with colour and
// mode) as an RGB texture made with flags. Key ">>GLuint>opengltools::getBlendTexture(path,
// colour,flags,mode)", the numbers signed decimal: opaque black is -16777216. Null when the
// image does not load.
Texture* getBlendTexture(const std::string& path, uint32_t colour, int flags, int mode);

// Writes the four bytes R, G, B, A of texel (x, y).
using TexelFunction = void (*)(int width, int height, int x, int y, void* userData, uint8_t* texel);

struct ProceduralTextureDesc {
    int width = 0;
    int height = 0;
    int internalFormat = 0;  // handed to GL unchanged (a format or a component count)
    bool mipmapped = false;
    int wrapS = 0;
    int wrapT = 0;
    TexelFunction texelFunction = nullptr;
    void* userData = nullptr;
};

// Calls the texel function once per texel, row by row from y = 0, and uploads the result.
// Not registered; the texture stays bound. Null for an empty size or no function.
Texture* createProceduralTexture(const ProceduralTextureDesc& desc);

struct BlankTextureDesc {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool sized = false;     // 8-bit-per-channel internal formats (from GL 1.1)
    bool fill = false;      // fill with colour; otherwise the texels are zero
    uint32_t colour = 0;    // bytes in memory order R, G, B, A
};

// A render-target texture with edge clamping and linear filters; unbound afterwards. Not
// registered. Null for an empty size.
Texture* createBlankTexture(const BlankTextureDesc& desc);
// The same on the rectangle target; null at once without rectangle textures.
Texture* createRectangleTexture(const BlankTextureDesc& desc);

// Uploads level 0 and the mipmap chain of the texture bound to target. S3TC formats make
// their levels with gluScaleImage down to edges of 4 and set GL_TEXTURE_BASE_LEVEL and
// GL_TEXTURE_MAX_LEVEL (on GL_TEXTURE_2D); other formats go through gluBuild2DMipmaps.
void uploadTexture(uint32_t target, int internalFormat, int width, int height, const uint8_t* pixels);

// A height image turned into a mipmapped, full-size normal map; RGBA when the low byte of
// keepAlpha is non-zero, else RGB. Key ">>GLuint>opengltools::createNormalTexture(path,
// strength %g,keepAlpha low byte)". Null when the image does not load.
Texture* createNormalTexture(const std::string& path, float strength, int keepAlpha);

// ARB programs compiled from a text file. A program that does not compile is logged (also
// with logging off) and not registered, so the next request reads it again. Null for a
// missing or empty file ("Cannot read vertex program: %s"), a compile error or a driver
// without program entry points.
VertexProgram* getVertexProgramFromFile(const std::string& path);
FragmentProgram* getFragmentProgramFromFile(const std::string& path);

// True when the last program string compiled (no error position); otherwise logs the
// position and the driver's error text, even while logging is off.
bool reportVertexProgramError();
bool reportFragmentProgramError();

} // namespace vx3d::opengltools
