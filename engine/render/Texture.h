#pragma once
#include <cstdint>

#include "engine/core/SharedResourceObject.h"

namespace vx3d {

// An OpenGL texture of the context current at its creation, shared under the keys its creator
// registers it with. The last release deletes the GL texture and leaves the registry.
class Texture : public SharedResourceObject {
public:
    Texture(uint32_t name, int width, int height, int alphaClass = -1)
        : name(name), width(width), height(height), alphaClass(alphaClass) {}
    ~Texture() override;

    uint32_t name = 0;  // the GL texture name
    int width = 0;      // texels, as uploaded
    int height = 0;
    // classifyAlpha of the pixels when made with the automatic pixel kind (0 opaque, 1 only
    // 0 or 255, 2 other alphas); -1 when not computed.
    int alphaClass = -1;
};

} // namespace vx3d
