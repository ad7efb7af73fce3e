#pragma once
#include <cstdint>

#include "engine/core/VX3DObject.h"
#include "engine/image/PNGBitmap.h"

namespace vx3d {
class File;
}

// A light-map image owned by a scene and referenced by its materials. An image that does not
// decode leaves the bitmap empty (0 x 0); the renderer treats such a map as absent.
class VX3DLightMap : public VX3DObject {
public:
    // Decodes the file as PNG; the result is not reported. A null file gives an empty bitmap.
    explicit VX3DLightMap(vx3d::File* file);

    // Opens the file for writing and stores the image as RGBA PNG; nothing is written when it
    // does not open. True when the image was written whole.
    bool writePNG(vx3d::File* file);

    // Unique for the life of the process, never reused: caches key a light map's texture by
    // it, because an address can come back for a later light map and find the old texture.
    uint64_t getSerialNumber() const { return serialNumber; }

    vx3d::PNGBitmap bitmap;

private:
    const uint64_t serialNumber;
};
