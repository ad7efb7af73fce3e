#pragma once
// An image of any size shown through power-of-two texture tiles (older drivers cap the texture
// size and want power-of-two edges). Without edge clamping every tile carries a one-pixel border
// copied from its neighbours so that linear filtering matches across the seams; with it,
// neighbouring tiles share two pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace vx3d {
class Bitmap;
}

namespace vx3d::gui {

class Picture {
public:
    Picture();  // empty; the edge-clamp flag from the renderer's capabilities
    virtual ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Replaces the tiles with the image at the path; false (and empty) when it cannot be loaded.
    bool load(const std::string& path, bool keepAlpha);
    bool loadFromBitmap(const Bitmap& image, bool keepAlpha);
    void freeTextures();

    int32_t getImageWidth() const { return imageWidth_; }
    int32_t getImageHeight() const { return imageHeight_; }
    bool isEmpty() const { return textures_.empty(); }
    bool hasEdgeClamp() const { return edgeClamp_; }
    const std::vector<uint32_t>& getTextures() const { return textures_; }  // column + row x columns
    const std::vector<int32_t>& getTileWidths() const { return tileWidths_; }
    const std::vector<int32_t>& getTileHeights() const { return tileHeights_; }

    // Power-of-two tile sizes, none above maxSize, covering an image length.
    static std::vector<int32_t> splitIntoTextureSizes(int32_t length, int32_t maxSize, bool edgeClamp);
    // Fills one tile (tileWidth x tileHeight RGBA texels) whose first image pixel is
    // (startX, startY), repeating edge pixels into the border and past the image's end.
    static void copyTile(const uint8_t* imageRgba, int32_t imageWidth, int32_t imageHeight,
                         int32_t startX, int32_t startY, int32_t tileWidth, int32_t tileHeight,
                         bool edgeClamp, uint8_t* tileRgba);

private:
    std::vector<uint32_t> textures_;
    std::vector<int32_t> tileWidths_;
    std::vector<int32_t> tileHeights_;
    int32_t imageWidth_ = 0;
    int32_t imageHeight_ = 0;
    bool edgeClamp_;
};

}  // namespace vx3d::gui
