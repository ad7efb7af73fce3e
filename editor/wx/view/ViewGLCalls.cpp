/*
 * Forwards to GL, acting on whichever context is current, so callers make theirs current first.
 */
#include "editor/wx/view/ViewGLCalls.h"

#include "engine/render/GL.h"

namespace {

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString answers null on failure, and a std::string must not be built from null.
    return text != nullptr ? text : "";
}

} // namespace

void flushGL() { glFlush(); }

void finishGL() { glFinish(); }

void setGLViewport(int width, int height) { glViewport(0, 0, width, height); }

void readGLStrings(std::string& vendor, std::string& renderer, std::string& version) {
    vendor = glText(GL_VENDOR);
    renderer = glText(GL_RENDERER);
    version = glText(GL_VERSION);
}
