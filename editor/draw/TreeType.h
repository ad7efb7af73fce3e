#pragma once
#include "engine/core/VX3DRef.h"
#include "engine/render/Texture.h"

// One tree kind of the scenery table: its crossed-quad texture, the optional texture seen from
// above ("_TOP"), and the sizes in metres. Textures are counted; null when missing.
struct TreeType {
    vx3d::VX3DRef<vx3d::Texture> texture;
    vx3d::VX3DRef<vx3d::Texture> topTexture;
    float width = 0.0f;
    float height = 0.0f;
    float topSize = 0.0f;
    float topHeight = 0.0f;
};
