#pragma once
#include "engine/math/Vector3.h"

namespace vx3d {
class Texture;
}

// The distant landscape band: one 1024 x 256 image cut into four 256 x 256 textures that
// stand around the eye, 500 units away, from 10 below to 50 above it, each covering 90
// degrees (the image's left to right running clockwise seen from above). Drawn with alpha
// test so the silhouette's sky stays transparent. Any other image size switches it off.
class BackgroundPanorama {
public:
    static constexpr int kImageWidth = 1024;
    static constexpr int kImageHeight = 256;

    BackgroundPanorama();  // load()
    ~BackgroundPanorama();  // release()
    BackgroundPanorama(const BackgroundPanorama&) = delete;
    BackgroundPanorama& operator=(const BackgroundPanorama&) = delete;

    // Reads "sim.background.texture.enabled" (default true) and "sim.background.texture.path".
    void load();
    void release();
    void draw(const vx3d::Vector3& eye);

    vx3d::Texture* textures[4] = {};
    bool enabled = false;
};
