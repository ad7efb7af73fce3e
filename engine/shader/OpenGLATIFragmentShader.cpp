/*
 * Switches ATI fragment shaders on and off and feeds their constants through two GL extensions
 * behind one interface. Each object deletes its GL shader on destruction, so the context must be
 * current then.
 */
#include "engine/shader/OpenGLATIFragmentShader.h"

#include "engine/render/GL.h"

namespace vx3d::opengltools {
namespace {

// A negative index would name some other GL enum.
bool isConstantIndex(int index) { return index >= 0 && index < 8; }

} // namespace

OpenGLATIFragmentShaderImpl::~OpenGLATIFragmentShaderImpl() { glDeleteFragmentShaderATI(name); }

void OpenGLATIFragmentShaderImpl::bind() {
    glBindFragmentShaderATI(name);
    glEnable(GL_FRAGMENT_SHADER_ATI);
}

void OpenGLATIFragmentShaderImpl::unbind() {
    glDisable(GL_FRAGMENT_SHADER_ATI);
    glBindFragmentShaderATI(0);
}

void OpenGLATIFragmentShaderImpl::setConstant(int index, const float values[4]) {
    if (isConstantIndex(index)) {
        // The constant enums are consecutive: index 3 gives GL_CON_3_ATI.
        glSetFragmentShaderConstantATI(GL_CON_0_ATI + static_cast<GLuint>(index), values);
    }
}

OpenGLATITextFragmentShaderImpl::~OpenGLATITextFragmentShaderImpl() {
    const GLuint names[1] = {name};
    glDeleteProgramsARB(1, names);
}

void OpenGLATITextFragmentShaderImpl::bind() {
    glEnable(GL_TEXT_FRAGMENT_SHADER_ATI);
    glBindProgramARB(GL_TEXT_FRAGMENT_SHADER_ATI, name);
}

void OpenGLATITextFragmentShaderImpl::unbind() {
    glBindProgramARB(GL_TEXT_FRAGMENT_SHADER_ATI, 0);
    glDisable(GL_TEXT_FRAGMENT_SHADER_ATI);
}

void OpenGLATITextFragmentShaderImpl::setConstant(int index, const float values[4]) {
    if (isConstantIndex(index)) {
        // Environment parameters belong to the target, not to one program, so a value set here is
        // seen by every text shader that reads it.
        glProgramEnvParameter4fvARB(GL_TEXT_FRAGMENT_SHADER_ATI, static_cast<GLuint>(index), values);
    }
}

} // namespace vx3d::opengltools
