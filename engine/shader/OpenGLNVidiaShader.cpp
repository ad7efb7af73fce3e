/*
 * Replays two recorded display lists to switch a shader on or off, and deletes both with the
 * object.
 */
#include "engine/shader/OpenGLNVidiaShader.h"

#include "engine/render/GL.h"

namespace vx3d::opengltools {

OpenGLNVidiaShader::~OpenGLNVidiaShader() {
    glDeleteLists(enableList, 1);
    glDeleteLists(disableList, 1);
}

void OpenGLNVidiaShader::enable() { glCallList(enableList); }

void OpenGLNVidiaShader::disable() { glCallList(disableList); }

} // namespace vx3d::opengltools
