/*
 * Installs itself as the terrain texture sink when constructed and sets the sink to null when
 * destroyed, not back to an earlier one. Of two alive at once, the later one receives the
 * textures, and destroying either leaves none installed.
 */
#pragma once
#include <vector>

#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// Installed while it lives: keeps the slot and the first pixel of every image handed over.
class RecordingTextureSink : public TerrainTextureSink {
public:
    struct Texture {
        int slot;
        int width;
        int height;
        uint8_t red, green, blue;
    };

    RecordingTextureSink() { setTerrainTextureSink(this); }
    ~RecordingTextureSink() override { setTerrainTextureSink(nullptr); }
    RecordingTextureSink(const RecordingTextureSink&) = delete;
    RecordingTextureSink& operator=(const RecordingTextureSink&) = delete;

    void createTexture(const TerraImage& image, int slot) override {
        // An image with fewer than three pixel values is still recorded, with black as its colour.
        const bool any = image.pixels.size() >= 3;
        textures.push_back({slot, image.width, image.height, any ? image.pixels[0] : uint8_t{0},
                            any ? image.pixels[1] : uint8_t{0}, any ? image.pixels[2] : uint8_t{0}});
    }

    std::vector<Texture> textures;
};

} // namespace terraformer
