#pragma once
#include <cstdint>

#include "engine/core/SharedResourceObject.h"

namespace vx3d::opengltools {

// A pixel shader on ATI hardware, made by loadPixelShader. Constants 0 to 7 that the program
// does not define itself are read from what setConstant set; the program's own are fixed.
// Not registered; the loader's caller owns the one reference. Call bind and unbind in pairs
// around drawing; setConstant works bound or not.
class OpenGLATIFragmentShader : public SharedResourceObject {
public:
    virtual void bind() = 0;
    virtual void unbind() = 0;
    // values: red, green, blue, alpha. Indices outside 0 to 7 are ignored.
    virtual void setConstant(int index, const float values[4]) = 0;
};

// Built with GL_ATI_fragment_shader's calls; name is the fragment shader.
class OpenGLATIFragmentShaderImpl : public OpenGLATIFragmentShader {
public:
    explicit OpenGLATIFragmentShaderImpl(uint32_t name) : name(name) {}
    ~OpenGLATIFragmentShaderImpl() override;

    void bind() override;
    void unbind() override;
    void setConstant(int index, const float values[4]) override;

    uint32_t name = 0;
};

// Compiled from GL_ATI_text_fragment_shader's program text; name is the ARB program.
class OpenGLATITextFragmentShaderImpl : public OpenGLATIFragmentShader {
public:
    explicit OpenGLATITextFragmentShaderImpl(uint32_t name) : name(name) {}
    ~OpenGLATITextFragmentShaderImpl() override;

    void bind() override;
    void unbind() override;
    void setConstant(int index, const float values[4]) override;

    uint32_t name = 0;
};

} // namespace vx3d::opengltools
