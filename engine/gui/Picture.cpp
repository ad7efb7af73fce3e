/*
 * Cuts an image into a grid of texture tiles sized to the renderer's texture limit and uploads
 * them. loadFromBitmap splits width and height separately with splitIntoTextureSizes, fills each
 * tile through copyTile and stores the textures row by row. Neighbouring tiles share two pixels,
 * so linear filtering finds real neighbours at a seam. The split, the copy and the wrap mode all
 * depend on the same edgeClamp_ value and have to change together.
 */
#include "engine/gui/Picture.h"

#include <algorithm>
#include <bit>

#include "engine/files/BitmapLoader.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"

namespace vx3d::gui {

// Read once, so the renderer capabilities must be known before a Picture is made.
Picture::Picture() : edgeClamp_(getRendererCapabilities().hasEdgeClamp) {}

Picture::~Picture() { freeTextures(); }

// Without textures no GL call is made, so an empty picture can be cleared or destroyed without a
// context.
void Picture::freeTextures() {
    if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    textures_.clear();
    tileWidths_.clear();
    tileHeights_.clear();
    imageWidth_ = imageHeight_ = 0;
}

// Takes the largest power of two that fits, up to maxSize, and adds 2 to the remaining cover for
// each overlap. Length 100 with edge clamp and a limit of 256 gives 64, 32 and 8: 104 texels less
// two overlaps of 2 is 100.
std::vector<int32_t> Picture::splitIntoTextureSizes(int32_t length, int32_t maxSize, bool edgeClamp) {
    std::vector<int32_t> pieces;
    if (length <= 0) return pieces;
    // Below 4 a piece could not cover its own overlap and the cutting would never end.
    maxSize = std::max<int32_t>(maxSize, 4);
    int64_t cover = edgeClamp ? length : int64_t(length) + 2;  // + one border pixel each end
    while (cover > 0) {
        int64_t piece = std::min<int64_t>(std::bit_floor(uint64_t(cover)), maxSize);
        if (piece < cover) cover += 2;  // overlap with the next piece
        if (piece == 2) piece = 4;
        else if (piece == 1) piece = edgeClamp ? 2 : 4;  // only ever the last piece
        pieces.push_back(int32_t(piece));
        cover -= piece;
    }
    // Merge equal pairs while the double still fits.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
                if (pieces[i] == pieces[j] && int64_t(pieces[i]) * 2 <= maxSize) {
                    // Length 5 with edge clamp is first cut into 4, 4 and 2; the two 4s become one
                    // 8 here, which saves a texture. The 2 is then dropped below, because the 8
                    // alone reaches past the image.
                    pieces[i] *= 2;
                    pieces.erase(pieces.begin() + long(j));
                    merged = true;
                }
    }
    // Drop trailing pieces the image never reaches.
    for (bool dropped = true; dropped && pieces.size() > 1;) {
        dropped = false;
        int64_t sum = 0;
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            // A piece gives up one texel at each side that has a neighbour or a border. With edge
            // clamp the first piece has no border at its start and loses just one, so an 8 covers
            // 7 pixels.
            int32_t lost = 2;
            if (edgeClamp) lost = (i == 0) ? 1 : 2;
            sum += pieces[i] - lost;
            if (sum >= length) {
                pieces.pop_back();
                dropped = true;
                break;
            }
        }
    }
    return pieces;
}

// The image must be at least 1 by 1, or the clamp ranges would be upside down; loadFromBitmap
// checks this. Without edge clamp and with startX 0, texels 0 and 1 both show column 0.
void Picture::copyTile(const uint8_t* imageRgba, int32_t imageWidth, int32_t imageHeight,
                       int32_t startX, int32_t startY, int32_t tileWidth, int32_t tileHeight,
                       bool edgeClamp, uint8_t* tileRgba) {
    // With edge clamp texel t shows pixel start + t; without, texel 0 is the border before the
    // start. Past either end the nearest image pixel repeats.
    const int32_t shift = edgeClamp ? 0 : -1;
    for (int32_t ty = 0; ty < tileHeight; ++ty) {
        const int32_t iy = std::clamp(startY + ty + shift, 0, imageHeight - 1);
        const uint8_t* row = imageRgba + size_t(iy) * size_t(imageWidth) * 4;
        uint8_t* out = tileRgba + size_t(ty) * size_t(tileWidth) * 4;
        for (int32_t tx = 0; tx < tileWidth; ++tx) {
            const int32_t ix = std::clamp(startX + tx + shift, 0, imageWidth - 1);
            std::copy_n(row + size_t(ix) * 4, 4, out + size_t(tx) * 4);
        }
    }
}

bool Picture::load(const std::string& path, bool keepAlpha) {
    // The old image goes first, so a failed load leaves the picture empty, with size 0.
    freeTextures();
    std::unique_ptr<Bitmap> image = loadBitmap(path);
    if (!image) return false;
    return loadFromBitmap(*image, keepAlpha);
}

bool Picture::loadFromBitmap(const Bitmap& image, bool keepAlpha) {
    freeTextures();
    if (!image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0) return false;
    imageWidth_ = image.getWidth();
    imageHeight_ = image.getHeight();
    const int32_t maxSize = getRendererCapabilities().maxTextureSize;
    tileWidths_ = splitIntoTextureSizes(imageWidth_, maxSize, edgeClamp_);
    tileHeights_ = splitIntoTextureSizes(imageHeight_, maxSize, edgeClamp_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // With GL_REPEAT, filtering at a tile's rim would blend in the opposite side; the border
    // texels added by the split and copyTile keep that away from the image.
    const GLint wrap = edgeClamp_ ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    textures_.assign(tileWidths_.size() * tileHeights_.size(), 0);
    std::vector<uint8_t> buffer;  // one buffer for every tile, grown when needed
    int32_t startY = 0;
    for (size_t j = 0; j < tileHeights_.size(); ++j) {
        int32_t startX = 0;
        for (size_t i = 0; i < tileWidths_.size(); ++i) {
            const int32_t w = tileWidths_[i], h = tileHeights_[j];
            buffer.resize(std::max(buffer.size(), size_t(w) * size_t(h) * 4));
            copyTile(image.getPixels(), imageWidth_, imageHeight_, startX, startY, w, h, edgeClamp_,
                     buffer.data());
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Four components keep the alpha; with three it is dropped and the texture samples as
            // opaque.
            glTexImage2D(GL_TEXTURE_2D, 0, keepAlpha ? 4 : 3, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         buffer.data());
            textures_[i + j * tileWidths_.size()] = texture;
            // Steps back over the shared pixels: widths 64, 32 and 8 start at 0, 62 and 92, and
            // the last ends at pixel 99 of a 100 wide image.
            startX += w - 2;
        }
        startY += tileHeights_[j] - 2;
    }
    return true;
}

}  // namespace vx3d::gui
