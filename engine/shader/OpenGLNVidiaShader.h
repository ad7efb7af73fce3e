#pragma once
#include <cstdint>

#include "engine/core/SharedResourceObject.h"

namespace vx3d::opengltools {

// A texture-shader and/or register-combiner program recorded into two display lists of the
// context current at load: one that switches the program on, one that switches it off again.
// Not registered; the loader's caller owns the one reference. Call enable and disable in
// pairs around drawing.
class OpenGLNVidiaShader : public SharedResourceObject {
public:
    OpenGLNVidiaShader(uint32_t enableList, uint32_t disableList) : enableList(enableList), disableList(disableList) {}
    ~OpenGLNVidiaShader() override;

    void enable();
    void disable();

    uint32_t enableList = 0;
    uint32_t disableList = 0;
};

} // namespace vx3d::opengltools
