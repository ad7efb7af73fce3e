/*
 * Turns four-byte RGBA pixels into a GL texture: it settles the pixel kind, computes the size,
 * rescales if that differs from the source, picks an internal format and uploads.
 * computeTextureSize and chooseTextureFormat get their limits and options as arguments, while
 * createTextureFromPixels reads them from the engine options and the capability record. The kind
 * steers only the size and the internal format; the data handed to GL stays RGBA throughout. A GL
 * context must be current.
 */
#include "engine/render/TextureCreation.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/util/PowerOfTwo.h"

namespace vx3d {
namespace {

int fitEdge(int source, int divided, int minimumEdge, int maxTextureSize, bool keepSize) {
    int edge = source;
    if (!keepSize) {
        // The minimum is capped by the source, so small images are not enlarged. With a minimum of
        // 128, an edge of 512 divided to 64 comes back up to 128, while 50 divided to 12 stays at
        // 50 and is then rounded down to 32.
        edge = std::max(divided, std::min(minimumEdge, source));
    }
    // Integer division can reach 0, as 2 / 4 does with a minimum of 0, but a texture needs at
    // least one texel.
    if (edge <= 0) {
        return 1;
    }
    edge = static_cast<int>(floorPowerOfTwo(static_cast<uint32_t>(edge)));
    // The size limit holds even when kTextureKeepSize skips the divisor, and a limit of 0 still
    // yields an edge of 1.
    return std::min(edge, std::max(maxTextureSize, 1));
}

} // namespace

TextureSize computeTextureSize(int sourceWidth, int sourceHeight, bool rgba, int flags, int divisor,
                               int minimumEdge, int maxTextureSize) {
    const bool keepSize = (flags & kTextureKeepSize) != 0;
    int d = std::max(divisor, 1);
    // Images with alpha are shrunk less: a divisor of 4 becomes 2 and 8 becomes 4, while 2 stays.
    // With a low minimum, a 256-texel edge gives 128 for RGBA but 64 for RGB.
    if (rgba && d >= 4) {
        d /= 2;
    }
    return TextureSize{fitEdge(sourceWidth, sourceWidth / d, minimumEdge, maxTextureSize, keepSize),
                       fitEdge(sourceHeight, sourceHeight / d, minimumEdge, maxTextureSize, keepSize)};
}

int chooseTextureFormat(int kind, int flags, int width, int height, bool hasS3tc, int colorDepth, int glVersion) {
    // S3TC stores blocks of 4 x 4 texels, so both edges must be multiples of 4. Other sizes, and
    // flags that do not fit the kind, fall through to the uncompressed formats.
    if (hasS3tc && width >= 4 && height >= 4 && width % 4 == 0 && height % 4 == 0) {
        if ((flags & kTextureDxt1) != 0 && kind == kPixelsRgb) {
            return GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        }
        if ((flags & kTextureDxt3) != 0 && kind == kPixelsRgba) {
            return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        }
        if ((flags & kTextureDxt5) != 0 && kind == kPixelsRgba) {
            return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        }
    }
    // OpenGL 1.0 takes a plain component count, 1 to 4, as the internal format; the named formats
    // came with 1.1, stored here as 11.
    const bool sized = glVersion >= 11;
    switch (kind) {
    case kPixelsRgba: return !sized ? 4 : colorDepth == 32 ? GL_RGBA8 : GL_RGBA4;
    case kPixelsLuminance: return sized ? GL_LUMINANCE : 1;
    case kPixelsLuminanceAlpha: return sized ? GL_LUMINANCE_ALPHA : 2;
    default: return !sized ? 3 : colorDepth == 32 ? GL_RGB8 : GL_RGB;
    }
}

Texture* createTextureFromPixels(const uint8_t* pixels, int width, int height, int flags, int kind) {
    int alphaClass = -1;
    if (kind == kPixelsAutomatic) {
        alphaClass = classifyAlpha(pixels, width, height);
        // Settled before the size and the format are computed, since both depend on the kind.
        // Opaque pixels go up as RGB.
        kind = alphaClass == 1 || alphaClass == 2 ? kPixelsRgba : kPixelsRgb;
    }
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        return nullptr;
    }
    const RendererCapabilities& caps = getRendererCapabilities();
    const TextureSize size = computeTextureSize(width, height, kind == kPixelsRgba, flags, getTextureSizeDivisor(),
                                                getMinimumTextureEdge(), caps.maxTextureSize);
    std::vector<uint8_t> scaled;
    const uint8_t* upload = pixels;
    if (size.width != width || size.height != height) {
        scaled.assign(pixelBytes(size.width, size.height), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // gluScaleImage returns 0 on success. A failure leaves before a texture name is generated,
        // so there is nothing to delete.
        if (gluScaleImage(GL_RGBA, width, height, GL_UNSIGNED_BYTE, pixels, size.width, size.height,
                          GL_UNSIGNED_BYTE, scaled.data()) != 0) {
            return nullptr;
        }
        upload = scaled.data();
    }
    const int format = chooseTextureFormat(kind, flags, size.width, size.height, caps.hasS3tc, getTextureColorDepth(),
                                           caps.glVersion);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const GLint filter = (flags & kTextureNearest) != 0 ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if ((flags & kTextureMipmaps) != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        isTrilinearFilteringEnabled() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        opengltools::uploadTexture(GL_TEXTURE_2D, format, size.width, size.height, upload);
    } else {
        // GL's default minifying filter expects mipmaps, so a texture with only level 0 would be
        // incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, upload);
    }
    // Records the uploaded size, not the source's: a 300-texel edge kept at full size reads 256
    // here.
    return new Texture(name, size.width, size.height, alphaClass);
}

Texture* createTextureFromBitmap(const Bitmap& bitmap, int flags, int kind) {
    return createTextureFromPixels(bitmap.getPixels(), bitmap.getWidth(), bitmap.getHeight(), flags, kind);
}

} // namespace vx3d
