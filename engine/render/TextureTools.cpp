/*
 * Builds textures from image files, from a per-texel callback and from a single colour. Those made
 * from files are registered under a key that spells out the path and the parameters, so a later
 * request with equal arguments gets the same texture without reading the file again. Callback and
 * blank textures are not registered here, and each successful call makes a new GL texture. Bad
 * sizes, images that do not load and missing rectangle support give null.
 */
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/BitmapLoader.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"

namespace vx3d::opengltools {
namespace {

// Passes the texture through so that a creator's result can be registered and returned in one
// expression; a null one stays null and leaves no entry.
Texture* registered(Texture* texture, const std::string& key) {
    if (texture != nullptr) {
        registerSharedResource(texture, key);
    }
    return texture;
}

// "%g" without the process locale.
std::string formatShortest(double value) {
    char text[32];
    // Six significant digits are kept, so 0.5 becomes "0.5" and values that agree to six digits
    // share a key. to_chars writes no terminating zero, hence the string is built from the end
    // pointer.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

bool validSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageEdge && height <= kMaxImageEdge;
}

Texture* createBlankOn(GLenum target, const BlankTextureDesc& desc) {
    if (!validSize(desc.width, desc.height)) {
        return nullptr;
    }
    // Sized formats such as GL_RGBA8 came with GL 1.1; below that the plain component count, 4 or
    // 3, is passed as the format.
    const bool sized = desc.sized && getRendererCapabilities().glVersion >= 11;
    const GLint format = desc.hasAlpha ? (sized ? GL_RGBA8 : 4) : (sized ? GL_RGB8 : 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Unfilled texels start as zero rather than whatever the heap held.
    std::vector<uint32_t> texels(static_cast<size_t>(desc.width) * desc.height, 0u);
    if (desc.fill) {
        // The colour's bytes in memory order R, G, B, A, whatever the machine's byte order.
        const uint8_t bytes[4] = {static_cast<uint8_t>(desc.colour), static_cast<uint8_t>(desc.colour >> 8),
                                  static_cast<uint8_t>(desc.colour >> 16), static_cast<uint8_t>(desc.colour >> 24)};
        // A colour of 0x80FF0000 gives each texel R 0, G 0, B 255 and A 128.
        for (uint32_t& texel : texels) {
            std::memcpy(&texel, bytes, 4);
        }
    }
    glTexImage2D(target, 0, format, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(target, 0);
    return new Texture(name, desc.width, desc.height, -1);
}

} // namespace

Texture* getBlendTexture(const std::string& path, uint32_t colour, int flags, int mode) {
    // Room for the longest case: three numbers of 11 characters, three commas, the parenthesis and
    // the terminator make 38.
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, ",%d,%d,%d)", static_cast<int32_t>(colour), flags, mode);
    const std::string key = ">>GLuint>opengltools::getBlendTexture(" + path + numbers;
    if (Texture* found = findRegisteredTexture(key)) {
        return found;
    }
    std::unique_ptr<Bitmap> image = loadBitmap(path);
    if (!image) {
        return nullptr;
    }
    image->mergeAlphaIntoColor(colour, mode);
    if (image->getWidth() <= 0 || image->getHeight() <= 0) {
        return nullptr;
    }
    // The upload asks for RGB, so alpha affects the result only through the merge above. The key
    // holds colour and mode because both change the merged pixels.
    return registered(createTextureFromPixels(image->getPixels(), image->getWidth(), image->getHeight(), flags, kPixelsRgb),
                      key);
}

Texture* createProceduralTexture(const ProceduralTextureDesc& desc) {
    if (!validSize(desc.width, desc.height) || desc.texelFunction == nullptr) {
        return nullptr;
    }
    std::vector<uint8_t> texels(pixelBytes(desc.width, desc.height));
    for (int y = 0; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            // A texel takes four bytes: in a texture 4 wide, x 2 of row 1 starts at byte (1 * 4 +
            // 2) * 4 = 24.
            desc.texelFunction(desc.width, desc.height, x, y, desc.userData,
                               texels.data() + (static_cast<size_t>(y) * desc.width + x) * 4);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, desc.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, desc.wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (desc.mipmapped) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gluBuild2DMipmaps(GL_TEXTURE_2D, desc.internalFormat, desc.width, desc.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          texels.data());
    } else {
        // GL's default minifying filter needs mipmaps, and with level 0 alone the texture would be
        // incomplete, so a filter without mipmaps is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, desc.internalFormat, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
    }
    return new Texture(name, desc.width, desc.height, -1);
}

Texture* createBlankTexture(const BlankTextureDesc& desc) { return createBlankOn(GL_TEXTURE_2D, desc); }

Texture* createRectangleTexture(const BlankTextureDesc& desc) {
    if (!getRendererCapabilities().hasRectangleTextures) {
        return nullptr;
    }
    return createBlankOn(GL_TEXTURE_RECTANGLE_NV, desc);
}

Texture* createNormalTexture(const std::string& path, float strength, int keepAlpha) {
    // Only the low byte counts: 256 acts as 0 and yields RGB. The byte itself goes into the key,
    // so 1 and 2 are registered separately though both yield RGBA.
    const int alpha = keepAlpha & 0xFF;
    const std::string key = ">>GLuint>opengltools::createNormalTexture(" + path + "," +
                            formatShortest(static_cast<double>(strength)) + "," + std::to_string(alpha) + ")";
    if (Texture* found = findRegisteredTexture(key)) {
        return found;
    }
    std::unique_ptr<Bitmap> image = loadBitmap(path);
    if (!image) {
        return nullptr;
    }
    image->makeNormalMap(strength, true);
    return registered(createTextureFromBitmap(*image, kTextureMipmaps | kTextureKeepSize, alpha != 0 ? kPixelsRgba : kPixelsRgb),
                      key);
}

} // namespace vx3d::opengltools
