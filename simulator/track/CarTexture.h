#pragma once
#include <cstdint>
#include <string>

namespace vx3d {
class Texture;
}

// A car texture blended with the colour: folder\name when name is not empty and that image
// loads, else folder\fallback when a fallback is given. The caller holds one reference to the
// result; null when nothing loads.
vx3d::Texture* loadCarTexture(const std::string& folder, const std::string& name, const std::string& fallback,
                              uint32_t colour, int flags);
