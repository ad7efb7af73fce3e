/*
 * Uploads RGBA pixels with their mipmaps to the bound texture. Other formats leave the whole chain
 * to gluBuild2DMipmaps; for S3TC ones each level is scaled and uploaded here, halving the level
 * before it.
 */
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"

namespace vx3d::opengltools {
namespace {

bool isS3tcFormat(int format) {
    return format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
           format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

} // namespace

void uploadTexture(uint32_t target, int internalFormat, int width, int height, const uint8_t* pixels) {
    if (!isS3tcFormat(internalFormat)) {
        gluBuild2DMipmaps(target, internalFormat, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    glTexImage2D(target, 0, internalFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Compressed blocks are 4 x 4 texels: the chain stops before an edge below 4.
    int level = 0;
    const uint8_t* source = pixels;
    std::vector<uint8_t> buffers[2];  // each level scales from the one before
    // A 64 x 16 image gives 32 x 8 and 16 x 4, then stops because 4 / 2 is below 4; level ends at
    // 2.
    while (width / 2 >= 4 && height / 2 >= 4) {
        const int nextWidth = width / 2;
        const int nextHeight = height / 2;
        // source may still point into the buffer filled in the last round, so the new level goes
        // into the other one.
        std::vector<uint8_t>& next = buffers[level % 2];
        next.assign(pixelBytes(nextWidth, nextHeight), 0);
        gluScaleImage(GL_RGBA, width, height, GL_UNSIGNED_BYTE, source, nextWidth, nextHeight, GL_UNSIGNED_BYTE,
                      next.data());
        ++level;
        glTexImage2D(target, level, internalFormat, nextWidth, nextHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        source = next.data();
        width = nextWidth;
        height = nextHeight;
    }
    // Without this limit GL would expect levels down to 1 x 1 and treat the shorter chain as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

} // namespace vx3d::opengltools
